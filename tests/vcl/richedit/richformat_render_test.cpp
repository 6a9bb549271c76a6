// Rich text drawn as its writer laid it out: the ink of the viewer's picture measured where the
// document's paragraph and character settings put it.
#include "screenscale.h"
#include "vcl/richedit/trichedit.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <string>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// One face at one size, so that only the settings under test move the ink.
const std::string kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}"
                          "{\\colortbl;\\red255\\green255\\blue0;\\red33\\green33\\blue33;}\\fs24 ";
struct Ink {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    bool found() const { return left >= 0; }
};

bool isInk(QRgb pixel) {
    return qGray(pixel) > 32;
}

// The box of the light pixels within the columns from x0 to x1 and the rows from y0 to y1.
Ink inkIn(const QImage& image, int x0, int x1, int y0 = 0, int y1 = -1) {
    Ink ink;
    y1 = y1 < 0 ? image.height() : std::min(y1, image.height());
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
            if (isInk(image.pixel(x, y))) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
            }
    return ink;
}

// The tops of the runs of rows with ink, one a line of text.
std::vector<int> lineTops(const QImage& image) {
    std::vector<int> tops;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool ink = inkIn(image, 0, image.width(), y, y + 1).found();
        if (ink && !inLine)
            tops.push_back(y);
        inLine = ink;
    }
    return tops;
}

QImage render(TRichEdit& edit, const std::string& content, const char* name) {
    edit.resize(480, 320);
    edit.LoadFromBytes(kHead + content + '}');
    const QImage image = edit.RenderImage(1).convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(OSTREVEL_PICTURES));
    image.save(QStringLiteral(OSTREVEL_PICTURES "/format-%1.png").arg(QLatin1String(name)));
    return image;
}

} // namespace

class RichFormatRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paragraphSpacing_movesTheNextLine_data();
    void paragraphSpacing_movesTheNextLine();
    void listText_textStandsAtTheLeftIndent();
    void raisedAndLoweredText_aboveAndBelowTheLine();
    void highlight_drawnBehindLegibleText();
};

void RichFormatRenderTest::paragraphSpacing_movesTheNextLine_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<double>("extraTwips"); // beyond the plain distance from line to line
    QTest::addColumn<double>("factor");     // of the plain distance
    QTest::newRow("space after") << QStringLiteral("\\sa480") << 480.0 << 1.0;
    QTest::newRow("space before") << QStringLiteral("\\sb720") << 720.0 << 1.0;
    QTest::newRow("at least, more than the text") << QStringLiteral("\\sl900") << 900.0 << 0.0;
    QTest::newRow("at least, less than the text") << QStringLiteral("\\sl20") << 0.0 << 1.0;
    QTest::newRow("exactly") << QStringLiteral("\\sl-600") << 600.0 << 0.0;
    QTest::newRow("double") << QStringLiteral("\\sl480\\slmult1") << 0.0 << 2.0;
}

void RichFormatRenderTest::paragraphSpacing_movesTheNextLine() {
    QFETCH(QString, settings);
    QFETCH(double, extraTwips);
    QFETCH(double, factor);
    TRichEdit plainEdit;
    const std::vector<int> plain = lineTops(render(plainEdit, "Hx\\par Hx\\par Hx", "unspaced"));
    TRichEdit spacedEdit;
    const std::vector<int> spaced = lineTops(
        render(spacedEdit, "\\pard" + settings.toStdString() + " Hx\\par Hx\\par Hx", "spaced"));
    QCOMPARE(plain.size(), std::size_t{3});
    QCOMPARE(spaced.size(), std::size_t{3});
    // From the second line to the third: what one paragraph's settings make of its height.
    const int plainPitch = plain[2] - plain[1];
    const double expected = plainPitch * factor + extraTwips * testsupport::kPixelsPerTwip;
    QVERIFY2(std::abs((spaced[2] - spaced[1]) - expected) <= 1.5,
             qPrintable(QStringLiteral("%1 against %2").arg(spaced[2] - spaced[1]).arg(expected)));
}

void RichFormatRenderTest::listText_textStandsAtTheLeftIndent() {
    // The bullet at the first line's indent, its tab to the left indent, where the next line of
    // the paragraph starts too.
    TRichEdit edit;
    const QImage image =
        render(edit, "\\pard\\fi-360\\li1440{\\pntext\\'b7\\tab}Item\\line Next", "hanging");
    const int bullet = static_cast<int>((1440 - 360) * testsupport::kPixelsPerTwip);
    const int text = static_cast<int>(1440 * testsupport::kPixelsPerTwip);
    // Between the middles of the two rows.
    const int between =
        (edit.PointAt(TextPosition{0, 0}).y() + edit.PointAt(TextPosition{0, 7}).y()) / 2;
    const Ink first = inkIn(image, 0, image.width(), 0, between);
    QVERIFY(first.found());
    QVERIFY2(std::abs(first.left - bullet) <= 3, qPrintable(QString::number(first.left)));
    const Ink item = inkIn(image, bullet + 8, image.width(), 0, between);
    QVERIFY2(std::abs(item.left - text) <= 3, qPrintable(QString::number(item.left)));
    const Ink next = inkIn(image, 0, image.width(), between, image.height());
    QVERIFY2(std::abs(next.left - text) <= 3, qPrintable(QString::number(next.left)));
}

void RichFormatRenderTest::raisedAndLoweredText_aboveAndBelowTheLine() {
    TRichEdit edit;
    const QImage image =
        render(edit, "x{\\super x}x{\\sub x}x{\\up12 x}x{\\dn12 x}x", "raised-lowered");
    const auto column = [&](int index) {
        const int from = edit.PointAt(TextPosition{0, index}).x();
        const int to = edit.PointAt(TextPosition{0, index + 1}).x();
        return inkIn(image, from, to);
    };
    const Ink plain = column(0);
    const Ink super = column(1);
    const Ink sub = column(3);
    const Ink up = column(5);
    const Ink down = column(7);
    QVERIFY(plain.found() && super.found() && sub.found() && up.found() && down.found());
    const int plainHeight = plain.bottom - plain.top;
    // Raised and lowered by script, and smaller.
    QVERIFY(super.bottom < plain.bottom - 2);
    QVERIFY(sub.bottom > plain.bottom + 1);
    QVERIFY(super.bottom - super.top < plainHeight);
    QVERIFY(sub.bottom - sub.top < plainHeight);
    // \up and \dn move by their half points (6 points here), the size kept.
    const int shift = static_cast<int>(6 * 96 / 72.0);
    QVERIFY2(std::abs((plain.bottom - up.bottom) - shift) <= 1,
             qPrintable(QString::number(up.bottom)));
    QVERIFY(std::abs((down.bottom - plain.bottom) - shift) <= 1);
    QVERIFY(std::abs((up.bottom - up.top) - plainHeight) <= 1);
    // The line makes room for them: nothing is cut at the top.
    QVERIFY(up.top > 0);
}

void RichFormatRenderTest::highlight_drawnBehindLegibleText() {
    TRichEdit edit;
    const QImage image = render(edit, "plain {\\highlight1 marked} {\\cf2 grey}", "highlight");
    const int from = edit.PointAt(TextPosition{0, 6}).x();
    const int to = edit.PointAt(TextPosition{0, 12}).x();
    int yellow = 0;
    int dark = 0;
    int white = 0;
    for (int y = 0; y < edit.PointAt(TextPosition{0, 0}).y() * 2; ++y)
        for (int x = from + 1; x < to - 1; ++x) {
            const QRgb pixel = image.pixel(x, y);
            yellow += pixel == qRgb(255, 255, 0);
            dark += qGray(pixel) < 64;
            white += pixel == qRgb(255, 255, 255);
        }
    // The document's black text on its yellow: drawn black, not the page's white.
    QVERIFY(yellow > 100);
    QVERIFY(dark > 20);
    QCOMPARE(white, 0);
    // Dark grey ink on white paper is drawn near white on the page, as its black is.
    QCOMPARE(edit.TextColorAt(TextPosition{0, 14}), QColor(0xDE, 0xDE, 0xDE));
}

QTEST_MAIN(RichFormatRenderTest)
#include "richformat_render_test.moc"
