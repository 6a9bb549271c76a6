#include "core/boxdrawing.h"
#include "core/cp437.h"
#include "grab.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <vector>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// blocks.nfo, eight rows of eight cells: a double frame with full, half and quarter blocks,
// shades and junctions inside, then two rows of full blocks.
constexpr int kArtColumns = 8;
constexpr int kArtRows = 8;

QString fixture(const char* name) {
    return QStringLiteral(OSTREVEL_FIXTURES "/") + QLatin1String(name);
}

// Pictures to look at; each screen density's run writes its own.
void savePicture(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(OSTREVEL_PICTURES));
    const qreal screen = qApp->devicePixelRatio();
    const QString suffix = screen == 1 ? QString() : QStringLiteral("-on-%1x").arg(screen);
    image.save(QStringLiteral(OSTREVEL_PICTURES "/") + name + suffix + QStringLiteral(".png"));
}

struct Art {
    QImage image;
    QSize cell;
    QByteArray bytes;
    bool ink(int x, int y) const { return image.pixel(x, y) == qRgb(255, 255, 255); }
    bool background(int x, int y) const { return image.pixel(x, y) == qRgb(0, 0, 0); }
    std::uint8_t byteAt(int column, int row) const {
        return static_cast<std::uint8_t>(bytes[row * (kArtColumns + 2) + column]);
    }
};

Art renderArt(TRichEdit& edit, int points, qreal ratio) {
    vcl::TFont font = edit.Font();
    font.Size = points;
    edit.SetFont(font);
    QFile file(fixture("art/blocks.nfo"));
    file.open(QIODevice::ReadOnly);
    Art art{edit.RenderImage(ratio), edit.CellSizeAt(ratio), file.readAll()};
    return art;
}

// The art shown in a viewer on screen, or nothing when it never shows. Without the focus there is
// no caret, which the renderer does not draw.
std::unique_ptr<TRichEdit> shownArt() {
    auto edit = std::make_unique<TRichEdit>();
    edit->resize(320, 240);
    edit->LoadFromFile(QFile::encodeName(fixture("art/blocks.nfo")) + ' ');
    edit->show();
    if (!QTest::qWaitForWindowExposed(edit.get()))
        return nullptr;
    edit->clearFocus();
    return edit;
}

// What a fresh paint of the viewer's place shows. Drawing it repaints the window, which is
// done here, so the next scroll starts from pixels that are all in place.
QImage freshPaint(TRichEdit& edit) {
    const QImage rendered = edit.RenderImage(edit.viewport()->devicePixelRatioF())
                                .convertToFormat(QImage::Format_RGB32);
    QApplication::processEvents();
    return rendered;
}

// How much of a widget the paints since the last reset drew, as a share of its area.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }

    void reset() { area_ = 0; }
    double fraction() const {
        return static_cast<double>(area_) / (widget_.width() * widget_.height());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                area_ += static_cast<qint64>(rect.width()) * rect.height();
        return false;
    }

private:
    QWidget& widget_;
    qint64 area_ = 0;
};

// Where the view stands: its top line and the horizontal bar's value.
struct Place {
    qint64 top;
    int left;
    static Place of(TRichEdit& edit) {
        return {edit.Place().topLine, edit.horizontalScrollBar()->value()};
    }
    bool operator!=(const Place& other) const { return top != other.top || left != other.left; }
};

// A part of a scroll bar (an arrow, the trough, the handle), where the style draws it.
QRect scrollBarPart(const QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

void clickPart(QScrollBar* bar, QStyle::SubControl part) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(*bar, part).center());
}

// Notches of the wheel over the middle of the view, down when negative.
void turnWheel(TRichEdit& edit, int notches) {
    const QPointF middle = QRectF(edit.viewport()->rect()).center();
    QWheelEvent event(middle, edit.viewport()->mapToGlobal(middle), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(edit.viewport(), &event);
}

// A way of moving the view, from a place: the view's top line, the horizontal bar's value and
// the caret, in view.
struct Move {
    const char* name;
    int top;
    int left;
    TextPosition caret;
    std::function<void()> make;
};

// Each move moves the view, draws less than all of it, and leaves it as a fresh paint shows it.
void expectMovesMovePixels(TRichEdit& edit, const std::vector<Move>& moves) {
    PaintedArea painted(*edit.viewport());
    // Without Qt's private interface only whole logical pixels move: elsewhere a move may draw
    // the view whole.
    const bool movesDevicePixels = OSTREVEL_QT_PRIVATE || edit.viewport()->devicePixelRatioF() == 1;
    for (const Move& move : moves) {
        edit.horizontalScrollBar()->setValue(move.left);
        edit.verticalScrollBar()->setValue(move.top);
        edit.SetSelection(move.caret, move.caret);
        freshPaint(edit);
        const Place before = Place::of(edit);
        painted.reset();
        move.make();
        const QImage shown = testsupport::windowPixels(*edit.viewport());
        QVERIFY2(Place::of(edit) != before, move.name);
        QVERIFY2(!movesDevicePixels || painted.fraction() < 1, move.name);
        QVERIFY2(shown == freshPaint(edit), move.name);
    }
}

} // namespace

class RichEditRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void artJoinsWithoutGap_data();
    void artJoinsWithoutGap();
    void cellsFollowTheGeometryExactly_data();
    void cellsFollowTheGeometryExactly();
    void shownWidgetDrawsWhatTheRendererDraws();
    void scrollingMovesPixelsAndDrawsTheRest();
    void everyMoveMovesPixelsAndDrawsTheRest();
    void richTextMovesPixelsAndDrawsTheRest();
    void drawsOntoADeviceOfAnotherKind();
    void shownWidgetFollowsSelectionChanges();
    void richTextShowsItsOwnFormats();
    void selectionShowsInHighlightColours();

private:
    void sizesAndRatios();
};

void RichEditRenderTest::sizesAndRatios() {
    QTest::addColumn<int>("points");
    QTest::addColumn<qreal>("ratio");
    for (const int points : {10, 15})
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
            QTest::addRow("%d pt at %.2f", points, ratio) << points << ratio;
}

void RichEditRenderTest::artJoinsWithoutGap_data() {
    sizesAndRatios();
}

void RichEditRenderTest::artJoinsWithoutGap() {
    QFETCH(int, points);
    QFETCH(qreal, ratio);
    TRichEdit edit;
    edit.resize(320, 240);
    edit.LoadFromFile(QFile::encodeName(fixture("art/blocks.nfo")) + ' ');
    const Art art = renderArt(edit, points, ratio);
    savePicture(art.image, QStringLiteral("art-%1pt-%2").arg(points).arg(ratio));
    const int w = art.cell.width();
    const int h = art.cell.height();
    QVERIFY(art.image.width() >= kArtColumns * w && art.image.height() >= kArtRows * h);

    // Two rows of full blocks: one solid rectangle, no background row or column between cells.
    for (int y = 6 * h; y < 8 * h; ++y)
        for (int x = 0; x < kArtColumns * w; ++x)
            QVERIFY2(art.ink(x, y), qPrintable(QStringLiteral("gap at %1,%2").arg(x).arg(y)));
    // ═ along the top: every pixel row is the same across the six cells, so no seam.
    for (int y = 0; y < h; ++y)
        for (int x = w; x < 7 * w; ++x)
            QCOMPARE(art.ink(x, y), art.ink(w, y));
    // ║ down the left from row 1 to row 2: every column runs on unbroken.
    for (int x = 0; x < w; ++x)
        for (int y = h; y < 3 * h; ++y)
            QCOMPARE(art.ink(x, y), art.ink(x, h));
    // ▄ over ▀ (column 3, rows 1 and 2) meet at the row boundary; ▐ beside ▌ (row 2) meet at
    // the column boundary.
    for (int x = 3 * w; x < 4 * w; ++x) {
        QVERIFY(art.ink(x, 2 * h - 1));
        QVERIFY(art.ink(x, 2 * h));
    }
    for (int y = 2 * h; y < 3 * h; ++y) {
        QVERIFY(art.ink(6 * w - 1, y));
        QVERIFY(art.ink(6 * w, y));
    }
    // ██ then ▄ in row 1: the full blocks' bottom rows and the half block's meet flush.
    for (int x = w; x < 4 * w; ++x)
        QVERIFY(art.ink(x, 2 * h - 1));
}

void RichEditRenderTest::cellsFollowTheGeometryExactly_data() {
    sizesAndRatios();
}

void RichEditRenderTest::cellsFollowTheGeometryExactly() {
    QFETCH(int, points);
    QFETCH(qreal, ratio);
    TRichEdit edit;
    edit.resize(320, 240);
    edit.LoadFromFile(QFile::encodeName(fixture("art/blocks.nfo")) + ' ');
    const Art art = renderArt(edit, points, ratio);
    const int w = art.cell.width();
    const int h = art.cell.height();
    for (int row = 0; row < kArtRows; ++row)
        for (int column = 0; column < kArtColumns; ++column) {
            const auto glyph =
                ostrevel::box::drawGlyph(ostrevel::cp437ToUnicode(art.byteAt(column, row)), w, h);
            QVERIFY(glyph);
            // Shades are laid out from the document's first cell.
            const auto mask = ostrevel::box::rasterize(*glyph, w, h, column * w, row * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int px = column * w + x;
                    const int py = row * h + y;
                    const bool expected = mask[static_cast<std::size_t>(y * w + x)] != 0;
                    QVERIFY2(expected ? art.ink(px, py) : art.background(px, py),
                             qPrintable(QStringLiteral("cell %1,%2 pixel %3,%4")
                                            .arg(column)
                                            .arg(row)
                                            .arg(x)
                                            .arg(y)));
                }
        }
}

// Run also under QT_SCALE_FACTOR: the widget on screen shows exactly the renderer's pixels.
void RichEditRenderTest::shownWidgetDrawsWhatTheRendererDraws() {
    const auto shownEdit = shownArt();
    QVERIFY(shownEdit);
    TRichEdit& edit = *shownEdit;
    const qreal ratio = edit.viewport()->devicePixelRatioF();
    const QImage shown = edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = edit.RenderImage(ratio).convertToFormat(QImage::Format_RGB32);
    savePicture(shown, QStringLiteral("shown-%1").arg(ratio));
    QCOMPARE(shown.size(), rendered.size());
    const QSize cell = edit.CellSize();
    for (int y = 0; y < kArtRows * cell.height(); ++y)
        for (int x = 0; x < kArtColumns * cell.width(); ++x)
            QVERIFY2(shown.pixel(x, y) == rendered.pixel(x, y),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

void RichEditRenderTest::scrollingMovesPixelsAndDrawsTheRest() {
    TRichEdit edit;
    edit.resize(320, 240);
    std::string text;
    for (int i = 0; i < 200; ++i)
        text +=
            "line " + std::to_string(i) + " \xDB\xDB\xB1\xB1 " + std::string(i % 50, '=') + "\r\n";
    edit.LoadFromBytes(text);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.clearFocus();
    for (const int value : {1, 2, 7, 6, 40, 39, 41, 38}) {
        edit.verticalScrollBar()->setValue(value);
        edit.horizontalScrollBar()->setValue(value % 3);
        const QImage shown = testsupport::windowPixels(*edit.viewport());
        QVERIFY2(shown == freshPaint(edit),
                 qPrintable(QStringLiteral("after scrolling to %1").arg(value)));
    }
}

// Every way the view moves, where a line is a fraction of a logical pixel high (at densities
// 1.25, 1.5 and 2; at 1 Qt's own scroll does it), moves the window's pixels and draws the rest:
// nothing repaints the whole view, and each ends with exactly what a fresh paint shows. Steps
// that come before the last one's rows are drawn, and a selection changed but not yet drawn
// when a step comes, end so too.
void RichEditRenderTest::everyMoveMovesPixelsAndDrawsTheRest() {
    TRichEdit edit;
    edit.resize(320, 240);
    // 10 points: 13.33 pixels, so the line is 27 device pixels high at density 2.
    vcl::TFont font = edit.Font();
    font.Size = 10;
    edit.SetFont(font);
    std::string text;
    for (int i = 0; i < 200; ++i)
        text +=
            "line " + std::to_string(i) + " \xDB\xDB\xB1\xB1 " + std::string(i % 50, '=') + "\r\n";
    edit.LoadFromBytes(text);
    edit.SetHideSelection(false);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Without the focus there is no caret, which the renderer does not draw; a click on a
    // scroll bar would give the viewer the focus, which repaints it whole.
    edit.clearFocus();
    edit.setFocusPolicy(Qt::NoFocus);
    const int rows =
        edit.viewport()->height() * edit.viewport()->devicePixelRatioF() / edit.CellSize().height();
    auto wheel = [&](int notches) {
        turnWheel(edit, notches);
    };
    auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&edit, key, modifiers);
    };
    auto drag = [](QScrollBar* bar, int pixels) {
        const QPoint from = scrollBarPart(*bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, from + QPoint(0, pixels));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, pixels));
    };
    QScrollBar* vertical = edit.verticalScrollBar();
    QScrollBar* horizontal = edit.horizontalScrollBar();
    const int columns =
        edit.viewport()->width() * edit.viewport()->devicePixelRatioF() / edit.CellSize().width();
    const int end = vertical->maximum();
    const std::vector<Move> moves = {
        {"wheel one down",
         40,
         0,
         {40, 0},
         [&] {
             wheel(-1);
         }},
        {"wheel two down at once",
         40,
         0,
         {40, 0},
         [&] {
             wheel(-1), wheel(-1);
         }},
        {"wheel one up",
         40,
         0,
         {40, 0},
         [&] {
             wheel(1);
         }},
        {"wheel up and down at once",
         40,
         0,
         {40, 0},
         [&] {
             wheel(1), wheel(-1), wheel(-1);
         }},
        {"wheel down with a selection to draw",
         40,
         0,
         {40, 0},
         [&] {
             // Lines in the middle of the view, drawn, then selected further: those lines wait
             // to be drawn again.
             edit.SetSelection({45, 3}, {47, 9});
             QApplication::processEvents();
             edit.SetSelection({45, 1}, {48, 9});
             wheel(-1);
         }},
        {"Down past the last row",
         40,
         0,
         {40 + rows - 1, 2},
         [&] {
             keys(Qt::Key_Down, 3);
         }},
        {"Up past the top row",
         40,
         0,
         {40, 2},
         [&] {
             keys(Qt::Key_Up, 3);
         }},
        {"Shift+Down selecting past the last row",
         40,
         0,
         {40 + rows - 2, 2},
         [&] {
             keys(Qt::Key_Down, 3, Qt::ShiftModifier);
         }},
        {"Page Down",
         40,
         0,
         {42, 2},
         [&] {
             keys(Qt::Key_PageDown, 1);
         }},
        {"Page Down from long lines onto short ones",
         30,
         0,
         {32, 2},
         [&] {
             keys(Qt::Key_PageDown, 1);
         }},
        {"wheel down, then the rows it moved drawn anew",
         100,
         0,
         {105, 0},
         [&] {
             // Lines selected past their ends move up onto the rows of shorter lines, and then
             // lose the selection: the background past their ends is drawn again.
             edit.SetSelection({105, 0}, {107, 0});
             QApplication::processEvents();
             wheel(-1);
             QApplication::processEvents();
             edit.SetSelection({105, 0}, {105, 0});
         }},
        {"Page Up",
         40,
         0,
         {42, 2},
         [&] {
             keys(Qt::Key_PageUp, 1);
         }},
        {"Ctrl+Home within a screen",
         3,
         0,
         {5, 0},
         [&] {
             keys(Qt::Key_Home, 1, Qt::ControlModifier);
         }},
        {"Ctrl+End within a screen",
         end - 3,
         0,
         {end - 2, 0},
         [&] {
             keys(Qt::Key_End, 1, Qt::ControlModifier);
         }},
        {"the scroll bar's down arrow",
         40,
         0,
         {40, 0},
         [&] {
             clickPart(vertical, QStyle::SC_ScrollBarAddLine);
         }},
        {"the scroll bar's up arrow",
         40,
         0,
         {40, 0},
         [&] {
             clickPart(vertical, QStyle::SC_ScrollBarSubLine);
         }},
        {"the scroll bar's trough below the handle",
         40,
         0,
         {40, 0},
         [&] {
             clickPart(vertical, QStyle::SC_ScrollBarAddPage);
         }},
        {"the scroll bar's handle dragged",
         40,
         0,
         {40, 0},
         [&] {
             drag(vertical, 7);
         }},
        {"Right past the right edge",
         80,
         0,
         {89, columns - 1},
         [&] {
             keys(Qt::Key_Right, 3);
         }},
        {"the horizontal bar's right arrow",
         80,
         0,
         {89, 0},
         [&] {
             clickPart(horizontal, QStyle::SC_ScrollBarAddLine);
         }},
        {"the horizontal bar's left arrow",
         80,
         5,
         {89, 10},
         [&] {
             clickPart(horizontal, QStyle::SC_ScrollBarSubLine);
         }},
    };
    expectMovesMovePixels(edit, moves);
}

void RichEditRenderTest::richTextMovesPixelsAndDrawsTheRest() {
    // Lines of three heights, so that a move goes by the heights of the lines it passes.
    std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red200\\green40\\blue40;}";
    for (int i = 0; i < 120; ++i)
        rtf += "\\fs" + std::to_string(16 + 8 * (i % 3)) + " line " + std::to_string(i) +
               " {\\b bold} {\\cf1 red}\\par\n";
    rtf += '}';
    TRichEdit edit;
    edit.resize(320, 300);
    edit.LoadFromBytes(rtf);
    QVERIFY(edit.IsRichText());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.clearFocus();
    edit.setFocusPolicy(Qt::NoFocus);
    QScrollBar* vertical = edit.verticalScrollBar();
    auto wheel = [&](int notches) {
        turnWheel(edit, notches);
    };
    const std::vector<Move> moves = {
        {"wheel one down",
         40,
         0,
         {40, 0},
         [&] {
             wheel(-1);
         }},
        {"wheel two down at once",
         40,
         0,
         {40, 0},
         [&] {
             wheel(-1), wheel(-1);
         }},
        {"wheel one up",
         40,
         0,
         {40, 0},
         [&] {
             wheel(1);
         }},
        {"Up past the top row",
         40,
         0,
         {40, 2},
         [&] {
             QTest::keyClick(&edit, Qt::Key_Up);
         }},
        {"the scroll bar's down arrow",
         41,
         0,
         {41, 0},
         [&] {
             clickPart(vertical, QStyle::SC_ScrollBarAddLine);
         }},
        {"the scroll bar's up arrow",
         41,
         0,
         {41, 0},
         [&] {
             clickPart(vertical, QStyle::SC_ScrollBarSubLine);
         }},
    };
    expectMovesMovePixels(edit, moves);
}

// Where the painter's device is no image, the pixels are drawn aside and put onto it whole.
void RichEditRenderTest::drawsOntoADeviceOfAnotherKind() {
    const auto shownEdit = shownArt();
    QVERIFY(shownEdit);
    TRichEdit& edit = *shownEdit;
    const qreal ratio = edit.viewport()->devicePixelRatioF();
    QPicture picture;
    edit.viewport()->render(&picture);
    const QImage rendered = edit.RenderImage(ratio).convertToFormat(QImage::Format_RGB32);
    QImage played(rendered.size(), QImage::Format_RGB32);
    played.setDevicePixelRatio(ratio);
    played.fill(Qt::red);
    QPainter painter(&played);
    painter.drawPicture(0, 0, picture);
    painter.end();
    QCOMPARE(played, rendered);
}

void RichEditRenderTest::shownWidgetFollowsSelectionChanges() {
    TRichEdit edit;
    edit.resize(320, 240);
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "row " + std::to_string(i) + " \xDB\xB1\r\n";
    edit.LoadFromBytes(text);
    edit.SetHideSelection(false);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.clearFocus();
    const qreal ratio = edit.viewport()->devicePixelRatioF();
    auto shownMatchesRendered = [&] {
        QApplication::processEvents();
        const QImage shown =
            edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shown == edit.RenderImage(ratio).convertToFormat(QImage::Format_RGB32);
    };
    // Each change must leave no trace of the selection before it.
    edit.SetSelection({0, 1}, {2, 3});
    QVERIFY(shownMatchesRendered());
    edit.SetSelection({8, 0}, {9, 2});
    QVERIFY(shownMatchesRendered());
    edit.SetSelection({9, 2}, {9, 2});
    QVERIFY(shownMatchesRendered());
    edit.SelectAll();
    QVERIFY(shownMatchesRendered());
}

void RichEditRenderTest::richTextShowsItsOwnFormats() {
    TRichEdit edit;
    edit.resize(480, 120);
    edit.LoadFromFile(QFile::encodeName(fixture("richedit/sizes.rtf")) + ' ');
    const QImage image = edit.RenderImage(1);
    savePicture(image, QStringLiteral("rich"));
    bool red = false;
    bool white = false;
    int lowestInk = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red = red || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
            white = white || c == Qt::white;
            if (c != Qt::black)
                lowestInk = y;
        }
    QVERIFY(red);
    QVERIFY(white);
    // Two paragraphs, the first with a 24 point run: taller than two default lines.
    QVERIFY(lowestInk > 2 * edit.CellSizeAt(1).height());
}

void RichEditRenderTest::selectionShowsInHighlightColours() {
    TRichEdit edit;
    edit.resize(320, 120);
    edit.LoadFromBytes("select \xDB\xDB\xB1\xB1 this\r\nand this\r\nnot this");
    edit.SetHideSelection(false);
    edit.SetSelection({0, 7}, {1, 3});
    const QImage image = edit.RenderImage(1);
    savePicture(image, QStringLiteral("selection"));
    const QSize cell = edit.CellSizeAt(1);
    const QColor highlight = edit.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText =
        edit.palette().color(QPalette::Active, QPalette::HighlightedText);
    // █ selected is drawn in the selection's text colour; the cell after the line's end is marked.
    QCOMPARE(image.pixelColor(7 * cell.width() + 1, cell.height() / 2), highlightedText);
    QCOMPARE(image.pixelColor(16 * cell.width() + 1, 1), highlight);
    QCOMPARE(image.pixelColor(17 * cell.width() + 1, 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(0, cell.height() + 1), highlight);
    QCOMPARE(image.pixelColor(3 * cell.width() + 1, cell.height() + 1), QColor(Qt::black));
}

QTEST_MAIN(RichEditRenderTest)
#include "richedit_render_test.moc"
