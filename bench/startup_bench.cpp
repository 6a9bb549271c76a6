// The program as installed, from the start of its process to its first ink on the X server, and
// its peak memory, for plain and rich files of 1 KB and 100 MB; beside it the floor, a separate
// minimal Qt program painting one line of fixed-pitch text in a window of the same size
// (startup_floor). Each run is a fresh process on a private X server (Xvfb, no window manager,
// for both alike).
//
// First ink is watched from outside (bench/firstink.h): for the program, in the viewer's area;
// for the floor, anywhere in its window. Peak memory counts the whole file, read to its end.
//
// Usage: startup_bench OSTREVEL FLOOR [RUNS]
#include "firstink.h"
#include "median.h"
#include "nfofiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A process that held hundreds of megabytes leaves the system busy for a moment after it ends:
// the next run waits for it to settle.
constexpr auto kSettle = std::chrono::milliseconds(200);

// How long cat takes to read the file to /dev/null: the floor of reading it to its end.
double catMilliseconds(const std::string& file) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execlp("cat", "cat", file.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::waitpid(child, nullptr, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A word processor's document: paragraphs of runs in a few formats.
std::string makeRichFile(const fs::path& dir, const std::string& name, std::size_t size) {
    const fs::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Sans Mono;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}\r\n";
    for (unsigned n = 0; rtf.size() < size; ++n) {
        rtf += "Paragraph " + std::to_string(n) +
               " with {\\b bold} and {\\i italic} text, {\\cf1 red} and {\\f1\\fs28 mono} "
               "words.\\par\r\n";
    }
    out << rtf << '}';
    return path.string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        bench::fail("usage: startup_bench OSTREVEL FLOOR [RUNS]");
    const std::string program = fs::canonical(argv[1]).string();
    const std::string floor = fs::canonical(argv[2]).string();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const fs::path dir =
        fs::temp_directory_path() / ("ostrevel-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::size_t large = std::size_t{100} << 20;
    const std::string smallPlain = bench::makeFile(dir, "small.nfo", 1024);
    const std::string largePlain = bench::makeFile(dir, "large.nfo", large);
    const std::string smallRich = makeRichFile(dir, "small.rtf", 1024);
    const std::string largeRich = makeRichFile(dir, "large.rtf", large);
    const std::string smallUtf8 = bench::makeFile(dir, "small-utf8.nfo", 1024, true);
    const std::string largeUtf8 = bench::makeFile(dir, "large-utf8.nfo", large, true);
    const bench::XServer server;

    // Interleaved, so that the machine's moods fall on every kind alike.
    constexpr int kKinds = 7;
    std::vector<double> times[kKinds], peaks[kKinds], reads[kKinds], cats;
    const std::string files[kKinds] = {"",        smallPlain, largePlain, smallRich,
                                       largeRich, smallUtf8,  largeUtf8};
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < kKinds; ++k) {
            std::this_thread::sleep_for(kSettle);
            const bench::InkRun sample =
                k == 0 ? bench::firstInk(server, floor, {}, bench::InkArea::Window)
                       : bench::firstInk(server, program, files[k], bench::InkArea::Viewer);
            times[k].push_back(sample.milliseconds);
            peaks[k].push_back(sample.peakMegabytes);
            reads[k].push_back(sample.readMilliseconds);
        }
        // The file is in the page cache now, as it is for the program's runs.
        cats.push_back(catMilliseconds(largePlain));
    }
    fs::remove_all(dir);
    double time[kKinds], peak[kKinds], read[kKinds];
    for (int k = 0; k < kKinds; ++k) {
        time[k] = bench::median(times[k]);
        peak[k] = bench::median(peaks[k]);
        read[k] = bench::median(reads[k]);
    }
    const double cat = bench::median(cats);
    std::printf("start to first ink, median of %d: minimal Qt program %.1f ms; 1 KB %.1f ms, "
                "ratio to the minimal program %.2f (budget 1.25)\n",
                runs, time[0], time[1], time[1] / time[0]);
    std::printf("plain: 1 KB %.1f ms, 100 MB %.1f ms, ratio %.2f (budget 1.5); peak memory "
                "1 KB %.1f MB, 100 MB %.1f MB\n",
                time[1], time[2], time[2] / time[1], peak[1], peak[2]);
    std::printf("rich: 1 KB %.1f ms, 100 MB %.1f ms, ratio %.2f (budget 1.5); peak memory "
                "1 KB %.1f MB, 100 MB %.1f MB (budget 400)\n",
                time[3], time[4], time[4] / time[3], peak[3], peak[4]);
    std::printf("UTF-8: 1 KB %.1f ms, 100 MB %.1f ms, ratio %.2f (budget 1.5); peak memory "
                "100 MB %.1f MB, against the code page 437 file %.2f (budget 1.5)\n",
                time[5], time[6], time[6] / time[5], peak[6], peak[6] / peak[2]);
    std::printf("read to the end, from the file's opening to its closing: plain 100 MB %.1f ms, "
                "cat of it %.1f ms, ratio %.2f (budget 6); RTF 100 MB %.1f ms, ratio to the plain "
                "file %.2f (budget 4); UTF-8 100 MB %.1f ms\n",
                read[2], cat, read[2] / cat, read[4], read[4] / read[2], read[6]);
    return 0;
}
