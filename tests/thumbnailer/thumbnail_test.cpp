// A thumbnail is the viewer's own drawing of a document's top, scaled: the same cells, pixel for
// pixel, in every encoding the viewer reads; the cells a person knows a document by; nothing for
// a top that shows only the page.
#include "core/bytesource.h"
#include "documenttop.h"
#include "thumbnail.h"
#include "topcells.h"
#include "vcl/richedit/faces/viewformat.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/trichedit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <string>

using thumbnailer::TopCells;

// Lets QVariant carry the type, which addColumn() and QFETCH need. It must stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(TopCells)

namespace {

// The viewer's cell at its small text size in DejaVu Sans Mono, which the test machines have
// and no "Terminal" font: the shapes below are counted in it.
const QSize kCell(8, 13);

QString source(const char* path) {
    return QStringLiteral(OSTREVEL_SOURCE "/") + QLatin1String(path);
}

std::string readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Takes the bytes through readTop() and thumbnailOf() in one go. A top with nothing to show comes
// out as a null image, which callers test with isNull().
QImage thumbnailOfBytes(const std::string& bytes, int size) {
    const thumbnailer::DocumentTop top =
        thumbnailer::readTop(std::make_unique<ostrevel::MemorySource>(bytes));
    return thumbnailer::thumbnailOf(top.plain, size);
}

// Pictures to look at.
void savePicture(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(OSTREVEL_PICTURES));
    image.save(QStringLiteral(OSTREVEL_PICTURES "/") + name + QStringLiteral(".png"));
}

// The last line gets a line end too, so a document made here closes with an empty line: lines(3,
// "x") holds three lines of text and an empty fourth.
std::string lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, so the two names must match up
// to that ending.
class ThumbnailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void equalsTheViewersDrawingScaled_data();
    void equalsTheViewersDrawingScaled();
    void sameArtInEveryEncodingGivesOneThumbnail_data();
    void sameArtInEveryEncodingGivesOneThumbnail();
    void showsTheCellsADocumentIsKnownBy_data();
    void showsTheCellsADocumentIsKnownBy();
    void largeSizesAreDrawnDenser_data();
    void largeSizesAreDrawnDenser();
    void aTopOfOnlyThePageHasNone_data();
    void aTopOfOnlyThePageHasNone();
};

void ThumbnailTest::equalsTheViewersDrawingScaled_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("cells");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QSize>("thumbnail");
    const QString sample = source("samples/ostrevel.nfo");
    const QString twin = source("tests/fixtures/unicode/twin-utf8.nfo");
    // 76 columns of 40 rows, its last line end's empty line left out: 608 by 520 pixels.
    QTest::newRow("sample, normal") << sample << 128 << QSize(76, 40) << 1 << QSize(128, 109);
    // The width is brought to the size and the height follows, its fraction dropped: 520 * 256 /
    // 608 is 218.9, giving 218.
    QTest::newRow("sample, large") << sample << 256 << QSize(76, 40) << 1 << QSize(256, 218);
    // 608 pixels fall short of 1024, so the cells are drawn at ratio 2. They are 27 pixels high
    // there, not 26: 1216 by 1080 pixels become 1024 by 909.
    QTest::newRow("sample, xx-large") << sample << 1024 << QSize(76, 40) << 2 << QSize(1024, 909);
    // 17 columns of 9 rows: 136 by 117 pixels, 272 by 243 at ratio 2.
    QTest::newRow("twin, normal") << twin << 128 << QSize(17, 9) << 1 << QSize(128, 110);
    // 136 pixels don't reach 256 but 272 do, hence ratio 2; 243 * 256 / 272 is 228.7, giving 228.
    QTest::newRow("twin, large") << twin << 256 << QSize(17, 9) << 2 << QSize(256, 228);
    QTest::newRow("twin in UTF-16") << source("tests/fixtures/unicode/twin-utf16le.nfo") << 256
                                    << QSize(17, 9) << 2 << QSize(256, 228);
    // Japanese text, wide characters from the font's fallbacks.
    QTest::newRow("wide characters")
        << source("tests/fixtures/unicode/movie.nfo") << 256 << QSize(64, 6) << 1 << QSize(256, 39);
    // Smaller than the size asked for at the densest ratio: as it is.
    QTest::newRow("blocks, larger than drawn") << source("tests/fixtures/art/blocks.nfo") << 1024
                                               << QSize(8, 8) << 4 << QSize(8 * 32, 8 * 53);
}

void ThumbnailTest::equalsTheViewersDrawingScaled() {
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(QSize, cells);
    QFETCH(int, ratio);
    QFETCH(QSize, thumbnail);
    const QImage made = thumbnailOfBytes(readFile(file), size);
    const QString name = QStringLiteral("%1-%2").arg(QFileInfo(file).baseName()).arg(size);
    savePicture(made, name);
    // Checked against fixed numbers first, because the expected picture below goes through the
    // program's own scaledToFit() and could not show a wrong size by itself.
    QCOMPARE(made.size(), thumbnail);

    // Shown, so that the viewport takes the size given: every cell of the top is in view.
    vcl::TRichEdit viewer;
    viewer.resize(1400, 1000);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.LoadFromFile(QFile::encodeName(file) + ' ');
    // The drawing is taken right after this, so the document must have been read to its end by
    // now.
    QVERIFY(!viewer.Reading());
    const QSize cell = viewer.CellSizeAt(ratio);
    // The viewer draws its whole viewport. Only the top left block of cells is cut out, in the
    // denser picture's own pixels: 17 by 9 cells at ratio 2 are 272 by 243.
    QImage drawn = viewer.RenderImage(ratio).copy(0, 0, cells.width() * cell.width(),
                                                  cells.height() * cell.height());
    // The copy carries the drawing's device pixel ratio over. At 1, one image pixel counts as one
    // pixel in the scaling that follows.
    drawn.setDevicePixelRatio(1);
    const QImage expected = thumbnailer::scaledToFit(drawn, size);
    savePicture(expected, name + QStringLiteral("-viewer"));
    QCOMPARE(made, expected);
}

void ThumbnailTest::sameArtInEveryEncodingGivesOneThumbnail_data() {
    QTest::addColumn<QString>("twin");
    for (const char* name : {"twin-utf8", "twin-utf8-mark", "twin-utf16le", "twin-utf16be",
                             "twin-utf32le", "twin-utf32be", "twin-saved-twice"})
        QTest::newRow(name) << source("tests/fixtures/unicode/") + QLatin1String(name) +
                                   QStringLiteral(".nfo");
}

void ThumbnailTest::sameArtInEveryEncodingGivesOneThumbnail() {
    QFETCH(QString, twin);
    const QImage cp437 =
        thumbnailOfBytes(readFile(source("tests/fixtures/unicode/twin-cp437.nfo")), 128);
    // Two null images are equal, so without this check the comparison would pass when neither file
    // gave a thumbnail.
    QVERIFY(!cp437.isNull());
    QCOMPARE(thumbnailOfBytes(readFile(twin), 128), cp437);
}

void ThumbnailTest::showsTheCellsADocumentIsKnownBy_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<TopCells>("cells");
    const std::string art80(80, '\xDB');
    // The longest line sets the columns: 2 and 3 characters give 3.
    QTest::newRow("short and narrow") << std::string("ab\r\ncde") << TopCells{3, 2};
    // The text ends in a line end, so a fourth, empty line follows the three and must not count.
    QTest::newRow("empty lines at the end left out") << lines(3, "x") << TopCells{1, 3};
    QTest::newRow("empty lines inside kept") << std::string("x\r\n\r\n\r\ny") << TopCells{1, 4};
    // The lines are 200 characters long, but the width stops at 80 columns.
    QTest::newRow("wide: 80 columns") << lines(10, std::string(200, 'w')) << TopCells{80, 10};
    // 80 columns are 640 pixels wide: 49 rows of 13 fit in that.
    QTest::newRow("tall: as high as wide") << lines(300, art80) << TopCells{80, 49};
    // Ten columns are 80 pixels wide, in which only 6 rows of 13 would fit. The 25 rows are the
    // least height a long document gets.
    QTest::newRow("narrow and tall: a screen's 25 rows")
        << lines(300, "0123456789") << TopCells{10, 25};
    QTest::newRow("a wide line below the rows shown widens nothing")
        << lines(60, "0123456789") + art80 << TopCells{10, 25};
    // The tab fills columns 0 to 7 and the letter takes the ninth.
    QTest::newRow("tabs to the next stop") << std::string("\tx") << TopCells{9, 1};
    // Two characters of three UTF-8 bytes each: neither the 6 bytes nor the 2 characters are the
    // width, but 4 cells.
    QTest::newRow("wide characters, two cells each")
        << std::string("\xE6\x97\xA5\xE6\x9C\xAC") << TopCells{4, 1};
    QTest::newRow("nothing") << std::string() << TopCells{};
    QTest::newRow("only line ends") << lines(5, "") << TopCells{};
}

void ThumbnailTest::showsTheCellsADocumentIsKnownBy() {
    QFETCH(std::string, text);
    QFETCH(TopCells, cells);
    const thumbnailer::DocumentTop top =
        thumbnailer::readTop(std::make_unique<ostrevel::MemorySource>(text));
    vcl::PlainView view(top.plain);
    view.setFormat(thumbnailer::viewerFormat(1));
    // The rows in the table are worked out for cells of 8 by 13. Another font fails here, with a
    // clear cause, before the counts are compared.
    QCOMPARE(view.cellSize(), kCell);
    QCOMPARE(thumbnailer::topCellsOf(view), cells);
}

// The ratio stays at 1 as long as the picture's longer side reaches the size asked for, and grows
// when it falls short.
void ThumbnailTest::largeSizesAreDrawnDenser_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("ratio");
    QTest::newRow("covers the size at 1") << QSize(608, 520) << 256 << 1;
    QTest::newRow("far smaller than drawn") << QSize(608, 520) << 16 << 1;
    QTest::newRow("exactly the size") << QSize(608, 520) << 608 << 1;
    // One pixel more than the 608 drawn is enough to need ratio 2.
    QTest::newRow("just past it") << QSize(608, 520) << 609 << 2;
    QTest::newRow("xx-large") << QSize(608, 520) << 1024 << 2;
    // The longer side decides, here the height: 325 is short of 512 and 650 covers it. Going by
    // the width, even 80 * 4 = 320 would be too little.
    QTest::newRow("tall") << QSize(80, 325) << 512 << 2;
    // Even at ratio 4 the longer side is only 13 * 4 = 52 pixels, but the ratio goes no higher.
    QTest::newRow("at most the densest screens'") << QSize(8, 13) << 1024 << 4;
}

void ThumbnailTest::largeSizesAreDrawnDenser() {
    QFETCH(QSize, picture);
    QFETCH(int, size);
    QFETCH(int, ratio);
    QCOMPARE(thumbnailer::ratioFor(picture, size), ratio);
}

void ThumbnailTest::aTopOfOnlyThePageHasNone_data() {
    QTest::addColumn<std::string>("text");
    QTest::newRow("empty") << std::string();
    QTest::newRow("line ends") << lines(4, "");
    // These lines do take up cells, yet nothing in them leaves a mark on the page.
    QTest::newRow("blanks and tabs") << lines(4, "   \t  ");
    QTest::newRow("zero bytes, as a sparse file holds") << std::string(100000, '\0');
    QTest::newRow("art below the rows shown") << lines(60, " ") + "\xDB\xDB";
}

void ThumbnailTest::aTopOfOnlyThePageHasNone() {
    QFETCH(std::string, text);
    QVERIFY(thumbnailOfBytes(text, 256).isNull());
}

// Makes the QApplication that the viewer widget and its fonts need, then runs the slots. The moc
// file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ThumbnailTest)
#include "thumbnail_test.moc"
