/*
 * Builds the top of a window, a cool bar with one band that carries a tool bar and three buttons,
 * and checks its frame, sizes, background and settings. Most tests share this arrangement through
 * a fixture that sets it up and shows it; they then wait for exposure before reading geometry or
 * pixels. The background is a picture whose colours encode their own position, so one pixel tells
 * which part of which row and column was drawn there. Places inside the bar are counted from its
 * frame, so the frame's width is added whenever a grabbed image is read. Other tests use bare
 * controls to check which setting values are taken and which are refused.
 */
#include "grab.h"
#include "testpictures.h"
#include "vcl/controls/tcoolband.h"
#include "vcl/controls/tcoolbar.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/controls/ttoolbar.h"
#include "vcl/failures/exception.h"

#include <QtTest>

using vcl::TCoolBar;
using vcl::TSpeedButton;
using vcl::TToolBar;
using namespace testsupport;

namespace {

// The layout's figures: a 659-pixel window, a 39-pixel bar with a 2-pixel frame, one 35-pixel
// band whose tool bar starts 12 pixels in, and a 128 x 60 background picture.
constexpr int kWindowWidth = 659;
constexpr int kBarHeight = 39;
constexpr int kFrame = 2;
constexpr int kBandHeight = 35;
constexpr int kPictureWidth = 128;
constexpr int kPictureHeight = 60;

// The colour the position picture has at a place inside the bar's frame.
QColor textureAt(int innerX, int innerY) {
    // Red holds the column and green the row within a tile, with blue fixed. Both tile sides are
    // below 256, so each value fits its channel. Place (140, 5) is column 12 of the second tile,
    // giving (12, 5, 77).
    return QColor(qRgb(innerX % kPictureWidth, innerY % kPictureHeight, 77));
}

// Sets a layout setting the way the layout reader does, through the property system.
void set(QObject* object, const char* name, const QVariant& value) {
    // setProperty() returns false for a name that isn't a declared property, so a misspelt setting
    // fails here with its name as the message. The return on failure leaves only this helper, and
    // the calling test goes on.
    QVERIFY2(object->setProperty(name, value), name);
}

} // namespace

class CoolBarTest : public QObject {
    Q_OBJECT

private:
    // The viewer window's top: the cool bar with its band, the tool bar and three buttons.
    struct Fixture {
        // Must stay the first member: the bar is made as its child in the initializer list, and
        // the window deletes the whole tree in the end.
        QWidget window;
        TCoolBar* bar;
        TToolBar* toolBar = nullptr;
        QList<TSpeedButton*> buttons;

        // The positions are given in the order the buttons are made, which need not be their order
        // in the row.
        explicit Fixture(const QList<int>& buttonLefts = {0, 35, 70}, bool flat = true)
            : bar(new TCoolBar(&window)) {
            window.setPalette(testPalette());
            window.resize(kWindowWidth, 100);
            bar->setGeometry(0, 0, kWindowWidth, kBarHeight);
            set(bar, "AutoSize", true);
            set(bar, "EdgeBorders", QStringLiteral("ebLeft|ebTop|ebRight|ebBottom"));
            set(bar, "EdgeInner", QStringLiteral("esRaised"));
            set(bar, "EdgeOuter", QStringLiteral("esLowered"));
            // Stands in for the stone picture, so that tests can work out the expected colour of a
            // place by textureAt().
            bar->SetBitmapImage(positionPicture(kPictureWidth, kPictureHeight));
            set(bar, "Bands",
                QVariantList{QVariantMap{{QStringLiteral("Control"), QStringLiteral("ToolBar1")},
                                         {QStringLiteral("MinHeight"), 35.0},
                                         {QStringLiteral("Width"), 655.0},
                                         {QStringLiteral("ImageIndex"), -1.0},
                                         {QStringLiteral("Break"), true},
                                         {QStringLiteral("FixedSize"), false},
                                         {QStringLiteral("FixedBackground"), true},
                                         {QStringLiteral("ParentBitmap"), true},
                                         {QStringLiteral("ParentColor"), true},
                                         {QStringLiteral("Visible"), true}}});
            // The band above names its control before that control exists. The bar therefore has
            // to find the tool bar when it turns up, by the object name set on the next line.
            toolBar = new TToolBar(bar);
            toolBar->setObjectName(QStringLiteral("ToolBar1"));
            // 639 is what the 655-pixel band leaves after 12 pixels before the tool bar and 4
            // behind it.
            toolBar->setGeometry(12, 0, 639, 35);
            set(toolBar, "AutoSize", true);
            set(toolBar, "ButtonHeight", 35);
            set(toolBar, "Flat", flat);
            set(toolBar, "EdgeBorders", QString());
            set(toolBar, "EdgeInner", QStringLiteral("esNone"));
            set(toolBar, "EdgeOuter", QStringLiteral("esNone"));
            set(toolBar, "Color", QColor(Qt::magenta));
            set(toolBar, "ParentColor", false);
            // The tool bar's magenta, set above, must not be seen while it is flat. If it painted
            // itself, the texture tests would meet that colour in place of the picture.
            for (const int left : buttonLefts) {
                auto* button = new TSpeedButton(toolBar);
                button->setGeometry(left, 0, 35, 35);
                // A flat button paints no face of its own, so the bar's picture must show through
                // it.
                button->SetFlat(true);
                // Kept in the order made: with {70, 0, 35}, index 0 is the button placed last in
                // the row.
                buttons.append(button);
            }
            window.show();
        }
    };

private Q_SLOTS:
    void edgeBorders_fromLayoutData_data();
    void edgeBorders_fromLayoutData();
    void edgeStyles_fromLayoutNames();
    void height_isBandPlusFrame();
    void frame_etchedOnAllFourSides();
    void band_spansTheBarLessItsFrame_toolBarAfterHeader();
    void texture_data();
    void texture();
    void texture_staysPutWhenWidened();
    void texture_onlyUpper35RowsShow();
    void toolBar_placesButtonsByLeft();
    void toolBar_notFlatPaintsItsColour();
    void bands_unknownSettingThrows();
    void bands_readBack();
    void band_madeAsChild_carriesItsControl();
    void realPictures_oliveShowsTheStone();
};

void CoolBarTest::edgeBorders_fromLayoutData_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("sides");

    using vcl::TEdgeBorder;
    // The sides are flags joined into one number, so the test can compare them as an int.
    const int all = int(TEdgeBorder::ebLeft | TEdgeBorder::ebTop | TEdgeBorder::ebRight |
                        TEdgeBorder::ebBottom);
    const QVariantList allNames{QStringLiteral("ebLeft"), QStringLiteral("ebTop"),
                                QStringLiteral("ebRight"), QStringLiteral("ebBottom")};
    QTest::newRow("text, all four")
        << QVariant(QStringLiteral("ebLeft|ebTop|ebRight|ebBottom")) << true << all;
    // An empty text is a valid setting that means no edges, which is not the same as a value that
    // is refused.
    QTest::newRow("text, none") << QVariant(QString()) << true << 0;
    QTest::newRow("list, all four") << QVariant(allNames) << true << all;
    QTest::newRow("list, none") << QVariant(QVariantList()) << true << 0;
    // One bad name refuses the whole value. The good ebLeft before it isn't taken over either, and
    // the control keeps the top edge it started with.
    QTest::newRow("text, unknown side")
        << QVariant(QStringLiteral("ebLeft|ebMiddle")) << false << int(TEdgeBorder::ebTop);
    // A list entry has to be a name. The number 1 is refused and not read as a flag.
    QTest::newRow("list, not a name")
        << QVariant(QVariantList{1.0}) << false << int(TEdgeBorder::ebTop);
}

void CoolBarTest::edgeBorders_fromLayoutData() {
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(int, sides);
    // Both controls with edges start with the top edge only.
    TCoolBar bar;
    TToolBar toolBar;
    // The bar and the tool bar get the same value in turn, so that both are held to the same
    // reading of it.
    QCOMPARE(bar.setProperty("EdgeBorders", value), accepted);
    QCOMPARE(toolBar.setProperty("EdgeBorders", value), accepted);
    QCOMPARE(int(bar.EdgeBorders()), sides);
    QCOMPARE(int(toolBar.EdgeBorders()), sides);
}

void CoolBarTest::edgeStyles_fromLayoutNames() {
    TCoolBar bar;
    QVERIFY(bar.setProperty("EdgeInner", QStringLiteral("esNone")));
    QVERIFY(bar.setProperty("EdgeOuter", QStringLiteral("esRaised")));
    QCOMPARE(bar.EdgeInner(), vcl::TEdgeStyle::esNone);
    QCOMPARE(bar.EdgeOuter(), vcl::TEdgeStyle::esRaised);
    // No style has this name, so the setting must be refused and not fall back to another style.
    QVERIFY(!bar.setProperty("EdgeInner", QStringLiteral("esSunken")));
}

void CoolBarTest::height_isBandPlusFrame() {
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    // 35 + 2 * 2 = 39, the frame counting at top and bottom.
    QCOMPARE(fixture.bar->height(), kBandHeight + 2 * kFrame);
    QCOMPARE(fixture.toolBar->height(), kBandHeight);
    // AutoSize must win over a height given from outside: 80 goes back to 39.
    fixture.bar->resize(900, 80);
    QCOMPARE(fixture.bar->height(), kBarHeight);
}

void CoolBarTest::frame_etchedOnAllFourSides() {
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    const QImage image = grab(*fixture.bar, QStringLiteral("coolbar_positions"));
    // Column 300 is right of the buttons and far from the corners, where the sides of the frame
    // meet. Row 19 is likewise half way down.
    const int x = 300;
    const int y = kBarHeight / 2;
    const int right = kWindowWidth - 1;
    const int bottom = kBarHeight - 1;
    // Outer ring lowered, inner ring raised.
    QCOMPARE(image.pixelColor(x, 0), kShadow);
    QCOMPARE(image.pixelColor(x, 1), kHighlight);
    // A lowered ring is dark at top and left and light at bottom and right; a raised one is the
    // reverse. At the bottom the inner ring comes first, so row 37 is dark and row 38 light.
    QCOMPARE(image.pixelColor(x, bottom - 1), kShadow);
    QCOMPARE(image.pixelColor(x, bottom), kHighlight);
    QCOMPARE(image.pixelColor(0, y), kShadow);
    QCOMPARE(image.pixelColor(1, y), kHighlight);
    QCOMPARE(image.pixelColor(right - 1, y), kShadow);
    QCOMPARE(image.pixelColor(right, y), kHighlight);
}

void CoolBarTest::band_spansTheBarLessItsFrame_toolBarAfterHeader() {
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    // value() gives a null pointer for an empty list, so a missing band fails the check below and
    // doesn't crash the test.
    const vcl::TCoolBand* band = fixture.bar->BandList().value(0);
    QVERIFY(band);
    QCOMPARE(fixture.bar->BandControl(band), fixture.toolBar);
    // The width is 659 - 2 * 2 = 655, taken from the bar, and happens to equal the Width in the
    // settings.
    QCOMPARE(fixture.bar->BandRect(band), QRect(kFrame, kFrame, 655, kBandHeight));
    // In the bar's own coordinates the tool bar starts at 2 + 12 = 14 and ends after column 652.
    // The band's last column is 656, so 4 stay free.
    QCOMPARE(fixture.toolBar->geometry(), QRect(kFrame + 12, kFrame, 639, kBandHeight));
}

void CoolBarTest::texture_data() {
    QTest::addColumn<int>("innerX");
    QTest::addColumn<int>("innerY");
    // Behind the tool bar and its flat buttons as well as beside them.
    QTest::newRow("first tile, under a button") << 20 << 20;
    QTest::newRow("first tile, top row") << 100 << 0;
    // 128 % 128 is 0, so the first column of the picture returns here without a gap or an overlap.
    QTest::newRow("second tile starts at 128") << 128 << 10;
    QTest::newRow("second tile") << 140 << 5;
    // 600 is 4 * 128 + 88: column 88 of the fifth tile. Row 34 is the last of the 35.
    QTest::newRow("fifth tile, last band row") << 600 << 34;
    // The band is 655 wide, so 654 is its last column: 5 * 128 + 14, column 14 of the sixth tile.
    QTest::newRow("right end of the band") << 654 << 17;
}

void CoolBarTest::texture() {
    QFETCH(int, innerX);
    QFETCH(int, innerY);
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    // The grab includes the tool bar and buttons lying over the bar, so these pixels also show
    // that they let the picture through.
    const QImage image = fixture.bar->grab().toImage();
    QCOMPARE(image.pixelColor(kFrame + innerX, kFrame + innerY), textureAt(innerX, innerY));
}

void CoolBarTest::texture_staysPutWhenWidened() {
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.window.resize(1000, 100);
    // No layout ties the bar to the window, so each is widened by itself.
    fixture.bar->resize(1000, kBarHeight);
    const QImage image = grab(*fixture.bar, QStringLiteral("coolbar_widened"));
    // Tiles count from the left edge of the frame, so old places keep their colours and new ones
    // carry the pattern on. 995 is the last column inside the frame: 7 * 128 + 99, column 99 of a
    // tile.
    for (const int innerX : {20, 140, 700, 995})
        QCOMPARE(image.pixelColor(kFrame + innerX, kFrame + 7), textureAt(innerX, 7));
    // The band must grow with the bar, to 996 pixels, and not stay at the width it was set to.
    QCOMPARE(fixture.bar->BandRect(fixture.bar->BandList().value(0)).width(), 1000 - 2 * kFrame);
}

void CoolBarTest::texture_onlyUpper35RowsShow() {
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    // The picture has 60 rows but the band is only 35 high. Its row 34 lands on the bar's row 36,
    // and row 37 already belongs to the inner ring of the frame.
    const QImage image = fixture.bar->grab().toImage();
    QCOMPARE(image.pixelColor(kFrame + 50, kFrame + kBandHeight - 1),
             textureAt(50, kBandHeight - 1));
    // Below the band's last row comes the frame, not the picture's row 35.
    QCOMPARE(image.pixelColor(kFrame + 50, kFrame + kBandHeight), kShadow);
}

void CoolBarTest::toolBar_placesButtonsByLeft() {
    // Made in another order than their places: the order of Left counts.
    Fixture fixture({70, 0, 35});
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    // The list is in the order made, so the button asked to stand at 0 is index 1, the one at 35
    // is index 2 and the one at 70 is index 0.
    QCOMPARE(fixture.buttons[1]->geometry(), QRect(0, 0, 35, 35));
    QCOMPARE(fixture.buttons[2]->geometry(), QRect(35, 0, 35, 35));
    QCOMPARE(fixture.buttons[0]->geometry(), QRect(70, 0, 35, 35));
    // Moving one to the front puts it first and closes the row up.
    fixture.buttons[0]->move(-1, 0);
    // -1 sorts before the 0 of the button that was first. The tool bar then lays out the row anew
    // from 0, so -1 is used for the order and doesn't remain as a place.
    QCOMPARE(fixture.buttons[0]->x(), 0);
    QCOMPARE(fixture.buttons[1]->x(), 35);
    QCOMPARE(fixture.buttons[2]->x(), 70);
}

void CoolBarTest::toolBar_notFlatPaintsItsColour() {
    Fixture fixture({0, 35, 70}, false);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    const QImage image = fixture.bar->grab().toImage();
    // The buttons end at 105 within the tool bar, so this point shows the tool bar's own surface,
    // in magenta and not in the picture's colours.
    QCOMPARE(image.pixelColor(kFrame + 300, kFrame + 10), QColor(Qt::magenta));
}

void CoolBarTest::bands_unknownSettingThrows() {
    TCoolBar bar;
    // An unknown key, a known key with a value of the wrong kind, and an entry that is no map are
    // three separate mistakes, and each must throw. SetBands() is called directly here, not
    // through the property system.
    const QVariantList unknown{QVariantMap{{QStringLiteral("Colour"), QStringLiteral("red")}}};
    QVERIFY_THROWS_EXCEPTION(vcl::Exception, bar.SetBands(unknown));
    const QVariantList wrongKind{QVariantMap{{QStringLiteral("MinHeight"), QStringLiteral("x")}}};
    QVERIFY_THROWS_EXCEPTION(vcl::Exception, bar.SetBands(wrongKind));
    QVERIFY_THROWS_EXCEPTION(vcl::Exception, bar.SetBands(QVariantList{42}));
}

void CoolBarTest::bands_readBack() {
    Fixture fixture;
    const QVariantList bands = fixture.bar->property("Bands").toList();
    QCOMPARE(bands.size(), 1);
    const QVariantMap band = bands[0].toMap();
    QCOMPARE(band.value(QStringLiteral("Control")).toString(), QStringLiteral("ToolBar1"));
    // The number went in as 35.0, the way the fixture gives it. toInt() compares the value
    // whatever numeric type it is read back in.
    QCOMPARE(band.value(QStringLiteral("MinHeight")).toInt(), 35);
    QCOMPARE(band.value(QStringLiteral("ImageIndex")).toInt(), -1);
    // This setting was never given and reads back as an empty text.
    QCOMPARE(band.value(QStringLiteral("Text")).toString(), QString());
}

void CoolBarTest::band_madeAsChild_carriesItsControl() {
    QWidget window;
    auto* bar = new TCoolBar(&window);
    // The height of 10 is too small for the band, so the 32 checked below can only come from
    // AutoSize.
    bar->setGeometry(0, 0, 300, 10);
    set(bar, "AutoSize", true);
    // The band is made with the bar as its parent, without the Bands setting, and must enter the
    // bar's list by that alone.
    auto* band = new vcl::TCoolBand(bar);
    set(band, "MinHeight", 30);
    set(band, "Control", QStringLiteral("Strip"));
    // A plain widget, made after the band already names it: any child of the bar with the right
    // object name can be a band's control.
    auto* strip = new QWidget(bar);
    strip->setObjectName(QStringLiteral("Strip"));
    strip->resize(10, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->BandList(), QList<vcl::TCoolBand*>{band});
    // The default edges: the top one only, two pixels.
    QCOMPARE(bar->height(), 30 + 2);
    // The strip starts after 12 pixels and below the 2-pixel top edge, and 300 - 12 - 4 = 284 is
    // its width. Its own height of 20 is kept, neither stretched to the band's 30 nor centred in
    // it.
    QCOMPARE(strip->geometry(), QRect(12, 2, 300 - 12 - 4, 20));
    set(band, "Visible", false);
    // Hiding the band must hide its control too, and take the band's 30 pixels out of the height,
    // so that only the edge is left.
    QVERIFY(!strip->isVisible());
    QCOMPARE(bar->height(), 2);
}

void CoolBarTest::realPictures_oliveShowsTheStone() {
    Fixture fixture;
    const QString images = QStringLiteral(OSTREVEL_IMAGES);
    set(fixture.bar, "Bitmap", QString(images + QStringLiteral("/coolbar.xpm")));
    const QStringList glyphs{QStringLiteral("zoomin"), QStringLiteral("zoomout"),
                             QStringLiteral("copy")};
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        set(fixture.buttons[i], "Glyph",
            QString(images + u'/' + glyphs[i] + QStringLiteral(".xpm")));
        set(fixture.buttons[i], "NumGlyphs", 2);
    }
    // One button is disabled so that the grabbed picture shows this look beside the enabled ones.
    // The pixels compared below belong to the first button, which stays enabled.
    fixture.buttons[1]->SetEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    const QImage bar = grab(*fixture.bar, QStringLiteral("coolbar_real"));

    const QImage stone = QImage(images + QStringLiteral("/coolbar.xpm"));
    const QImage glyph = QImage(images + QStringLiteral("/zoomin.xpm"));
    // The glyph's bottom left pixel gives the colour that counts as transparent. It is read from
    // the file, not written here as a number.
    const QRgb olive = glyph.pixel(0, glyph.height() - 1);
    // A 16-pixel glyph centred in 35 pixels leaves 9.5 before it, taken as 10. mapTo() then adds
    // the places of the button and the tool bar, giving (24, 12) in the bar.
    const QPoint buttonAt = fixture.buttons[0]->mapTo(fixture.bar, QPoint(10, 10));
    int olivePixels = 0;
    // The image holds two glyphs side by side, and only the first, 16 columns wide, is compared.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (glyph.pixel(x, y) != olive)
                continue;
            ++olivePixels;
            const QPoint at = buttonAt + QPoint(x, y);
            // Taking the frame off gives the place in the stone picture. At most this is column 37
            // and row 25, still inside the first tile, so nothing has to wrap round.
            QCOMPARE(bar.pixel(at), stone.pixel(at.x() - kFrame, at.y() - kFrame));
        }
    }
    // If no pixel had the olive colour, the loop would compare nothing and the test would pass
    // without proof.
    QVERIFY(olivePixels > 0);
}

// Creates the QApplication first, then runs each slot, with its rows where it has a _data partner.
QTEST_MAIN(CoolBarTest)
#include "coolbar_test.moc"
