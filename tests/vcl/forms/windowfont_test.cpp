// The window font: sized by the window's text height, so a label as high as that height shows
// every glyph whole, descenders included; a label's own font of another size keeps its character
// height.
#include "testapplication.h"
#include "vcl/controls/tlabel.h"
#include "vcl/forms/layoutreader.h"
#include "vcl/forms/tform.h"
#include "vcl/registration/controlclasses.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace Qt::StringLiterals;
using testshell::TestApplication;

namespace {

class FontForm : public vcl::TForm {
    Q_OBJECT

public:
    explicit FontForm(vcl::TApplication& application) : TForm(application, u"FONTS"_s) {}
};

// As the About window has it: the window font, 8 points with a text height of 13, and labels
// 13 pixels high in it, one with the window font's face and size in blue, and a title label in
// 10 points.
const char* const kLayout = R"({"Class": "FontForm", "Name": "Fonts",
    "ClientWidth": 200, "ClientHeight": 60, "Color": "clWhite",
    "Font": {"Name": "MS Sans Serif", "Size": 8, "Color": "clBlack", "Style": []},
    "TextHeight": 13,
    "Components": [
        {"Class": "TLabel", "Name": "Inherited", "Parent": "Fonts", "Left": 0, "Top": 0,
         "Width": 60, "Height": 13, "AutoSize": false, "Caption": "gpqy"},
        {"Class": "TLabel", "Name": "Blue", "Parent": "Fonts", "Left": 70, "Top": 0,
         "Width": 60, "Height": 13, "AutoSize": false, "Caption": "gpqy", "ParentFont": false,
         "Font": {"Name": "MS Sans Serif", "Size": 8, "Color": "clBlue", "Style": []}},
        {"Class": "TLabel", "Name": "Title", "Parent": "Fonts", "Left": 0, "Top": 30,
         "Width": 100, "Height": 16, "AutoSize": false, "Caption": "Title", "ParentFont": false,
         "Font": {"Name": "MS Sans Serif", "Size": 10, "Color": "clBlack", "Style": []}}
    ]})";

// The lowest row of the picture of `label` that holds ink (anything not white), or -1.
int LowestInkRow(vcl::TLabel& label) {
    const QImage image = label.grab().toImage();
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                return y;
    }
    return -1;
}

} // namespace

class WindowFontTest : public QObject {
    Q_OBJECT

    TestApplication& app = TestApplication::Instance();

private Q_SLOTS:
    void labelsOfTheWindowFont_showTheirDescendersWhole_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("parent font") << u"Inherited"_s;
        QTest::newRow("own font of the window font's size") << u"Blue"_s;
    }
    void labelsOfTheWindowFont_showTheirDescendersWhole() {
        QFETCH(QString, label);
        FontForm form(app);
        vcl::readLayout(form, kLayout, vcl::controlClasses());
        auto* shown = form.findChild<vcl::TLabel*>(label);
        QVERIFY(shown != nullptr);
        const QFontMetrics metrics(shown->font());
        QVERIFY2(metrics.height() <= 13, qPrintable(QString::number(metrics.height())));
        QVERIFY(metrics.height() >= 12);
        QVERIFY(metrics.descent() >= 2);
        QFont larger = shown->font();
        larger.setPixelSize(larger.pixelSize() + 1);
        QVERIFY(QFontMetrics(larger).height() > 13);

        // Ink reaches below the baseline, and ends where it ends in a label with room to spare.
        const int lowest = LowestInkRow(*shown);
        const qreal ratio = shown->devicePixelRatioF();
        QVERIFY2(lowest > metrics.ascent() * ratio, qPrintable(QString::number(lowest)));
        shown->resize(shown->width(), 40);
        QCOMPARE(LowestInkRow(*shown), lowest);
    }

    // MS Sans Serif, which the system lacks, is asked for by the substitute that draws it: the
    // face is the one Qt's own substitution gives the name.
    void aFaceTheSystemLacks_drawsInTheFaceItsSubstitutionGives() {
        FontForm form(app);
        vcl::readLayout(form, kLayout, vcl::controlClasses());
        QFont substituted(u"MS Sans Serif"_s);
        substituted.setPixelSize(form.font().pixelSize());
        QCOMPARE(QFontInfo(form.font()).family(), QFontInfo(substituted).family());
        QCOMPARE(QFontInfo(form.font()).styleName(), QFontInfo(substituted).styleName());
    }

    void aLabelsOwnFontOfAnotherSize_keepsItsCharacterHeight() {
        FontForm form(app);
        vcl::readLayout(form, kLayout, vcl::controlClasses());
        auto* title = form.findChild<vcl::TLabel*>(u"Title"_s);
        QVERIFY(title != nullptr);
        // 10 points at 96 pixels per inch.
        QCOMPARE(title->font().pixelSize(), 13);
    }
};

OSTREVEL_SHELL_TEST_MAIN(WindowFontTest)
#include "windowfont_test.moc"
