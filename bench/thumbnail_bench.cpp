// The built thumbnailer, from the start of its process to its end: for NFOs of 1 KB and 100 MB
// that begin alike, with lines narrow enough that the 1 KB one holds every cell the thumbnail
// shows, so both draw the same picture; and for the bundled sample, 76 columns of art, against
// the viewer's start to the first ink of it, watched from outside on a private X server as the
// start-up benchmark watches it (bench/firstink.h). Each run is a fresh process, the kinds
// interleaved so that the machine's moods fall on each.
//
// Usage: thumbnail_bench THUMBNAILER OSTREVEL SAMPLE [RUNS]
#include "firstink.h"
#include "median.h"
#include "nfofiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The size GNOME Files asks for by default (its "large" thumbnails).
constexpr const char* kSize = "256";
// A process that held a large file in the page cache's reads leaves the system busy a moment.
constexpr int kSettleMilliseconds = 100;
// Lines of at most 19 cells: the thumbnail's 25 rows of them fit in 1 KB.
constexpr unsigned kNarrowLines = 20;

// Milliseconds from the fork to the end of one run of the thumbnailer.
double thumbnail(const std::string& thumbnailer, const std::string& input,
                 const std::string& output) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(thumbnailer.c_str(), thumbnailer.c_str(), "-s", kSize, input.c_str(),
                output.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        bench::fail("the thumbnailer failed for " + input);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        bench::fail("usage: thumbnail_bench THUMBNAILER OSTREVEL SAMPLE [RUNS]");
    const std::string thumbnailer = fs::canonical(argv[1]).string();
    const std::string viewer = fs::canonical(argv[2]).string();
    const std::string sample = fs::canonical(argv[3]).string();
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
    const fs::path dir =
        fs::temp_directory_path() / ("ostrevel-thumbnail-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string small = bench::makeFile(dir, "small.nfo", 1024, false, kNarrowLines);
    const std::string large =
        bench::makeFile(dir, "large.nfo", std::size_t{100} << 20, false, kNarrowLines);
    const std::string output = (dir / "thumbnail.png").string();
    const bench::XServer server;

    // Each run's ratios are of kinds measured moments apart, so the machine's pace, which drifts
    // within the runs, weighs less on their median than on the ratio of two medians.
    std::vector<double> smallTimes, largeTimes, sampleTimes, viewerTimes, largeRatios, sampleRatios;
    const auto settle = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMilliseconds));
    };
    for (int run = 0; run < runs; ++run) {
        settle();
        smallTimes.push_back(thumbnail(thumbnailer, small, output));
        settle();
        largeTimes.push_back(thumbnail(thumbnailer, large, output));
        settle();
        sampleTimes.push_back(thumbnail(thumbnailer, sample, output));
        settle();
        viewerTimes.push_back(
            bench::firstInk(server, viewer, sample, bench::InkArea::Viewer).milliseconds);
        largeRatios.push_back(largeTimes.back() / smallTimes.back());
        sampleRatios.push_back(sampleTimes.back() / viewerTimes.back());
    }
    fs::remove_all(dir);
    std::printf(
        "thumbnail at %s pixels, start to end, medians of %d: 1 KB %.1f ms, 100 MB %.1f ms, "
        "ratio %.2f (budget 1.1)\n",
        kSize, runs, bench::median(smallTimes), bench::median(largeTimes),
        bench::median(largeRatios));
    std::printf("the sample: thumbnail %.1f ms, the viewer's start to first ink %.1f ms, ratio "
                "%.2f (budget below 1)\n",
                bench::median(sampleTimes), bench::median(viewerTimes),
                bench::median(sampleRatios));
    return 0;
}
