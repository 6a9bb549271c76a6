#pragma once

// One run of the program in a fresh process, as the whole-program benchmarks time it: the child
// gets the write end of a pipe as its last argument and writes one byte once its first frame is
// drawn, then whatever it has to report.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

struct ChildRun {
    bool painted = false;
    double firstFrameMs = 0;
    std::string report; // what the child wrote after its byte
    double peakMegabytes = 0;
};

inline ChildRun runChild(const std::string& self, std::vector<std::string> arguments) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    arguments.insert(arguments.begin(), self);
    arguments.push_back(std::to_string(pipeFds[1]));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        ::execv(self.c_str(), argv.data());
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    ChildRun run;
    char byte = 0;
    run.painted = ::read(pipeFds[0], &byte, 1) == 1;
    run.firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace bench
