// The program as installed, from the start of its process to its first ink on the X server, and
// its peak memory, for plain and rich files of 1 KB and 100 MB; beside it the floor, a separate
// minimal Qt program painting one line of fixed-pitch text in a window of the same size
// (startup_floor). Each run is a fresh process on a private X server (Xvfb, no window manager,
// for both alike).
//
// First ink is watched from outside, as a user sees it: the harness polls the X server for the
// program's mapped window and reads back its pixels until text shows, white on the viewer's
// black (for the program, in the viewer's area; for the floor, anywhere in its window). Nothing
// in either program takes part in the measure.
//
// Peak memory counts the whole file: a large one is still being read when its first frame shows,
// and the run ends once the program has closed the file, read to its end.
//
// Usage: startup_bench OSTREVEL FLOOR [RUNS]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A process that held hundreds of megabytes leaves the system busy for a moment after it ends:
// the next run waits for it to settle.
constexpr auto kSettle = std::chrono::milliseconds(200);
// How often the X server is asked for the window and its pixels: far finer than the figures.
constexpr auto kPoll = std::chrono::microseconds(500);
// A run that shows nothing for this long has failed.
constexpr auto kGiveUp = std::chrono::seconds(30);
// The viewer's area in the program's window, as its layout places it at ratio 1: below the cool
// bar (39 pixels), above the status bar (19 pixels), 659 x 353 in all.
constexpr int kWindowWidth = 659;
constexpr int kWindowHeight = 353;
constexpr int kViewerTop = 39;
constexpr int kViewerHeight = kWindowHeight - kViewerTop - 19;
// Ink is looked for right of the first five cells, past the layout's placeholder line "Memo",
// so a frame painted before the document is in does not count: the documents' lines and the
// floor's line reach further.
constexpr int kInkLeft = 40;
// Text ink: white.
constexpr std::uint32_t kInk = 0xFFFFFF;

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
    std::exit(1);
}

// A private X server for the runs.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0)
            die("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // A black root (-br), so a window not yet drawn shows no ink through it.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-br", "-nolisten", "tcp", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(fds[1]);
        char number[16] = {};
        const ssize_t n = ::read(fds[0], number, sizeof number - 1);
        ::close(fds[0]);
        if (n <= 0)
            die("Xvfb did not start");
        display_ = ":" + std::string(number, number + std::strcspn(number, "\n"));
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_))
            die("cannot connect to " + display_);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const char name[] = "_NET_WM_PID";
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        pidAtom_ = reply->atom;
        std::free(reply);
    }
    ~XServer() {
        xcb_disconnect(connection_);
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

    // The mapped top-level window of that process, if there is one yet.
    std::optional<xcb_window_t> windowOf(pid_t pid) const {
        auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree)
            return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            auto* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable)
                continue;
            auto* property = xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, children[i], pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            if (property && xcb_get_property_value_length(property) == 4 &&
                *static_cast<const std::uint32_t*>(xcb_get_property_value(property)) ==
                    static_cast<std::uint32_t>(pid))
                found = children[i];
            std::free(property);
        }
        std::free(tree);
        return found;
    }

    // Whether the window's area of that size at (x, y) holds ink.
    bool inkIn(xcb_window_t window, int x, int y, int width, int height) const {
        auto* image = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(width),
                          static_cast<uint16_t>(height), ~0u),
            nullptr);
        if (!image)
            return false;
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        const bool ink =
            std::any_of(pixels, pixels + count, [](std::uint32_t p) { return (p & kInk) == kInk; });
        std::free(image);
        return ink;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

struct Sample {
    double milliseconds;
    double peakMegabytes;
    // From the file's opening to its closing: the program reading it to its end.
    double readMilliseconds;
};

// Whether the process still holds the file open.
bool holds(pid_t pid, const fs::path& file) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(entry.path(), error) == file)
            return true;
    return false;
}

// One run of a program (the floor when `file` is empty): start to first ink in the area that
// `viewer` says, then, once the file is read, the peak memory.
Sample measure(const XServer& server, const std::string& program, const std::string& file,
               bool viewer) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("DISPLAY", server.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_SCALE_FACTOR");
        if (file.empty())
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    std::optional<xcb_window_t> window;
    std::optional<double> firstInk;
    std::optional<Clock::time_point> opened;
    const fs::path document = file.empty() ? fs::path() : fs::canonical(file);
    while (!firstInk) {
        if (!file.empty() && !opened && holds(child, document))
            opened = Clock::now();
        if (Clock::now() - start > kGiveUp) {
            ::kill(child, SIGKILL);
            die(program + " showed no ink for " + (file.empty() ? "its line" : file));
        }
        if (!window)
            window = server.windowOf(child);
        const int top = viewer ? kViewerTop : 0;
        const int height = viewer ? kViewerHeight : kWindowHeight;
        if (window && server.inkIn(*window, kInkLeft, top, kWindowWidth - kInkLeft, height))
            firstInk = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        else
            std::this_thread::sleep_for(kPoll);
    }
    while (!file.empty() && holds(child, document)) {
        if (!opened)
            opened = Clock::now();
        std::this_thread::sleep_for(kPoll);
    }
    const auto closed = Clock::now();
    ::kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double read =
        opened ? std::chrono::duration<double, std::milli>(closed - *opened).count() : 0;
    return {*firstInk, static_cast<double>(usage.ru_maxrss) / 1024.0, read};
}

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

// Release-note lines of blocks or letters; in code page 437, or the same in UTF-8, where a block
// is three bytes.
std::string makeFile(const fs::path& dir, const std::string& name, std::size_t size,
                     bool utf8 = false) {
    const fs::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    std::string line;
    std::size_t written = 0;
    for (unsigned n = 0; written < size; ++n) {
        line.clear();
        for (unsigned i = 0; i < n % 80; ++i) {
            if (n % 5 != 0)
                line += static_cast<char>('a' + n % 26);
            else
                line += utf8 ? "\xE2\x96\x88" : "\xDB";
        }
        line += "\r\n";
        const std::size_t take = std::min(line.size(), size - written);
        out.write(line.data(), static_cast<std::streamsize>(take));
        written += take;
    }
    return path.string();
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        die("usage: startup_bench OSTREVEL FLOOR [RUNS]");
    const std::string program = fs::canonical(argv[1]).string();
    const std::string floor = fs::canonical(argv[2]).string();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const fs::path dir =
        fs::temp_directory_path() / ("ostrevel-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::size_t large = std::size_t{100} << 20;
    const std::string smallPlain = makeFile(dir, "small.nfo", 1024);
    const std::string largePlain = makeFile(dir, "large.nfo", large);
    const std::string smallRich = makeRichFile(dir, "small.rtf", 1024);
    const std::string largeRich = makeRichFile(dir, "large.rtf", large);
    const std::string smallUtf8 = makeFile(dir, "small-utf8.nfo", 1024, true);
    const std::string largeUtf8 = makeFile(dir, "large-utf8.nfo", large, true);
    const XServer server;

    // Interleaved, so that the machine's moods fall on every kind alike.
    constexpr int kKinds = 7;
    std::vector<double> times[kKinds], peaks[kKinds], reads[kKinds], cats;
    const std::string files[kKinds] = {"",        smallPlain, largePlain, smallRich,
                                       largeRich, smallUtf8,  largeUtf8};
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < kKinds; ++k) {
            std::this_thread::sleep_for(kSettle);
            const Sample sample = k == 0 ? measure(server, floor, {}, false)
                                         : measure(server, program, files[k], true);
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
        time[k] = median(times[k]);
        peak[k] = median(peaks[k]);
        read[k] = median(reads[k]);
    }
    const double cat = median(cats);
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
