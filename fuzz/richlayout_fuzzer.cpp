// Reads the input as RTF and lays all of it out offscreen at both text sizes: the far end of
// every row placed, every caret position walked and placed, the first screen drawn. Layout that
// grows faster than its runs shows up as an input over the per-input time limit.
#include "core/documentloader.h"
#include "core/richtextmark.h"
#include "core/rtf.h"
#include "vcl/richedit/rich/richview.h"
#include "wholedocument.h"

#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The viewer's two text sizes at 96 dpi, in pixels.
constexpr int kSmallPixels = 13;
constexpr int kLargePixels = 20;
// Beyond any row: a position this far right measures all of it.
constexpr qint64 kFarRight = 100'000'000;
// A small view keeps each run quick; its rows still wrap and scroll.
constexpr int kViewWidth = 320;
constexpr int kViewHeight = 200;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Made once and never destroyed, as in the viewer's fuzzer: the process ends with exit().
QGuiApplication* application = nullptr;

void layOutAll(vcl::RichView& view, int pixels) {
    vcl::ViewFormat format;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixels);
    format.font = font;
    view.setFormat(format);
    view.setAlignWidth(kViewWidth);
    for (qint64 line = 0; line < view.lineCount(); ++line) {
        const qint64 length = view.lineLength(line);
        for (int row = 0; row < view.rowCount(line); ++row) {
            const vcl::TextPosition end = view.positionAt(line, row, kFarRight);
            check(end.line == line && end.index >= 0 && end.index <= length);
            check(view.rowHeight(line, row) >= 1);
        }
        // Caret positions from the start, each placed: every piece measured in order.
        for (qint64 index = 0; index < length;) {
            const qint64 next = view.nextIndex(line, index);
            check(next > index && next <= length);
            index = next;
            check(view.xOf({line, index}) >= 0);
        }
        check(view.xOf({line, length}) >= 0);
    }
    QImage frame(kViewWidth, kViewHeight, QImage::Format_RGB32);
    vcl::PaintRequest request;
    request.clip = frame.rect();
    view.layOutLines(0, 0, frame.size());
    view.paint(frame, request);
    check(view.contentWidth() >= 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    // Most mutations lose the signature; read them as the body of a document.
    if (!input.starts_with(ostrevel::kRichTextMark))
        input = std::string(ostrevel::kRichTextMark) + ' ' + input;
    ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(input), {});
    loader.start(SIZE_MAX);
    ostrevel::testing::readToEnd(loader);
    check(loader.isRich());
    vcl::RichView view;
    view.append(loader.takeParagraphs());
    layOutAll(view, kSmallPixels);
    layOutAll(view, kLargePixels);
    return 0;
}
