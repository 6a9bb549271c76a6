// The program's start-up with a chosen layout for the viewer window, for tests that need a
// process of their own: the exit code after a window could not be made, and the end by SIGTERM
// or SIGHUP. Error boxes are written to standard output, one line each:
//   box|<caption>|<text>
// unless built with OSTREVEL_REAL_BOXES, which shows them as the program does, for tests in a
// real X server. The first argument names the case; the program gets no arguments of its own.
// In the cases "busy" and "busy-after-quit" the first box is followed by a minute of work that
// never returns to the event loop, the second making the quit request first. In the case
// "slow-way-out" the program ends with its run, as the real one does, and the way out after the
// loop takes a minute.
#include "Unit1.h"
#include "Unit2.h"
#include "vcl/forms/tapplication.h"
#include "vcl/registration/controlclasses.h"

#include <QByteArray>
#include <QHash>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Layout data for TFORM1 by case; "run" keeps the real one.
const QHash<QByteArray, QByteArray> kLayouts = {
    {"malformed", R"({"Class": "TForm1", "Name": "Form1", )"},
    {"unknown-class", R"({"Class": "TForm1", "Name": "Form1",
                          "Components": [{"Class": "TGauge", "Name": "Gauge1"}]})"},
    {"unknown-property", R"({"Class": "TForm1", "Name": "Form1", "AlphaBlend": true})"},
    {"unknown-handler", R"({"Class": "TForm1", "Name": "Form1", "OnActivate": "FormShow"})"},
};

class HelperApplication : public vcl::TApplication {
public:
    HelperApplication(int& argc, char** argv, QByteArray which)
        : TApplication(argc, argv, {}, vcl::controlClasses()), layout_(kLayouts.value(which)),
          which_(std::move(which)) {}

protected:
#ifndef OSTREVEL_REAL_BOXES
    // The piece of work of the busy cases: far longer than any quit may wait.
    static constexpr auto kBusyWork = std::chrono::minutes(1);

    void showErrorBox(const QString& caption, const QString& text) override {
        std::printf("box|%s|%s\n", caption.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stdout);
        if (which_ == "busy-after-quit")
            Terminate();
        if (which_.startsWith("busy"))
            std::this_thread::sleep_for(kBusyWork);
    }
#endif
    QByteArray layoutData(const QString& resource) const override {
        if (resource == QStringLiteral("TFORM1") && !layout_.isEmpty())
            return layout_;
        return TApplication::layoutData(resource);
    }

private:
    QByteArray layout_;
    QByteArray which_;
};

void report(const char* name, const void* reference) {
    std::printf("%s|%s\n", name, reference != nullptr ? "set" : "cleared");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray which = argc > 1 ? QByteArray(argv[1]) : QByteArray("run");
    HelperApplication application(argc, argv, which);
    application.Initialize();
    application.CreateForm(Form1);
    report("Form1", Form1);
    application.CreateForm(Form2);
    report("Form2", Form2);
    if (which == "slow-way-out")
        application.EndProcessWithRun();
    const int exitCode = application.Run();
    if (which == "slow-way-out")
        std::this_thread::sleep_for(std::chrono::minutes(1));
    return exitCode;
}
