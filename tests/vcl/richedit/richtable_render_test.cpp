// Table rows drawn at their columns: each cell's text where its \cellx puts it, aligned in the
// cell, wrapped inside it, the row as tall as its tallest cell, with its borders and shading.
#include "screenscale.h"
#include "vcl/richedit/trichedit.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <string>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// Two rows of three cells, left, right and right aligned, as a report is laid out; the last
// cell of the second row too long for its column.
const std::string kReport =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}\\fs20 "
    "\\trowd\\trgaph100\\trleft0\\clbrdrt\\brdrs\\brdrw20\\clbrdrl\\brdrs\\brdrw20\\cellx3000"
    "\\clbrdrt\\brdrs\\brdrw20\\clcbpat2\\cellx4500\\clbrdrt\\brdrs\\brdrw20\\clbrdrr\\brdrs"
    "\\brdrw20\\cellx6000"
    "\\pard\\intbl\\ql Name\\cell\\pard\\intbl\\qr 12\\cell\\pard\\intbl\\qr 7\\cell\\row"
    "\\trowd\\trgaph100\\trleft0\\clbrdrt\\brdrs\\brdrw20\\clbrdrl\\brdrs\\brdrw20\\cellx3000"
    "\\clbrdrt\\brdrs\\brdrw20\\clcbpat2\\cellx4500\\clbrdrt\\brdrs\\brdrw20\\clbrdrr\\brdrs"
    "\\brdrw20\\cellx6000"
    "\\pard\\intbl\\ql A much longer name\\cell\\pard\\intbl\\qr 345\\cell\\pard\\intbl\\qr "
    "words that do not fit in one line of this cell\\cell\\row"
    "\\pard after\\par}";

bool isInk(QRgb pixel) {
    return qGray(pixel) > 32 && pixel != qRgb(255, 255, 0);
}

// The leftmost and rightmost ink in a band of rows and columns.
std::pair<int, int> inkSpan(const QImage& image, int x0, int x1, int y0, int y1) {
    int first = -1;
    int last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isInk(image.pixel(x, y))) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

int twips(int t) {
    return static_cast<int>(t * testsupport::kPixelsPerTwip);
}

} // namespace

class RichTableRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cells_standAtTheirColumnsAlignedWrappedAndFramed();
};

void RichTableRenderTest::cells_standAtTheirColumnsAlignedWrappedAndFramed() {
    TRichEdit edit;
    edit.resize(640, 320);
    edit.LoadFromBytes(kReport);
    const QImage image = edit.RenderImage(1).convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(OSTREVEL_PICTURES));
    image.save(QStringLiteral(OSTREVEL_PICTURES "/table.png"));
    QCOMPARE(edit.LineCount(), qint64{3});
    QCOMPARE(edit.LineText(0), QStringLiteral("Name\t12\t7"));

    const int rowTop1 = edit.PointAt(TextPosition{1, 0}).y();
    const int afterTop = edit.PointAt(TextPosition{2, 0}).y();
    const int gap = twips(100);
    const int inset = 3; // a border's width and the ink's own margin
    // Left-aligned names start at the first column's text, whatever their lengths.
    // Inside the borders.
    const auto name = inkSpan(image, 3, twips(3000), 3, rowTop1 - 10);
    const auto longer = inkSpan(image, 3, twips(3000), rowTop1 - 2, rowTop1 + 6);
    QVERIFY2(std::abs(name.first - gap) <= inset, qPrintable(QString::number(name.first)));
    QVERIFY(std::abs(name.first - longer.first) <= 2); // the letters' own margins
    // Right-aligned numbers end at the second column's text end.
    const auto twelve = inkSpan(image, twips(3000) + 2, twips(4500) - 2, 3, rowTop1 - 10);
    const auto more = inkSpan(image, twips(3000) + 2, twips(4500) - 2, rowTop1 - 2, rowTop1 + 6);
    QVERIFY2(std::abs(twelve.second - (twips(4500) - gap)) <= inset,
             qPrintable(QString::number(twelve.second)));
    QVERIFY(std::abs(twelve.second - more.second) <= 1);
    // The long text wraps inside its cell and the row is as tall as it: the next paragraph
    // starts below its last line.
    const auto wrapped = inkSpan(image, twips(4500) + 1, image.width(), rowTop1 - 2, afterTop - 4);
    QVERIFY(wrapped.second <= twips(6000));
    QVERIFY2(afterTop - rowTop1 > 2 * (rowTop1 - edit.PointAt(TextPosition{0, 0}).y()),
             "the wrapped cell is at least three lines high");
    QCOMPARE(edit.PointAt(TextPosition{2, 0}).x(), 0);
    // Borders at the edges, shading in the second column.
    QVERIFY(isInk(image.pixel(twips(1000), 0)));
    QVERIFY(isInk(image.pixel(0, rowTop1)));
    QVERIFY(isInk(image.pixel(twips(6000) - 1, rowTop1)));
    QCOMPARE(image.pixel(twips(3000) + 4, rowTop1 + 2), qRgb(255, 255, 0));
}

QTEST_MAIN(RichTableRenderTest)
#include "richtable_render_test.moc"
