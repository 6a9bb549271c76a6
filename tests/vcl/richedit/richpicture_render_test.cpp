// Pictures drawn where their characters stand, at the size the document gives them, once they
// are decoded; what cannot be drawn is a framed box of that size.
#include "vcl/richedit/trichedit.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>
#include <string>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// A picture's data as RTF writes it: hex digits, a line of them at a time.
std::string hexOf(const QByteArray& bytes) {
    return bytes.toHex().toStdString();
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The box around the pixels of a colour, near enough for JPEG's loss.
QRect areaOf(const QImage& image, QColor color) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 24 && std::abs(c.green() - color.green()) < 24 &&
                std::abs(c.blue() - color.blue()) < 24)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

} // namespace

class RichPictureRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pngAndJpeg_drawnAtTheirGoalSizes();
    void undrawable_framedBoxesOfTheirSize();
    void inTableCell_drawnInItsCell();
};

void RichPictureRenderTest::pngAndJpeg_drawnAtTheirGoalSizes() {
    // A red PNG of 8 x 4 pixels drawn 60 x 30, a blue JPEG of 16 x 16 drawn 30 x 45, scaled.
    const std::string rtf =
        "{\\rtf1\\ansi a{\\pict\\pngblip\\picw8\\pich4\\picwgoal900\\pichgoal450 " +
        hexOf(encoded(filled({8, 4}, Qt::red), "png")) +
        "}b{\\*\\shppict{\\pict\\jpegblip\\picwgoal900\\pichgoal900\\picscaley150 " +
        hexOf(encoded(filled({16, 16}, QColor(0, 0, 255)), "jpeg")) +
        "}}{\\nonshppict{\\pict\\wmetafile8 0100}}c}";
    TRichEdit edit;
    edit.resize(400, 200);
    edit.LoadFromBytes(rtf);
    // a, the two pictures' characters, b, c
    QCOMPARE(edit.CharacterCount(), qint64{5});
    QRect red;
    QRect blue;
    QImage image;
    // Decoded on their own thread, then drawn.
    QTRY_VERIFY_WITH_TIMEOUT((image = edit.RenderImage(1).convertToFormat(QImage::Format_RGB32),
                              red = areaOf(image, Qt::red), blue = areaOf(image, QColor(0, 0, 255)),
                              red.isValid() && blue.isValid()),
                             10000);
    QDir().mkpath(QStringLiteral(OSTREVEL_PICTURES));
    image.save(QStringLiteral(OSTREVEL_PICTURES "/pictures.png"));
    QCOMPARE(red.size(), QSize(60, 30));
    QVERIFY2(std::abs(blue.width() - 60) <= 1 && std::abs(blue.height() - 90) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(blue.width()).arg(blue.height())));
    // Each stands where its character is, bottoms on the line's baseline.
    QCOMPARE(red.left(), edit.PointAt(TextPosition{0, 1}).x());
    QCOMPARE(blue.left(), edit.PointAt(TextPosition{0, 3}).x());
    QCOMPARE(red.bottom(), blue.bottom());
    // A copy is the text: pictures are none of it.
    edit.SelectAll();
    QCOMPARE(edit.SelectedText(), QStringLiteral("abc"));
}

void RichPictureRenderTest::undrawable_framedBoxesOfTheirSize() {
    // A metafile, and a PNG whose data is not one: boxes of 45 x 30 pixels that say what they are.
    const std::string rtf =
        "{\\rtf1\\ansi {\\pict\\wmetafile8\\picwgoal675\\pichgoal450 0100090000}"
        "{\\pict\\pngblip\\picwgoal675\\pichgoal450 89504e47ffff}}";
    TRichEdit edit;
    edit.resize(400, 200);
    edit.LoadFromBytes(rtf);
    // Light pixels inside a box other than its frame: the words that say what it is.
    const auto labelIn = [](const QImage& image, int left, int top) {
        int label = 0;
        for (int y = top + 3; y < top + 27; ++y)
            for (int x = left + 3; x < left + 42; ++x)
                label += qGray(image.pixel(x, y)) > 64;
        return label;
    };
    QImage image;
    QRect grey;
    // The PNG is found corrupt once its decoding is tried.
    QTRY_VERIFY_WITH_TIMEOUT((image = edit.RenderImage(1).convertToFormat(QImage::Format_RGB32),
                              grey = areaOf(image, QColor(128, 128, 128)),
                              grey.width() >= 90 && labelIn(image, 45, grey.top()) > 10),
                             10000);
    image.save(QStringLiteral(OSTREVEL_PICTURES "/picture-boxes.png"));
    QCOMPARE(grey, QRect(0, grey.top(), 90, 30));
    QVERIFY(labelIn(image, 0, grey.top()) > 10);
}

void RichPictureRenderTest::inTableCell_drawnInItsCell() {
    const std::string rtf = "{\\rtf1\\ansi\\trowd\\cellx1500\\cellx3000\\intbl a\\cell b"
                            "{\\pict\\pngblip\\picwgoal600\\pichgoal300 " +
                            hexOf(encoded(filled({8, 4}, Qt::red), "png")) + "}\\cell\\row}";
    TRichEdit edit;
    edit.resize(400, 200);
    edit.LoadFromBytes(rtf);
    QImage image;
    QRect red;
    QTRY_VERIFY_WITH_TIMEOUT((image = edit.RenderImage(1).convertToFormat(QImage::Format_RGB32),
                              red = areaOf(image, Qt::red), red.isValid()),
                             10000);
    QCOMPARE(red.size(), QSize(40, 20));
    // In the second column, after its text.
    QVERIFY(red.left() > 100 && red.left() == edit.PointAt(TextPosition{0, 3}).x());
}

QTEST_MAIN(RichPictureRenderTest)
#include "richpicture_render_test.moc"
