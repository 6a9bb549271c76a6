// Plain documents in Unicode: art in any encoding drawn as its code page 437 twin is, wide
// characters over two cells, marks drawn on the character before them, and the caret, the
// selection, the clipboard and the flat offsets counting characters and cells.
#include "core/boxdrawing.h"
#include "core/cp437.h"
#include "core/utf8.h"
#include "vcl/richedit/trichedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(OSTREVEL_FIXTURES "/") + QLatin1String(name);
}

std::string readFixture(const char* name) {
    QFile file(fixture(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

std::string utf8Of(std::u32string_view text) {
    std::string bytes;
    for (const char32_t c : text)
        ostrevel::utf8::append(bytes, c);
    return bytes;
}

QImage rendered(TRichEdit& edit, const std::string& bytes, int points, qreal ratio) {
    vcl::TFont font = edit.Font();
    font.Size = points;
    edit.SetFont(font);
    edit.LoadFromBytes(bytes);
    return edit.RenderImage(ratio).convertToFormat(QImage::Format_RGB32);
}

// A viewer shown and focused, holding text.
struct Shown {
    TRichEdit edit;
    explicit Shown(const std::string& text, QSize size = QSize(400, 200)) {
        edit.resize(size);
        edit.LoadFromBytes(text);
        edit.show();
        QApplication::setActiveWindow(&edit);
        edit.setFocus();
    }
    bool ready() { return QTest::qWaitForWindowActive(&edit) && edit.hasFocus(); }
    // The viewport point a fraction of a cell into a column of a line, logical pixels.
    QPoint point(qint64 line, double column) {
        const QPoint start = edit.PointAt({line, 0});
        const double cell = edit.CellSize().width() / edit.DevicePixelRatio();
        return QPoint(start.x() + qRound(column * cell), start.y());
    }
};

// 日本 (wide), then e and a combining acute (one cell), then x.
const std::string kWideAndMarked = "\xE6\x97\xA5\xE6\x9C\xAC"
                                   "e\xCC\x81x";

} // namespace

Q_DECLARE_METATYPE(TextPosition)

class UnicodeTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void artInEveryEncodingDrawsAsItsCodePage437Twin_data();
    void artInEveryEncodingDrawsAsItsCodePage437Twin();
    void boxAndBlockCharactersBeyondTheCodePageAreOurGeometry();
    void wideCharactersTakeTwoCellsAndMarksNone();
    void caretStepsOverWholeCells();
    void clickOnEitherHalfOfAWideCharacter();
    void wordsAndDoubleClickGoByCells();
    void copyGivesTheTextShownAndNoCodePageBytes();
    void flatOffsetsCountUtf16Units();
    void longLinesOfWideCharactersScrollToTheirEnd();
};

void UnicodeTextTest::artInEveryEncodingDrawsAsItsCodePage437Twin_data() {
    QTest::addColumn<QString>("twin");
    QTest::addColumn<int>("points");
    QTest::addColumn<qreal>("ratio");
    // twin-cp437.nfo is the art of blocks.nfo and a line of the code page's control symbols,
    // letters and signs; the others are the same text in each encoding, and the bytes once read
    // as Latin-1 and saved as UTF-8.
    const QStringList twins = {QStringLiteral("utf8"),       QStringLiteral("utf8-mark"),
                               QStringLiteral("utf16le"),    QStringLiteral("utf16be"),
                               QStringLiteral("utf32le"),    QStringLiteral("utf32be"),
                               QStringLiteral("saved-twice")};
    for (const QString& twin : twins)
        for (const int points : {10, 15})
            for (const qreal ratio : {1.0, 1.25, 2.0})
                QTest::addRow("%s %d pt at %.2f", qPrintable(twin), points, ratio)
                    << twin << points << ratio;
}

void UnicodeTextTest::artInEveryEncodingDrawsAsItsCodePage437Twin() {
    QFETCH(QString, twin);
    QFETCH(int, points);
    QFETCH(qreal, ratio);
    TRichEdit original;
    original.resize(320, 240);
    const QImage expected =
        rendered(original, readFixture("unicode/twin-cp437.nfo"), points, ratio);
    TRichEdit edit;
    edit.resize(320, 240);
    const std::string name = "unicode/twin-" + twin.toStdString() + ".nfo";
    const QImage image = rendered(edit, readFixture(name.c_str()), points, ratio);
    QVERIFY(!edit.IsRichText());
    QCOMPARE(edit.LineCount(), original.LineCount());
    QCOMPARE(edit.horizontalScrollBar()->maximum(), original.horizontalScrollBar()->maximum());
    QVERIFY2(image == expected, qPrintable(twin));
    // Selected, and copied, alike too.
    edit.SelectAll();
    original.SelectAll();
    QCOMPARE(edit.SelectedText(), original.SelectedText());
}

void UnicodeTextTest::boxAndBlockCharactersBeyondTheCodePageAreOurGeometry() {
    // Heavy lines, a dashed and a rounded corner, diagonals, eighths and quadrants: none of them
    // in code page 437.
    const std::u32string art = U"┏━┓┄╭╱╲╳▁▂▃▅▆▇▉▊▋▍▎▏▔▕▖▗▘▙▚▛▜▝▞▟";
    TRichEdit edit;
    edit.resize(480, 80);
    for (const qreal ratio : {1.0, 1.5}) {
        const QImage image = rendered(edit, utf8Of(art), 15, ratio);
        const QSize cell = edit.CellSizeAt(ratio);
        for (std::size_t column = 0; column < art.size(); ++column) {
            const auto glyph = ostrevel::box::drawGlyph(art[column], cell.width(), cell.height());
            QVERIFY(glyph);
            const auto mask = ostrevel::box::rasterize(*glyph, cell.width(), cell.height());
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x) {
                    const QRgb pixel = image.pixel(static_cast<int>(column) * cell.width() + x, y);
                    const bool ink = mask[static_cast<std::size_t>(y * cell.width() + x)] != 0;
                    QVERIFY2(pixel == (ink ? qRgb(255, 255, 255) : qRgb(0, 0, 0)),
                             qPrintable(QStringLiteral("U+%1 at %2, %3")
                                            .arg(static_cast<int>(art[column]), 4, 16)
                                            .arg(x)
                                            .arg(y)));
                }
        }
    }
}

void UnicodeTextTest::wideCharactersTakeTwoCellsAndMarksNone() {
    TRichEdit edit;
    edit.resize(400, 100);
    edit.LoadFromBytes(kWideAndMarked + "\r\n\xCC\x81"
                                        "after a line start\r\nab\t\xE6\x97\xA5");
    const QSize cell = edit.CellSize();
    const qreal ratio = edit.DevicePixelRatio();
    auto column = [&](TextPosition p) {
        return qRound(edit.PointAt(p).x() * ratio / cell.width());
    };
    // 日 at 0, 本 at 2, é at 4, x at 5; the line's end at 6.
    QCOMPARE(column({0, 3}), 2);
    QCOMPARE(column({0, 6}), 4);
    QCOMPARE(column({0, 9}), 5);
    QCOMPARE(column({0, 10}), 6);
    // A mark with nothing to be drawn on takes a cell of its own.
    QCOMPARE(column({1, 2}), 1);
    // A wide character after a tab: the tab reaches column 8.
    QCOMPARE(column({2, 3}), 8);
    QCOMPARE(column({2, 6}), 10);
    // The glyphs: 日 reaches into its second cell, and é is drawn in one.
    const QImage image = edit.RenderImage(ratio).convertToFormat(QImage::Format_RGB32);
    auto inkIn = [&](int firstColumn, int columns) {
        int ink = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = firstColumn * cell.width(); x < (firstColumn + columns) * cell.width();
                 ++x)
                ink += image.pixel(x, y) != qRgb(0, 0, 0);
        return ink;
    };
    QVERIFY(inkIn(0, 1) > 0 && inkIn(1, 1) > 0);
    QVERIFY(inkIn(4, 1) > 0);
    QCOMPARE(inkIn(6, 4), 0);
}

void UnicodeTextTest::caretStepsOverWholeCells() {
    Shown shown(kWideAndMarked + "\r\nnext");
    QVERIFY(shown.ready());
    const std::vector<qint64> stops{0, 3, 6, 9, 10};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QTest::keyClick(&shown.edit, Qt::Key_Right);
        QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, stops[i]}));
    }
    for (std::size_t i = stops.size() - 1; i > 0; --i) {
        QTest::keyClick(&shown.edit, Qt::Key_Left);
        QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, stops[i - 1]}));
    }
    QTest::keyClick(&shown.edit, Qt::Key_End);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 10}));
    QTest::keyClick(&shown.edit, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(shown.edit.SelectedText(), QString::fromUtf8(kWideAndMarked.c_str()));
    // Down keeps the column: under é (column 4) is the line's end of "next".
    shown.edit.SetSelection({0, 6}, {0, 6});
    QTest::keyClick(&shown.edit, Qt::Key_Down);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{1, 4}));
    // A position inside a character, as a program may ask for, is its cell's start.
    shown.edit.SetSelection({0, 4}, {0, 8});
    QCOMPARE(shown.edit.SelectionStart(), (TextPosition{0, 3}));
    QCOMPARE(shown.edit.SelectionEnd(), (TextPosition{0, 6}));
}

void UnicodeTextTest::clickOnEitherHalfOfAWideCharacter() {
    Shown shown(kWideAndMarked);
    QVERIFY(shown.ready());
    QWidget* viewport = shown.edit.viewport();
    const struct {
        double column;
        qint64 index;
    } clicks[] = {{0.4, 0}, {1.6, 3}, {2.4, 3}, {3.6, 6}, {4.2, 6}, {4.8, 9}, {5.7, 10}};
    for (const auto& click : clicks) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.point(0, click.column));
        QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, click.index}));
    }
}

void UnicodeTextTest::wordsAndDoubleClickGoByCells() {
    // Japanese words of ideographs and kana are letters; the ideographic space is no blank here.
    const std::string text = "caf\xC3\xA9 na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E!";
    Shown shown(text);
    QVERIFY(shown.ready());
    QTest::keyClick(&shown.edit, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 6}));
    QTest::keyClick(&shown.edit, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 13}));
    QTest::keyClick(&shown.edit, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 22}));
    QTest::keyClick(&shown.edit, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, 13}));
    // A double-click on 本 (columns 13 and 14) selects the three ideographs.
    QTest::mouseDClick(shown.edit.viewport(), Qt::LeftButton, {}, shown.point(0, 14.5));
    QCOMPARE(shown.edit.SelectedText(), QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"));
}

void UnicodeTextTest::copyGivesTheTextShownAndNoCodePageBytes() {
    // A control character copies as the symbol shown for it, as in code page 437 text.
    const std::string text = "\xEF\xBB\xBF" + kWideAndMarked + "\x01\t\r\n\xE2\x95\x90";
    Shown shown(text);
    QVERIFY(shown.ready());
    shown.edit.SelectAll();
    std::unique_ptr<QMimeData> copied;
    {
        // The copy is taken from the clipboard the viewer put it on.
        shown.edit.CopyToClipboard();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QString expected =
            QString::fromUtf8((kWideAndMarked + "\xE2\x98\xBA\t\n\xE2\x95\x90").c_str());
        QCOMPARE(data->text(), expected);
        QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("text/plain"))), expected);
        QVERIFY(!data->formats().contains(QStringLiteral("text/plain;charset=IBM437")));
        QVERIFY(!data->hasFormat(QStringLiteral("text/plain;charset=IBM437")));
    }
    // The mark is no text: the first line starts with 日.
    QCOMPARE(shown.edit.LineText(0).left(1), QString::fromUtf8("\xE6\x97\xA5"));
}

void UnicodeTextTest::flatOffsetsCountUtf16Units() {
    // 😀 is two units, 日 one, CR LF two.
    TRichEdit edit;
    edit.LoadFromBytes("a\xF0\x9F\x98\x80\xE6\x97\xA5\r\nb");
    QCOMPARE(edit.CharacterCount(), 7);
    QCOMPARE(edit.OffsetOf({0, 5}), 3);
    QCOMPARE(edit.OffsetOf({1, 0}), 6);
    QCOMPARE(edit.PositionOfOffset(3), (TextPosition{0, 5}));
    QCOMPARE(edit.PositionOfOffset(2), (TextPosition{0, 1})); // inside 😀: at its start
    QCOMPARE(edit.PositionOfOffset(6), (TextPosition{1, 0}));
    QCOMPARE(edit.TextInOffsets(0, 7), QString::fromUtf8("a\xF0\x9F\x98\x80\xE6\x97\xA5\r\nb"));
    QCOMPARE(edit.TextInOffsets(3, 5), QString::fromUtf8("\xE6\x97\xA5\r"));
    // What a screen reader reads through the text interface.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->textInterface()->characterCount(), 7);
    QCOMPARE(accessible->textInterface()->text(1, 4),
             QString::fromUtf8("\xF0\x9F\x98\x80\xE6\x97\xA5"));
}

void UnicodeTextTest::longLinesOfWideCharactersScrollToTheirEnd() {
    // A line of 20,000 wide characters: 40,000 columns, reached without a walk from its start.
    std::string line;
    for (int i = 0; i < 20000; ++i)
        line += i % 100 == 99 ? "e\xCC\x81" : "\xE6\x97\xA5";
    Shown shown(line + "\r\nshort");
    QVERIFY(shown.ready());
    QTest::keyClick(&shown.edit, Qt::Key_End);
    QCOMPARE(shown.edit.CaretPosition(), (TextPosition{0, static_cast<qint64>(line.size())}));
    // The end is in view, and drawn: the last characters' ink is left of the caret.
    const QPoint caret = shown.edit.PointAt(shown.edit.CaretPosition());
    QVERIFY(caret.x() > 0 && caret.x() <= shown.edit.viewport()->width());
    const QImage image = shown.edit.RenderImage(shown.edit.DevicePixelRatio());
    const int caretX = qFloor(caret.x() * shown.edit.DevicePixelRatio());
    int ink = 0;
    for (int y = 0; y < shown.edit.CellSize().height(); ++y)
        for (int x = std::max(0, caretX - 4 * shown.edit.CellSize().width()); x < caretX; ++x)
            ink += image.pixel(x, y) != qRgb(0, 0, 0);
    QVERIFY(ink > 0);
    QTest::keyClick(&shown.edit, Qt::Key_Left);
    QCOMPARE(shown.edit.CaretPosition().index, static_cast<qint64>(line.size()) - 3);
    QTest::keyClick(&shown.edit, Qt::Key_Left);
    QCOMPARE(shown.edit.CaretPosition().index, static_cast<qint64>(line.size()) - 6);
}

QTEST_MAIN(UnicodeTextTest)
#include "unicodetext_test.moc"
