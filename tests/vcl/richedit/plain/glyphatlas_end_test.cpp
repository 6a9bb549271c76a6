// The atlases kept for the next viewer end with the GUI application, before it takes down the
// fonts they were drawn from, and are kept again for an application made after it.
#include "vcl/richedit/plain/glyphatlas.h"

#include <QFont>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// Draws atlases in an application of its own, lets go of its own hold on them and ends the
// application; says what went wrong, if anything.
const char* keptUntilTheApplicationEnds(int& argc, char** argv) {
    std::weak_ptr<const vcl::GlyphAtlases> kept;
    {
        QGuiApplication application(argc, argv);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(13);
        kept = vcl::glyphAtlases(font, {8, 13}, 10, Qt::white, Qt::black, Qt::blue, Qt::white);
        if (kept.expired())
            return "the atlases were not kept while it ran";
    }
    return kept.expired() ? nullptr : "the atlases outlived it";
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
