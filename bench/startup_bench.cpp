// The whole program from the start of its process to the first frame the viewer paints with the
// document in it, and the process's peak memory, for plain and rich files of 1 KB and 100 MB;
// beside it, a bare Qt window that paints one line of fixed-pitch text on black. Each run is a
// fresh process: the harness starts itself in "run" mode, which is the program's own start-up
// sequence with a watch for that first frame, or in "bare" mode.
//
// Usage: startup_bench [RUNS]   (the child modes "run FILE FD" and "bare FD" are internal)
#include "Unit1.h"
#include "Unit2.h"
#include "childrun.h"
#include "nfofiles.h"
#include "vcl/forms/tapplication.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSettleMilliseconds = 200;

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
                    // when its first frame shows, and is read on to its end before the end.
                    quitOnceRead();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void quitOnceRead() {
        if (Form1->Memo->Reading())
            QTimer::singleShot(1, this, [this] { quitOnceRead(); });
        else
            qApp->quit();
    }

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

// The least a Qt program does to show a line of text: a window painting it on black.
class BareWindow : public QWidget {
public:
    explicit BareWindow(int fd) : fd_(fd) { resize(640, 400); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        painter.drawText(10, 20, QStringLiteral("One line of fixed-pitch text."));
        if (!done_) {
            done_ = true;
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    const char byte = 1;
                    [[maybe_unused]] const auto written = ::write(fd_, &byte, 1);
                    qApp->quit();
                },
                Qt::QueuedConnection);
        }
    }

private:
    void quitOnceRead() {
        if (Form1->Memo->Reading())
            QTimer::singleShot(1, this, [this] { quitOnceRead(); });
        else
            qApp->quit();
    }

    int fd_;
    bool done_ = false;
};

int runBareWindow(int argc, char** argv, int fd) {
    QApplication application(argc, argv);
    BareWindow window(fd);
    window.show();
    return application.exec();
}

struct Sample {
    double milliseconds;
    double peakMegabytes;
};

// An empty file name starts the bare window.
Sample measure(const std::string& self, const std::string& file) {
    const bench::ChildRun run =
        bench::runChild(self, file.empty() ? std::vector<std::string>{"bare"}
                                           : std::vector<std::string>{"run", file});
    if (!run.painted) {
        std::fprintf(stderr, "the program painted no frame for %s\n", file.c_str());
        std::exit(1);
    }
    return {run.firstFrameMs, run.peakMegabytes};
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
    if (argc >= 2)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 4 && std::string(argv[1]) == "run")
        return runProgram(argc, argv, argv[2], std::atoi(argv[3]));
    if (argc == 3 && std::string(argv[1]) == "bare")
        return runBareWindow(argc, argv, std::atoi(argv[2]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string self = fs::canonical("/proc/self/exe").string();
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

    // Interleaved, so that the machine's moods fall on every kind alike.
    constexpr int kKinds = 7;
    std::vector<double> times[kKinds], peaks[kKinds];
    const std::string files[kKinds] = {"",        smallPlain, largePlain, smallRich,
                                       largeRich, smallUtf8,  largeUtf8};
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < kKinds; ++k) {
            // A process that held hundreds of megabytes leaves the system busy for a moment after
            // it ends: the next run waits for it to settle.
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMilliseconds));
            const Sample sample = measure(self, files[k]);
            times[k].push_back(sample.milliseconds);
            peaks[k].push_back(sample.peakMegabytes);
        }
    }
    fs::remove_all(dir);
    double time[kKinds], peak[kKinds];
    for (int k = 0; k < kKinds; ++k) {
        time[k] = bench::median(times[k]);
        peak[k] = bench::median(peaks[k]);
    }
    std::printf("start to first frame, median of %d: bare Qt window %.1f ms; 1 KB %.1f ms, "
                "ratio to the bare window %.2f (budget 1.25)\n",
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
    return 0;
}
