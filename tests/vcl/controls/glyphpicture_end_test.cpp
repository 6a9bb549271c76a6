// The resource pictures kept for the next control that names them end with the GUI
// application, so that no picture outlives it, and are kept again for an application made
// after it.
#include "vcl/controls/glyphpicture.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

// Reads a resource picture in an application of its own and ends the application while holding
// a copy; says what went wrong, if anything. A copy shares its pixels with the one kept, so it
// is detached exactly when nothing else keeps them.
const char* keptUntilTheApplicationEnds(int& argc, char** argv) {
    QImage held;
    {
        QGuiApplication application(argc, argv);
        held = vcl::readPicture(QStringLiteral(":/images/stickynote.xpm"));
        if (held.isNull())
            return "the picture was not read";
        if (held.isDetached())
            return "the picture was not kept while it ran";
    }
    return held.isDetached() ? nullptr : "the picture outlived it";
}

} // namespace

int main(int argc, char** argv) {
    for (int application = 1; application <= 2; ++application) {
        if (const char* fault = keptUntilTheApplicationEnds(argc, argv)) {
            std::fprintf(stderr, "application %d: %s\n", application, fault);
            return 1;
        }
    }
    return 0;
}
