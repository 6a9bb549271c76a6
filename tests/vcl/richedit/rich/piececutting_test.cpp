// Paragraphs cut into rows at their line breaks and rows into pieces Qt lays out cheaply.
#include "monospacedformat.h"
#include "vcl/richedit/plain/plainview.h"
#include "vcl/richedit/rich/piececutting.h"
#include "vcl/richedit/rich/richlayout.h"
#include "vcl/richedit/rich/richparagraphs.h"
#include "vcl/richedit/rich/runformats.h"

#include <QTest>

using vcl::ParagraphGeometry;

namespace {

// It is also the height of a row in the view's own text size:
// emptyRows_areAsHighAsTheTextAtTheirBreak expects ascent and descent to add up to it.
constexpr int kPixelSize = 13;

vcl::ViewFormat viewFormat() {
    return richedittesting::monospacedFormat(kPixelSize);
}

constexpr vcl::PieceEstimates kEstimates{0.8, 0.2, kPixelSize, 8};

// A paragraph of runs, each in the default format but for its size in half points (0: unset).
struct Cut {
    vcl::RunFormats formats;
    vcl::RichParagraphs paragraphs;
    ParagraphGeometry geometry;

    // The sizes may be fewer than the runs. A run past their end, or with size 0, keeps the
    // default, so {0, 48} leaves the first run as it is and sets the second in 24-point text.
    Cut(const QStringList& runs, const QList<int>& sizes = {}) {
        formats.setFormat(viewFormat());
        ostrevel::Paragraph paragraph;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            ostrevel::TextRun run;
            run.text = runs[i].toStdString();
            if (i < sizes.size() && sizes[i] > 0)
                run.format.sizeHalfPoints = sizes[i];
            paragraph.runs.push_back(std::move(run));
        }
        std::vector<ostrevel::Paragraph> list;
        list.push_back(std::move(paragraph));
        paragraphs.append(std::move(list), formats);
        geometry = vcl::cutIntoPieces(paragraphs.at(0), formats, kEstimates);
    }
};

QString repeated(QChar c, int count) {
    return QString(count, c);
}

// Runs of the given texts, bold by turns, the first as the paragraph's run `first` would be.
ostrevel::Paragraph paragraphOf(const QStringList& runs, qsizetype first, bool continues) {
    ostrevel::Paragraph paragraph;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        ostrevel::TextRun run;
        run.text = runs[i].toStdString();
        // Neighbouring runs differ in weight, and `first` carries the turn on from one part to the
        // next. After 70 runs, run 69 is bold: a rest that begins as run 69 is bold too and goes
        // on in it, while one that begins as run 70 is plain and starts a run of its own.
        run.format.bold = (first + i) % 2 == 1;
        paragraph.runs.push_back(std::move(run));
    }
    paragraph.continues = continues;
    return paragraph;
}

std::vector<ostrevel::Paragraph> listOf(ostrevel::Paragraph paragraph) {
    // Pushed rather than given in braces, as a braced list would copy the paragraph.
    std::vector<ostrevel::Paragraph> list;
    list.push_back(std::move(paragraph));
    return list;
}

// Rows and pieces by where they start and end.
QList<int> boundsOf(const ParagraphGeometry& g) {
    QList<int> bounds;
    for (const vcl::Row& row : g.rows) {
        // The -1 can be no position, so it keeps a row's bounds apart from those of the pieces
        // before it. "ab", a line break and "cd" give -1 0 2 0 2 -1 3 5 3 5. Widths and estimates
        // are left out, so geometries made with different estimates can be compared.
        bounds << -1 << row.start << row.end;
        for (int i = row.firstPiece; i < row.endPiece; ++i)
            bounds << g.piece(i).start << g.piece(i).end;
    }
    return bounds;
}

// Everything a geometry says of where its rows and pieces are and how large.
QString sizesOf(const ParagraphGeometry& g) {
    QString sizes;
    for (const vcl::Row& row : g.rows) {
        sizes += QStringLiteral("row %1-%2 measured %3 %4+%5 %6/%7 at %8 %9\n")
                     .arg(row.start)
                     .arg(row.end)
                     .arg(row.measured)
                     .arg(row.measuredWidth)
                     .arg(row.estimatedRest)
                     .arg(row.ascent)
                     .arg(row.descent)
                     .arg(row.y)
                     .arg(row.lead);
        for (int i = row.firstPiece; i < row.endPiece; ++i)
            sizes += QStringLiteral(" %1-%2 %3 %4")
                         .arg(g.piece(i).start)
                         .arg(g.piece(i).end)
                         .arg(g.piece(i).estimate)
                         .arg(g.piece(i).width);
        sizes += u'\n';
    }
    return sizes + QString::number(g.height);
}

// A long paragraph of runs in the view's size and in sizes of their own, with tabs, line
// breaks and an object, as the view holds it, laid out at a text size.
struct Laid {
    vcl::RunFormats formats;
    vcl::RichParagraphs paragraphs;
    // Built from the two members above, so it has to stay declared after them.
    vcl::RichLayout layout{paragraphs, formats};

    explicit Laid(int pixelSize) {
        ostrevel::Paragraph paragraph;
        const QString lineBreak = QString(QChar(ostrevel::kLineSeparator));
        for (int i = 0; i < 400; ++i) {
            ostrevel::TextRun run;
            QString text = QStringLiteral("words\tof run %1 ").arg(i).repeated(i % 7 + 1);
            // Runs 49, 99 and so on to 399 end in a break: eight breaks, the last at the very end
            // of the paragraph, which leaves an empty row after it.
            if (i % 50 == 49)
                text += lineBreak;
            if (i == 120)
                text += QChar(ostrevel::kObjectReplacement);
            run.text = text.toStdString();
            // Every third run has a size of its own, from 16 to 55 half points, so rows hold text
            // of mixed heights.
            if (i % 3 == 0)
                run.format.sizeHalfPoints = 16 + i % 40;
            paragraph.runs.push_back(std::move(run));
        }
        // The paragraph is taken in at kPixelSize whatever size was asked for, and setSize
        // follows. A zoomed and a fresh Laid thus differ only in what was laid out before the
        // zoom.
        formats.setFormat(viewFormat());
        paragraphs.append(listOf(std::move(paragraph)), formats);
        setSize(pixelSize);
    }
    // Serves both as the first setup and as a zoom. The formats and the layout each take the
    // view's format, so both have to be told, or the fonts of the runs and the layout would be at
    // different sizes.
    void setSize(int pixelSize) {
        const vcl::ViewFormat format = richedittesting::monospacedFormat(pixelSize);
        formats.setFormat(format);
        layout.setFormat(format, vcl::PlainView::cellOf(format.font));
    }
};

} // namespace

// Qt Test calls the slot ending in _data first, then the slot of the same name once for each row
// it added. The two names have to change together.
class PieceCuttingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAndPieces_data();
    void rowsAndPieces();
    void emptyRows_areAsHighAsTheTextAtTheirBreak();
    void grownParagraph_isCutAsIfCutWhole_data();
    void grownParagraph_isCutAsIfCutWhole();
    void newTextSize_sizesAParagraphAsAFreshCutWould();
};

// Ends are counted in UTF-16 units from the start of the paragraph. A row ends before its line
// break, which belongs to no row and no piece.
void PieceCuttingTest::rowsAndPieces_data() {
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QList<int>>("rowEnds");
    QTest::addColumn<QList<int>>("pieceEnds");
    const QString a = QStringLiteral("a");
    const QString lineBreak = QString(QChar(ostrevel::kLineSeparator));
    QTest::newRow("one short run")
        << QStringList{QStringLiteral("hello")} << QList<int>{5} << QList<int>{5};
    QTest::newRow("more runs than a piece holds")
        << QStringList(65, a) << QList<int>{65} << QList<int>{64, 65};
    // The blank is at 1000, so the piece ends after it at 1001 and not at 1024, where the next
    // case, having no blank, is cut.
    QTest::newRow("a long run cut after a near blank")
        << QStringList{repeated(u'a', 1000) + u' ' + repeated(u'b', 100)} << QList<int>{1101}
        << QList<int>{1001, 1101};
    QTest::newRow("a long run with no blank near")
        << QStringList{repeated(u'a', 2000)} << QList<int>{2000} << QList<int>{1024, 2000};
    // The pair takes up 1023 and 1024, so a cut at 1024 would go through it; the piece ends one
    // unit earlier. The next case does the same for a letter and its accent.
    QTest::newRow("a surrogate pair stays whole")
        << QStringList{repeated(u'a', 1023) + QStringLiteral("\U0001F600") + a} << QList<int>{1026}
        << QList<int>{1023, 1026};
    QTest::newRow("a combining mark stays with its letter")
        << QStringList{repeated(u'a', 1023) + QStringLiteral("e\u0301") + a} << QList<int>{1026}
        << QList<int>{1023, 1026};
    QTest::newRow("a piece ends after so many tabs")
        << QStringList{repeated(u'\t', 40)} << QList<int>{40} << QList<int>{32, 40};
    QTest::newRow("line breaks end rows")
        << QStringList{QStringLiteral("ab") + lineBreak + QStringLiteral("cd")} << QList<int>{2, 5}
        << QList<int>{2, 5};
    // The breaks are at 2 and 3, so the middle row starts and ends at 3 and adds a row end but no
    // piece end.
    QTest::newRow("an empty row has no piece")
        << QStringList{QStringLiteral("ab") + lineBreak + lineBreak + QStringLiteral("cd")}
        << QList<int>{2, 3, 6} << QList<int>{2, 6};
    QTest::newRow("an empty paragraph is one empty row")
        << QStringList{} << QList<int>{0} << QList<int>{};
}

void PieceCuttingTest::rowsAndPieces() {
    QFETCH(QStringList, runs);
    QFETCH(QList<int>, rowEnds);
    QFETCH(QList<int>, pieceEnds);
    const Cut cut(runs);
    const ParagraphGeometry& g = cut.geometry;
    QList<int> rows;
    for (const vcl::Row& row : g.rows)
        rows.append(row.end);
    QCOMPARE(rows, rowEnds);
    QList<int> pieces;
    for (const vcl::Piece& piece : g.pieces)
        pieces.append(piece.end);
    QCOMPARE(pieces, pieceEnds);
    // Each row's pieces cover it end to end; nothing is laid out yet, only estimated.
    int rowStart = 0;
    for (const vcl::Row& row : g.rows) {
        QCOMPARE(row.start, rowStart);
        int at = row.start;
        qreal estimated = 0;
        for (int i = row.firstPiece; i < row.endPiece; ++i) {
            QCOMPARE(g.piece(i).start, at);
            QVERIFY(g.piece(i).end > at);
            // A width of -1 marks a piece not yet measured; until then its estimate counts towards
            // the row's estimatedRest.
            QCOMPARE(g.piece(i).width, -1.0);
            QVERIFY(g.piece(i).estimate > 0);
            at = g.piece(i).end;
            estimated += g.piece(i).estimate;
        }
        // In an empty row the loop does not run, so this asks that the row end where it starts,
        // and the sum below stays 0.
        QCOMPARE(at, row.end);
        QCOMPARE(row.measuredWidth, 0.0);
        QCOMPARE(row.estimatedRest, estimated);
        // One further on, past the line break between the rows.
        rowStart = row.end + 1;
    }
}

void PieceCuttingTest::emptyRows_areAsHighAsTheTextAtTheirBreak() {
    // Default-sized text, then two line breaks in 24-point text: both rows after it are empty.
    const QString lineBreak = QString(QChar(ostrevel::kLineSeparator));
    const Cut cut({QStringLiteral("ab"), lineBreak + lineBreak}, {0, 48});
    const ParagraphGeometry& g = cut.geometry;
    QCOMPARE(g.rows.size(), std::size_t{3});
    const qreal large = cut.formats.pixelSize(cut.paragraphs.at(0).runs[1].font);
    QVERIFY(large > kPixelSize);
    // The break that ends this row is in the large size, yet does not make the row higher.
    QCOMPARE(g.rows[0].ascent + g.rows[0].descent, qreal{kPixelSize});
    // The last row has no character at all, so its height can only come from the break before it.
    for (const std::size_t empty : {std::size_t{1}, std::size_t{2}}) {
        QCOMPARE(g.rows[empty].endPiece, g.rows[empty].firstPiece);
        QCOMPARE(g.rows[empty].ascent + g.rows[empty].descent, large);
    }
}

void PieceCuttingTest::grownParagraph_isCutAsIfCutWhole_data() {
    QTest::addColumn<QStringList>("front");
    QTest::addColumn<QStringList>("rest");
    QTest::addColumn<bool>("joins"); // the rest begins in the front's last run
    const QString lineBreak = QString(QChar(ostrevel::kLineSeparator));
    // The front's second piece holds 36 runs when the rest comes, and has to take in 28 more to
    // reach 64.
    QTest::newRow("runs go on past a piece's worth")
        << QStringList(100, QStringLiteral("ab")) << QStringList(100, QStringLiteral("cd"))
        << false;
    // The front ends in a piece from 1024 to 1500, which must stretch before a new one begins.
    QTest::newRow("one long run goes on")
        << QStringList{repeated(u'a', 1500)} << QStringList{repeated(u'a', 2000)} << true;
    QTest::newRow("a run cut mid-piece goes on")
        << QStringList(70, QStringLiteral("ab")) << QStringList(30, QStringLiteral("cd")) << true;
    QTest::newRow("rows follow after a line break")
        << QStringList(70, QStringLiteral("ab"))
        << QStringList{QStringLiteral("c") + lineBreak + QStringLiteral("d"), QStringLiteral("e"),
                       lineBreak + lineBreak + QStringLiteral("f")}
        << false;
    // The front has 20 tabs, short of the 32 that end a piece; the rest takes it past them.
    QTest::newRow("tabs go on") << QStringList(20, QStringLiteral("a\t"))
                                << QStringList(30, QStringLiteral("b\t")) << false;
}

void PieceCuttingTest::grownParagraph_isCutAsIfCutWhole() {
    QFETCH(QStringList, front);
    QFETCH(QStringList, rest);
    QFETCH(bool, joins);
    // The front is cut and laid out as far as it goes, then the rest arrives.
    vcl::RunFormats formats;
    formats.setFormat(viewFormat());
    vcl::RichParagraphs grown;
    vcl::RichLayout layout(grown, formats);
    layout.setFormat(viewFormat(), QSize(8, kPixelSize));
    grown.append(listOf(paragraphOf(front, 0, true)), formats);
    const std::shared_ptr<ParagraphGeometry> front0 = layout.geometry(0);
    // Measures the whole last row first, so that growing starts from a piece already laid out and
    // not merely estimated.
    layout.measureRange(0, *front0, front0->rows.back(), 0, 1e9);
    // When the rest joins, its first run is numbered as the front's last one and so has the same
    // weight.
    grown.append(listOf(paragraphOf(rest, front.size() - (joins ? 1 : 0), false)), formats);
    // Comes after the append, as the layout has to find the longer paragraph in place.
    layout.grow(0, true);

    // The same paragraph read whole.
    QStringList all = front;
    if (joins)
        all.last() += rest.takeFirst();
    all.append(rest);
    vcl::RunFormats wholeFormats;
    wholeFormats.setFormat(viewFormat());
    vcl::RichParagraphs whole;
    whole.append(listOf(paragraphOf(all, 0, false)), wholeFormats);
    // Text and runs are compared first: if these differ, the fault is in the appending and not in
    // the cutting.
    QCOMPARE(grown.at(0).text, whole.at(0).text);
    QCOMPARE(grown.at(0).runs.size(), whole.at(0).runs.size());
    const ParagraphGeometry cut = vcl::cutIntoPieces(whole.at(0), wholeFormats, kEstimates);
    // Only bounds are compared, since the grown geometry was measured in part and the other holds
    // estimates alone.
    QCOMPARE(boundsOf(*layout.geometry(0)), boundsOf(cut));
}

void PieceCuttingTest::newTextSize_sizesAParagraphAsAFreshCutWould() {
    // Laid out and measured in part at one size, then zoomed: the paragraph is not cut again,
    // and comes out as one laid out at the new size from the start.
    Laid zoomed(13);
    const std::shared_ptr<ParagraphGeometry> measured = zoomed.layout.geometry(0);
    for (vcl::Row& row : measured->rows)
        zoomed.layout.measureRange(0, *measured, row, 0, 600);
    zoomed.setSize(20);
    Laid fresh(20);
    QCOMPARE(sizesOf(*zoomed.layout.geometry(0)), sizesOf(*fresh.layout.geometry(0)));
    QCOMPARE(zoomed.layout.widest(), fresh.layout.widest());
    // Eight line breaks make nine rows, so the comparison above was not between nearly empty
    // geometries.
    QVERIFY(zoomed.layout.geometry(0)->rows.size() > 5);
}

QTEST_MAIN(PieceCuttingTest)
#include "piececutting_test.moc"
