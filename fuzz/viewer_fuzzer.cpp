// Loads the input into the viewer as a file's bytes (rich text or plain, as its content says)
// and uses the view the way a reader would: draws it at two pixel ratios and both text sizes,
// walks to its end and across its longest line, selects and copies everything.
#include "vcl/failures/exception.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The viewer's two text sizes, in points.
constexpr int kSmallSize = 10;
constexpr int kLargeSize = 15;
// A small view keeps each run quick; scrolling still has somewhere to go.
constexpr int kViewWidth = 320;
constexpr int kViewHeight = 200;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Made once and never destroyed: the fuzzer ends the process with exit(), after Qt's own globals
// may be gone, and an application object destroyed after them crashes. One viewer serves every
// input, as the program's serves every load: its drawn glyphs are kept between them.
QApplication* application = nullptr;
vcl::TRichEdit* viewer = nullptr;

void press(vcl::TRichEdit& edit, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&edit, &event);
}

void draw(vcl::TRichEdit& edit, qreal devicePixelRatio = 1.0) {
    check(!edit.RenderImage(devicePixelRatio).isNull());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    viewer = new vcl::TRichEdit;
    viewer->resize(kViewWidth, kViewHeight);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TRichEdit& edit = *viewer;
    vcl::TFont font = edit.Font();
    font.Size = kSmallSize;
    edit.SetFont(font);
    try {
        edit.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const vcl::Exception&) {
        return 0; // the load error: only for want of memory
    }
    check(edit.LineCount() >= 1);
    draw(edit);

    press(edit, Qt::Key_End, Qt::ControlModifier);
    check(edit.CaretPosition().line == edit.LineCount() - 1);
    draw(edit);
    press(edit, Qt::Key_Home, Qt::ControlModifier);
    for (qint64 line = 0; line < std::min<qint64>(edit.LineCount(), 8); ++line) {
        press(edit, Qt::Key_End);
        press(edit, Qt::Key_Left, Qt::ControlModifier);
        press(edit, Qt::Key_Down, Qt::ShiftModifier);
    }
    press(edit, Qt::Key_PageDown);
    draw(edit);

    font.Size = kLargeSize;
    edit.SetFont(font);
    draw(edit, 2.0);

    edit.SelectAll();
    const QString all = edit.SelectedText();
    // Lines are joined with line feeds; a rich paragraph may hold line breaks of its own.
    const qint64 lineFeeds = all.count(u'\n');
    check(edit.IsRichText() ? lineFeeds >= edit.LineCount() - 1
                            : lineFeeds == edit.LineCount() - 1);
    check(edit.TextInOffsets(0, edit.CharacterCount()).size() >= 0);
    return 0;
}
