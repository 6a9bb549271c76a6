// Rich text written for white paper, on the viewer's black page: colours too dark to read are
// drawn lightened, the document's black in the viewer's white.
#include "vcl/richedit/trichedit.h"

#include <QDir>
#include <QImage>
#include <QTest>

using vcl::TRichEdit;

namespace {

// Black, navy and yellow text; the navy drawn with its lightness turned over, hue kept.
constexpr char kDocument[] =
    "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;"
    "\\red255\\green255\\blue0;}\\fs40"
    "\\cf1 BLACK TEXT\\par\\cf2 NAVY TEXT\\par\\cf3 YELLOW TEXT\\par}";
constexpr QRgb kLightenedNavy = qRgb(0x7F, 0x7F, 0xFF);

bool shows(const QImage& image, QRgb color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

} // namespace

class RichEditContrastTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void darkText_drawnReadable() {
        TRichEdit edit;
        edit.resize(400, 200);
        edit.LoadFromBytes(kDocument);
        QCOMPARE(edit.TextColorAt({0, 0}), edit.Font().Color);
        QCOMPARE(edit.TextColorAt({1, 0}), QColor(kLightenedNavy));
        QCOMPARE(edit.TextColorAt({2, 0}), QColor(Qt::yellow));

        const QImage image = edit.RenderImage(1).convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(QStringLiteral(OSTREVEL_PICTURES));
        image.save(QStringLiteral(OSTREVEL_PICTURES "/contrast.png"));
        QVERIFY(shows(image, qRgb(255, 255, 255)));
        QVERIFY(shows(image, kLightenedNavy));
        QVERIFY(shows(image, qRgb(255, 255, 0)));
        // Nothing drawn in the colours the document named for white paper.
        QVERIFY(!shows(image, qRgb(0, 0, 128)));
    }
};

QTEST_MAIN(RichEditContrastTest)
#include "richedit_contrast_test.moc"
