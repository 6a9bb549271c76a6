// The whole program from the start of its process to the first frame the viewer paints with the
// document in it, and the process's peak memory, for a 1 KB and a 100 MB file. Each run is a
// fresh process: the harness starts itself in "run" mode, which is the program's own start-up
// sequence with a watch for that first frame.
//
// Usage: startup_bench [RUNS]   (the child mode "startup_bench run FILE FD" is internal)
#include "Unit1.h"
#include "Unit2.h"
#include "vcl/richedit/trichedit.h"
#include "vcl/tapplication.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reports the first frame the viewer paints once the window is shown and the file loaded.
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(int fd) : fd_(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && Form1 != nullptr &&
            watched == Form1->Memo->viewport() && Form1->Memo->LineCount() > 1) {
            done_ = true;
            // After this paint has run: the frame is drawn then.
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    const char byte = 1;
                    [[maybe_unused]] const auto written = ::write(fd_, &byte, 1);
                    // The peak memory counts the whole file: a large one is still being read
                    // when its first frame shows, and selecting all reads the rest.
                    Form1->Memo->SelectAll();
                    qApp->quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    int fd_;
    bool done_ = false;
};

int runProgram(int argc, char** argv, const std::string& file, int fd) {
    std::vector<std::string> arguments{file};
    vcl::TApplication application(argc, argv, std::move(arguments));
    FirstFrameWatch watch(fd);
    application.installEventFilter(&watch);
    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    return application.Run();
}

struct Sample {
    double milliseconds;
    double peakMegabytes;
};

Sample measure(const std::string& self, const std::string& file) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        ::execl(self.c_str(), self.c_str(), "run", file.c_str(), fd.c_str(), nullptr);
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    const bool painted = ::read(pipeFds[0], &byte, 1) == 1;
    const auto painted_at = Clock::now();
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!painted) {
        std::fprintf(stderr, "the program painted no frame for %s\n", file.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(painted_at - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

std::string makeFile(const fs::path& dir, const std::string& name, std::size_t size) {
    const fs::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    std::string line;
    std::size_t written = 0;
    for (unsigned n = 0; written < size; ++n) {
        line.assign(n % 80, static_cast<char>(n % 5 == 0 ? '\xDB' : 'a' + n % 26));
        line += "\r\n";
        const std::size_t take = std::min(line.size(), size - written);
        out.write(line.data(), static_cast<std::streamsize>(take));
        written += take;
    }
    return path.string();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "run") {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return runProgram(argc, argv, argv[2], std::atoi(argv[3]));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path dir =
        fs::temp_directory_path() / ("ostrevel-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string small = makeFile(dir, "small.nfo", 1024);
    const std::string large = makeFile(dir, "large.nfo", std::size_t{100} << 20);

    std::vector<double> smallTimes, largeTimes, smallPeaks, largePeaks;
    for (int run = 0; run < runs; ++run) {
        const Sample s = measure(self, small);
        const Sample l = measure(self, large);
        smallTimes.push_back(s.milliseconds);
        smallPeaks.push_back(s.peakMegabytes);
        largeTimes.push_back(l.milliseconds);
        largePeaks.push_back(l.peakMegabytes);
    }
    fs::remove_all(dir);

    const double smallTime = median(smallTimes), largeTime = median(largeTimes);
    const double smallPeak = median(smallPeaks), largePeak = median(largePeaks);
    std::printf("start to first frame, median of %d: 1 KB %.1f ms, 100 MB %.1f ms, ratio %.2f "
                "(budget 1.5)\n",
                runs, smallTime, largeTime, largeTime / smallTime);
    std::printf("peak memory, median of %d: 1 KB %.1f MB, 100 MB %.1f MB, over the 1 KB run "
                "%.1f MB (budget 110)\n",
                runs, smallPeak, largePeak, largePeak - smallPeak);
    return 0;
}
