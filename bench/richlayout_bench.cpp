// The whole program on rich text that changes its format at every character of one paragraph,
// beside a 1 KB RTF file: start to first painted frame, the longest stall of the event loop
// while loading, zooming in and out, reading the file again and going to its end (Ctrl+End, which
// goes on to the end as the rest is read), and the process's peak memory once all is read.
// Each run is a fresh process: the harness starts itself in "run" mode, which is the program's
// own start-up sequence with a watch for that first frame and a timer that notes its gaps.
//
// Usage: richlayout_bench [RUNS]   (the child mode "richlayout_bench run FILE FD" is internal)
#include "Unit1.h"
#include "Unit2.h"
#include "childrun.h"
#include "formatheavy.h"
#include "median.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/forms/tapplication.h"
#include "vcl/registration/controlclasses.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The longest time between two turns of the event loop since the last reset.
class StallWatch {
public:
    StallWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    qint64 takeLongest() {
        const qint64 longest = std::max(longest_, clock_.restart());
        longest_ = 0;
        return longest;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// Once the first frame with the document is painted: reports it, then zooms in, out, reads the
// file again as activation does and goes to its end, each step after the event loop's turn.
class Scenario : public QObject {
public:
    Scenario(int fd, StallWatch& stalls) : fd_(fd), stalls_(stalls) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!started_ && event->type() == QEvent::Paint && Form1 != nullptr &&
            watched == Form1->Memo->viewport() && Form1->Memo->CharacterCount() > 0) {
            started_ = true;
            // The frame is drawn here and noted at once: a call queued after it would wait for
            // whatever the event loop runs first, a turn of reading among them.
            QCoreApplication::sendEvent(watched, event);
            first();
            return true;
        }
        return false;
    }

private:
    void first() {
        // Any byte on the pipe tells the parent that the first frame is drawn.
        const char kReady = 1;
        [[maybe_unused]] const auto written = ::write(fd_, &kReady, 1);
        stallsMs_.push_back(stalls_.takeLongest()); // the load and its first frame
        steps_ = {
            [] { Form1->SpeedButton1->Click(); },
            [] { Form1->SpeedButton2->Click(); },
            [] { Form1->FormActivate(nullptr); },
            [] {
                QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(Form1->Memo, &end);
            },
        };
        QTimer::singleShot(0, this, [this] { step(); });
    }
    void step() {
        if (next_ == steps_.size()) {
            finish();
            return;
        }
        steps_[next_++]();
        Form1->Memo->viewport()->repaint();
        // The step's stall is the longest gap up to the turn after it.
        QTimer::singleShot(0, this, [this] {
            stallsMs_.push_back(stalls_.takeLongest());
            step();
        });
    }

    // Once the rest of the file is read, as the caret goes on to its end: the longest stall of
    // that counts with the end's, and the peak memory holds the whole document.
    void finish() {
        if (Form1->Memo->Reading()) {
            QTimer::singleShot(1, this, [this] { finish(); });
            return;
        }
        const qint64 end = std::max(stallsMs_[4], stalls_.takeLongest());
        const std::string line = std::to_string(stallsMs_[0]) + ' ' +
                                 std::to_string(std::max(stallsMs_[1], stallsMs_[2])) + ' ' +
                                 std::to_string(stallsMs_[3]) + ' ' + std::to_string(end) + '\n';
        [[maybe_unused]] const auto written = ::write(fd_, line.data(), line.size());
        qApp->quit();
    }

    int fd_;
    StallWatch& stalls_;
    bool started_ = false;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    std::vector<qint64> stallsMs_;
};

int runProgram(int argc, char** argv, const std::string& file, int fd) {
    std::vector<std::string> arguments{file};
    vcl::TApplication application(argc, argv, std::move(arguments), vcl::controlClasses());
    StallWatch stalls;
    Scenario scenario(fd, stalls);
    application.installEventFilter(&scenario);
    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    return application.Run();
}

struct Sample {
    double firstFrameMs = 0;
    double loadStallMs = 0;
    double zoomStallMs = 0;
    double rereadStallMs = 0;
    double endStallMs = 0;
    double peakMegabytes = 0;
};

Sample measure(const std::string& self, const std::string& file) {
    const bench::ChildRun run = bench::runChild(self, {"run", file});
    Sample sample;
    sample.firstFrameMs = run.firstFrameMs;
    sample.peakMegabytes = run.peakMegabytes;
    if (!run.painted ||
        std::sscanf(run.report.c_str(), "%lf %lf %lf %lf", &sample.loadStallMs, &sample.zoomStallMs,
                    &sample.rereadStallMs, &sample.endStallMs) != 4) {
        std::fprintf(stderr, "the program did not show %s through\n", file.c_str());
        std::exit(1);
    }
    return sample;
}

// A letter-like document of about 1 KB: a few fonts, sizes and colours over a dozen paragraphs.
std::string smallDocument() {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss "
                      "Arial;}}{\\colortbl;\\red200\\green40\\blue40;}";
    while (rtf.size() < 1000)
        rtf +=
            "\\f1\\fs28 Heading\\par\\f0\\fs22 Body text with {\\b bold} and {\\cf1 colour}.\\par";
    return rtf + '}';
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "run") {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return runProgram(argc, argv, argv[2], std::atoi(argv[3]));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path dir =
        fs::temp_directory_path() / ("ostrevel-richlayout-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct File {
        std::string name;
        std::string path;
    };
    std::vector<File> files;
    auto write = [&dir, &files](const std::string& name, const std::string& bytes) {
        const fs::path path = dir / (name + ".rtf");
        std::ofstream(path, std::ios::binary) << bytes;
        files.push_back({name, path.string()});
    };
    write("1 KB", smallDocument());
    for (const hostile::FormatHeavyDocument& document : hostile::formatHeavyDocuments())
        write(document.name, document.make(document.fullCount));

    std::printf("%-12s %10s %10s %7s %12s %12s %14s %10s %9s\n", "file", "size", "first ms",
                "ratio", "load stall", "zoom stall", "re-read stall", "end stall", "peak MB");
    // The files take turns, so that the machine's pace, which drifts, weighs on each alike.
    std::vector<std::vector<Sample>> samplesOf(files.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < files.size(); ++i)
            samplesOf[i].push_back(measure(self, files[i].path));
    double smallFirst = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const File& file = files[i];
        const std::vector<Sample>& samples = samplesOf[i];
        auto med = [&samples](double Sample::*field) {
            std::vector<double> values;
            for (const Sample& s : samples)
                values.push_back(s.*field);
            return bench::median(values);
        };
        const double first = med(&Sample::firstFrameMs);
        if (smallFirst == 0)
            smallFirst = first;
        std::printf("%-12s %9.1fK %10.1f %7.2f %10.0fms %10.0fms %12.0fms %8.0fms %9.1f\n",
                    file.name.c_str(), static_cast<double>(fs::file_size(file.path)) / 1024.0,
                    first, first / smallFirst, med(&Sample::loadStallMs), med(&Sample::zoomStallMs),
                    med(&Sample::rereadStallMs), med(&Sample::endStallMs),
                    med(&Sample::peakMegabytes));
    }
    std::printf(
        "medians of %d runs; budgets: first-frame ratio 1.5, peak memory of colours 400 MB, "
        "stalls about 50 ms\n",
        runs);
    fs::remove_all(dir);
    return 0;
}
