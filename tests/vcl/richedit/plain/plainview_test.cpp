// The plain view's painting against a reference put together pixel by pixel from the glyph
// atlas: runs filled at once and cells copied whole must give exactly the same pixels, also
// where a clip cuts cells and the view is scrolled sideways.
#include "core/plaintext.h"
#include "monospacedformat.h"
#include "vcl/richedit/plain/glyphatlas.h"
#include "vcl/richedit/plain/plainview.h"

#include <QTest>

using vcl::PlainView;

using namespace std::string_view_literals;

namespace {

// Text, art (█ ▄ ▒ ═ ╗), a tab, a byte 0, and lines shorter and longer than the view.
constexpr std::string_view kDocument = "Release \xDB\xDB\xDC\xB1\xB1 notes\r\n"
                                       "\t\xCD\xCD\xBB  x\0y\r\n"
                                       "\r\n"
                                       "   \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\r\n"
                                       "short"sv;
constexpr int kBasePixels = 13;
// Outside the clip the frame must keep what it held.
constexpr QRgb kUntouched = 0xff123456;

vcl::ViewFormat formatAt(qreal ratio) {
    vcl::ViewFormat format = richedittesting::monospacedFormat(qRound(kBasePixels * ratio));
    format.highlight = Qt::darkBlue;
    format.highlightedText = Qt::yellow;
    return format;
}

// The pixel of the document at frame pixel (x, y), looked up one at a time.
QRgb referencePixel(const ostrevel::PlainText& text, const vcl::GlyphAtlases& atlases, QSize cell,
                    const vcl::PaintRequest& request, int x, int y) {
    const qint64 line = request.topLine + y / cell.height();
    const qint64 contentX = request.left + x;
    const qint64 column = contentX / cell.width();
    if (line >= static_cast<qint64>(text.lineCount()))
        return atlases.normal().background();
    const std::string_view bytes = text.line(static_cast<std::size_t>(line));
    // The byte under the column: a tab runs to the next multiple of eight.
    qint64 index = 0;
    for (qint64 start = 0;; ++index) {
        const bool tab = index < static_cast<qint64>(bytes.size()) &&
                         bytes[static_cast<std::size_t>(index)] == '\t';
        const qint64 end = tab ? (start / 8 + 1) * 8 : start + 1;
        if (column < end)
            break;
        start = end;
    }
    // A selection that runs on past a line marks the one cell after its end.
    const vcl::TextPosition here{line, index};
    const bool selected =
        request.showSelection && !(here < request.selectionStart) && here < request.selectionEnd &&
        (line == request.selectionEnd.line || index <= static_cast<qint64>(bytes.size()));
    const vcl::GlyphAtlas& atlas = selected ? atlases.selected() : atlases.normal();
    const char byte =
        index < static_cast<qint64>(bytes.size()) ? bytes[static_cast<std::size_t>(index)] : ' ';
    const int glyph =
        byte == '\t' ? atlas.blankIndex()
                     : atlas.glyphIndex(static_cast<std::uint8_t>(byte),
                                        (column * cell.width()) & 1, (line * cell.height()) & 1);
    return atlas.glyphTop(glyph)[(y % cell.height()) * atlas.stride() + contentX % cell.width()];
}

} // namespace

class PlainViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paintMatchesCellByCellReference_data();
    void paintMatchesCellByCellReference();
};

void PlainViewTest::paintMatchesCellByCellReference_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("selection");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("whole at %.1f", ratio) << ratio << QRect(0, 0, 400, 140) << 0 << false;
        QTest::addRow("cells cut at %.1f", ratio) << ratio << QRect(3, 5, 97, 61) << 0 << false;
        QTest::addRow("scrolled sideways at %.1f", ratio)
            << ratio << QRect(1, 0, 301, 140) << 5 << false;
        QTest::addRow("selected at %.1f", ratio) << ratio << QRect(7, 2, 333, 131) << 3 << true;
    }
}

void PlainViewTest::paintMatchesCellByCellReference() {
    QFETCH(qreal, ratio);
    QFETCH(QRect, clip);
    QFETCH(int, left);
    QFETCH(bool, selection);
    const auto text = std::make_shared<const ostrevel::PlainText>(kDocument);
    PlainView view(text);
    const vcl::ViewFormat format = formatAt(ratio);
    view.setFormat(format);
    const QSize cell = view.cellSize();
    const auto atlases =
        vcl::glyphAtlases(format.font, cell, PlainView::baselineOf(format.font, cell.height()),
                          format.text, format.background, format.highlight, format.highlightedText);

    vcl::PaintRequest request;
    request.clip = clip;
    request.left = left;
    request.showSelection = selection;
    request.selectionStart = {0, 10};
    request.selectionEnd = {3, 6};
    QImage frame(400, 140, vcl::GlyphAtlas::kFormat);
    frame.fill(kUntouched);
    view.paint(frame, request);

    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb expected = clip.contains(x, y)
                                      ? referencePixel(*text, *atlases, cell, request, x, y)
                                      : kUntouched;
            QVERIFY2(frame.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

QTEST_MAIN(PlainViewTest)
#include "plainview_test.moc"
