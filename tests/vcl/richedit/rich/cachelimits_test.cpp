// The viewer's caches past their limits: what a caller holds stays whole and draws as before,
// what is in use stays kept, and what is let go comes back the same when asked for again.
#include "monospacedformat.h"
#include "vcl/richedit/plain/glyphatlas.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/paragraphgeometry.h"
#include "vcl/richedit/rich/paragraphstore.h"
#include "vcl/richedit/rich/recentcache.h"
#include "vcl/richedit/rich/richlayout.h"
#include "vcl/richedit/rich/richparagraphs.h"
#include "vcl/richedit/rich/runformats.h"

#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <memory>

namespace {

constexpr int kPixelSize = 13;
// Paragraphs beyond the geometries kept, each with a piece at least, so beyond the piece
// layouts kept too.
constexpr int kParagraphs = static_cast<int>(vcl::RichLayout::kKeptGeometries) + 64;
static_assert(kParagraphs > static_cast<int>(vcl::PieceLayouts::kKeptLayouts));

// A document of short paragraphs, each of a plain, a bold and a plain run, laid out.
struct Document {
    vcl::RunFormats formats;
    vcl::RichParagraphs paragraphs;
    vcl::RichLayout layout{paragraphs, formats};

    // The last paragraph goes on in what is appended next, where `lastContinues`.
    explicit Document(bool lastContinues = false) {
        std::vector<ostrevel::Paragraph> list;
        for (int i = 0; i < kParagraphs; ++i) {
            ostrevel::Paragraph paragraph;
            for (int r = 0; r < 3; ++r) {
                ostrevel::TextRun run;
                run.text = QStringLiteral("paragraph %1 run %2 ").arg(i).arg(r).toStdString();
                run.format.bold = r == 1;
                paragraph.runs.push_back(std::move(run));
            }
            list.push_back(std::move(paragraph));
        }
        list.back().continues = lastContinues;
        const vcl::ViewFormat format = richedittesting::monospacedFormat(kPixelSize);
        formats.setFormat(format);
        paragraphs.append(std::move(list), formats);
        layout.setFormat(format, vcl::PlainView::cellOf(format.font));
    }

    // A line's geometry with every piece of its rows measured, as a frame showing it leaves it.
    std::shared_ptr<vcl::ParagraphGeometry> shown(qint64 line) {
        std::shared_ptr<vcl::ParagraphGeometry> geometry = layout.geometry(line);
        for (vcl::Row& row : geometry->rows)
            layout.measureRange(line, *geometry, row, 0, vcl::kUnwrappedWidth);
        return geometry;
    }
    std::shared_ptr<const QTextLayout> firstPiece(qint64 line,
                                                  const vcl::ParagraphGeometry& geometry) {
        const vcl::Row& row = geometry.rows.front();
        return layout.pieceLayout(line, geometry, row, row.firstPiece);
    }
};

// Where a geometry's rows and pieces are and how large.
QList<qreal> sizesOf(const vcl::ParagraphGeometry& geometry) {
    QList<qreal> sizes{geometry.height};
    for (const vcl::Row& row : geometry.rows)
        sizes << row.y << row.ascent << row.descent << row.width();
    for (const vcl::Piece& piece : geometry.pieces)
        sizes << piece.start << piece.end << piece.width;
    return sizes;
}

QImage drawn(const QTextLayout& layout) {
    QImage image(400, 2 * kPixelSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    layout.draw(&painter, QPointF(0, 0));
    return image;
}

// A cell's pixels, row by row.
QList<std::uint32_t> pixelsOf(const vcl::GlyphAtlas& atlas, int glyph, QSize cell) {
    QList<std::uint32_t> pixels;
    const std::uint32_t* top = atlas.glyphTop(glyph);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            pixels << top[y * atlas.stride() + x];
    return pixels;
}

} // namespace

class CacheLimitsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recentCache_keepsWhatIsInUseAndWhatIsHeld();
    void richLayout_pastItsLimits_keepsWhatIsHeldAndWhatIsInView();
    void grownParagraph_whoseGeometryWent_isLaidOutWithWhatItGained();
    void charFormats_pastTheirLimit_areTheFormatsOfAFreshStart();
    void glyphAtlases_pastThoseKept_drawAsBefore();
};

void CacheLimitsTest::recentCache_keepsWhatIsInUseAndWhatIsHeld() {
    constexpr std::size_t kLimit = 8;
    vcl::RecentCache<int, const int> cache(kLimit);
    cache.insert(0, std::make_shared<const int>(0));
    const std::shared_ptr<const int> held = cache.find(0);
    cache.insert(1, std::make_shared<const int>(1));
    const std::shared_ptr<const int> inUse = cache.find(1);
    for (int key = 2; key < 10 * static_cast<int>(kLimit); ++key) {
        cache.insert(key, std::make_shared<const int>(key));
        QVERIFY(cache.size() <= kLimit);
        // Asked for again at every turn, as the lines in view are at every frame.
        QCOMPARE(cache.find(1), inUse);
    }
    QVERIFY(!cache.contains(0));
    QCOMPARE(*held, 0);
    QVERIFY(cache.contains(10 * static_cast<int>(kLimit) - 1));
}

void CacheLimitsTest::richLayout_pastItsLimits_keepsWhatIsHeldAndWhatIsInView() {
    Document document;
    // Line 0 is held and never asked for again; line 1 stays in view.
    const std::shared_ptr<vcl::ParagraphGeometry> held = document.shown(0);
    const QList<qreal> heldSizes = sizesOf(*held);
    const std::shared_ptr<const QTextLayout> heldLayout = document.firstPiece(0, *held);
    const QImage heldDrawing = drawn(*heldLayout);
    const std::shared_ptr<vcl::ParagraphGeometry> inView = document.shown(1);
    const std::shared_ptr<const QTextLayout> inViewLayout = document.firstPiece(1, *inView);
    for (qint64 line = 2; line < kParagraphs; ++line) {
        document.shown(line);
        QCOMPARE(document.shown(1), inView);
        QCOMPARE(document.firstPiece(1, *inView), inViewLayout);
    }

    // What was let go while held is still whole, and what is made again is the same.
    QCOMPARE(sizesOf(*held), heldSizes);
    QCOMPARE(drawn(*heldLayout), heldDrawing);
    const std::shared_ptr<vcl::ParagraphGeometry> again = document.shown(0);
    QVERIFY(again != held);
    QCOMPARE(sizesOf(*again), heldSizes);
    const std::shared_ptr<const QTextLayout> layoutAgain = document.firstPiece(0, *again);
    QVERIFY(layoutAgain != heldLayout);
    QCOMPARE(drawn(*layoutAgain), heldDrawing);
}

void CacheLimitsTest::grownParagraph_whoseGeometryWent_isLaidOutWithWhatItGained() {
    Document document(true);
    constexpr qint64 kLast = kParagraphs - 1;
    // The last paragraph's geometry goes while its last piece's layout stays in use.
    const std::shared_ptr<vcl::ParagraphGeometry> held = document.shown(kLast);
    const vcl::Row& heldRow = held->rows.back();
    const auto lastPiece = [&](const vcl::ParagraphGeometry& geometry) {
        const vcl::Row& row = geometry.rows.back();
        return document.layout.pieceLayout(kLast, geometry, row, row.endPiece - 1);
    };
    const QString before = lastPiece(*held)->text();
    for (qint64 line = 0; line < kLast; ++line) {
        document.layout.geometry(line);
        document.layout.pieceLayout(kLast, *held, heldRow, heldRow.endPiece - 1);
    }
    ostrevel::Paragraph rest;
    ostrevel::TextRun run;
    run.text = "and more";
    rest.runs.push_back(std::move(run));
    std::vector<ostrevel::Paragraph> list;
    list.push_back(std::move(rest));
    document.paragraphs.append(std::move(list), document.formats);
    document.layout.grow(kLast, true);

    const std::shared_ptr<vcl::ParagraphGeometry> grown = document.shown(kLast);
    QVERIFY(grown != held);
    const vcl::Piece& piece = grown->piece(grown->rows.back().endPiece - 1);
    const QString text =
        document.paragraphs.at(kLast).text.mid(piece.start, piece.end - piece.start).toString();
    QCOMPARE(lastPiece(*grown)->text(), text);
    QVERIFY(text.startsWith(before) && text.size() > before.size());
}

void CacheLimitsTest::charFormats_pastTheirLimit_areTheFormatsOfAFreshStart() {
    const vcl::ViewFormat format = richedittesting::monospacedFormat(kPixelSize);
    ostrevel::CharFormat bold;
    bold.bold = true;
    vcl::RunFormats formats;
    formats.setFormat(format);
    const int font = formats.intern(ostrevel::CharFormat(bold));
    constexpr std::uint32_t kInk = 0x3366CC;
    const QTextCharFormat held = formats.charFormat(font, kInk, vcl::kNoColor);
    // A colour of its own for each run, past the formats kept.
    for (std::uint32_t colour = 0; colour <= vcl::RunFormats::kKeptCharFormats; ++colour)
        formats.charFormat(font, colour, vcl::kNoColor);

    vcl::RunFormats fresh;
    fresh.setFormat(format);
    const QTextCharFormat expected =
        fresh.charFormat(fresh.intern(ostrevel::CharFormat(bold)), kInk, vcl::kNoColor);
    QCOMPARE(held, expected);
    QCOMPARE(formats.charFormat(font, kInk, vcl::kNoColor), expected);
}

void CacheLimitsTest::glyphAtlases_pastThoseKept_drawAsBefore() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(kPixelSize);
    const QSize cell = vcl::PlainView::cellOf(font);
    const int ascent = vcl::PlainView::baselineOf(font, cell.height());
    const auto atlasesIn = [&](QColor text) {
        return vcl::glyphAtlases(font, cell, ascent, text, Qt::black, Qt::blue, Qt::white);
    };
    const std::shared_ptr<const vcl::GlyphAtlases> held = atlasesIn(Qt::white);
    // A letter, drawn by the font, and a shade, drawn by the atlas.
    const int letter = held->normal().glyphIndex('A', false, false);
    const int shade = held->normal().glyphIndex(0xB1, true, false);
    const QList<std::uint32_t> letterPixels = pixelsOf(held->normal(), letter, cell);
    const QList<std::uint32_t> shadePixels = pixelsOf(held->normal(), shade, cell);
    const QList<std::uint32_t> selectedPixels = pixelsOf(held->selected(), letter, cell);
    for (int grey = 0; grey <= static_cast<int>(vcl::kKeptAtlases); ++grey)
        atlasesIn(QColor(grey, grey, grey));

    QCOMPARE(pixelsOf(held->normal(), letter, cell), letterPixels);
    QCOMPARE(pixelsOf(held->normal(), shade, cell), shadePixels);
    QCOMPARE(pixelsOf(held->selected(), letter, cell), selectedPixels);
    const std::shared_ptr<const vcl::GlyphAtlases> again = atlasesIn(Qt::white);
    QVERIFY(again != held);
    QCOMPARE(pixelsOf(again->normal(), letter, cell), letterPixels);
    QCOMPARE(pixelsOf(again->selected(), letter, cell), selectedPixels);
}

QTEST_MAIN(CacheLimitsTest)
#include "cachelimits_test.moc"
