// A copy of rich text offers RTF beside the text, made when asked: pasted into a word processor
// it keeps its formats, and read by our own reader it gives back the runs it was copied from.
#include "core/documentloader.h"
#include "vcl/richedit/trichedit.h"
#include "wholedocument.h"

#include <QMimeData>
#include <QTest>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using vcl::TextPosition;
using vcl::TRichEdit;

namespace {

// Takes each copy at the point where it would go to the clipboard and keeps it in a list. The
// tests thus read the formats straight from the object the edit made, and neither change nor
// depend on what the system clipboard holds.
class RecordingRichEdit : public TRichEdit {
public:
    std::vector<std::unique_ptr<QMimeData>> copies;

protected:
    void PutOnClipboard(std::unique_ptr<QMimeData> mimeData) override {
        copies.push_back(std::move(mimeData));
    }
};

// Reads the bytes to their end before the paragraphs are taken, so the result is the whole
// document and not a first part of it. The source and its copy both go through here, so what the
// tests compare is two results of one reader.
ostrevel::testing::RichDocument readRtf(const std::string& bytes) {
    ostrevel::DocumentLoader loader(std::make_unique<ostrevel::MemorySource>(bytes), {});
    loader.start(SIZE_MAX);
    ostrevel::testing::readToEnd(loader);
    ostrevel::testing::RichDocument document;
    ostrevel::testing::addParagraphs(document, loader.takeParagraphs());
    return document;
}

// Everything a document says of its text: paragraphs' settings, runs' text and formats, table
// rows, pictures.
std::string describe(const ostrevel::testing::RichDocument& document) {
    // Runs are written one by one, so the same text cut into other runs gives another description.
    // That makes this the strict comparison, while textAndFormats() is the one that lets the cuts
    // differ.
    std::ostringstream out;
    for (const ostrevel::Paragraph& p : document.paragraphs) {
        // Numbers are parted by commas so that neighbours can't run together, and the enums are
        // cast because a scoped enum has no stream output of its own.
        out << "P" << static_cast<int>(p.alignment) << ',' << p.leftIndentTwips << ','
            << p.firstLineIndentTwips << ',' << p.spaceAfterTwips << ','
            << static_cast<int>(p.lineSpacing) << p.lineSpacingValue;
        if (p.table) {
            for (const ostrevel::TableCell& cell : p.table->cells)
                out << " |" << cell.textEnd << ':' << cell.rightTwips << ':'
                    << static_cast<int>(cell.alignment) << ':' << cell.shading.value_or(1 << 24)
                    << ':' << static_cast<int>(cell.top.style);
        }
        out << '\n';
        for (const ostrevel::TextRun& run : p.runs) {
            const ostrevel::CharFormat& f = run.format;
            // A value the run leaves unset is written as one that a set value would not give: "-"
            // for the face, 0 for the size, and 1 << 24 for a colour, which is one above 0xffffff.
            // An unset colour thus differs from black, which is 0.
            out << "  <" << f.fontFamily.value_or("-") << '|' << f.sizeHalfPoints.value_or(0) << '|'
                << f.color.value_or(1 << 24) << '|' << f.background.value_or(1 << 24) << '|'
                << f.bold << f.italic << static_cast<int>(f.underline) << f.strikeOut
                << static_cast<int>(f.script) << f.baselineShiftHalfPoints << '>' << run.text;
            // Of the picture's data only the length is compared. The sixteen hex digits in
            // kDocument are eight bytes, so its description ends in 8.
            if (run.picture)
                out << " [picture " << static_cast<int>(run.picture->kind) << ' '
                    << run.picture->widthTwips << 'x' << run.picture->heightTwips << ' '
                    << run.picture->data.size() << ']';
            out << '\n';
        }
    }
    return out.str();
}

// The colour table opens with an empty entry, which is colour 0, so \cf1 is the red and
// \highlight2 the yellow. Sizes are in half points, \fs36 being 18 points, and indents are in
// twips, \li720 being half an inch. The heading, the indented body and the table cells each set
// their own alignment or indent, so a setting carried over from one paragraph to the next would
// show.
const std::string kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
    "{\\colortbl;\\red200\\green0\\blue0;\\red255\\green255\\blue0;}"
    "\\pard\\qc\\sa240 {\\f1\\fs36\\b Heading}\\par"
    "\\pard\\li720\\fi-360\\sl360 Body {\\i italic}, {\\cf1 red}, {\\highlight2 marked}, "
    "x{\\super 2} and {\\ul caf\\'e9}\\tab tab{\\pict\\pngblip\\picwgoal200\\pichgoal100 "
    "89504e470d0a1a0a}\\par"
    "\\trowd\\trgaph100\\clbrdrt\\brdrs\\clcbpat2\\cellx2000\\cellx4000\\pard\\intbl\\ql Name"
    "\\cell\\pard\\intbl\\qr {\\b 12}\\cell\\row\\pard end\\par}";

// A document's paragraphs as their text, and the stretches of it in one format each, however the
// runs are cut.
std::string textAndFormats(const ostrevel::testing::RichDocument& document) {
    std::ostringstream out;
    for (const ostrevel::Paragraph& p : document.paragraphs) {
        std::string text;
        std::vector<std::pair<std::string, std::size_t>> stretches;
        for (const ostrevel::TextRun& run : p.runs) {
            text += run.text;
            // Bold and italic take one digit each and the size comes last, so two formats can't
            // give the same string: bold at 36 half points is "1036".
            const std::string format = std::to_string(run.format.bold) +
                                       std::to_string(run.format.italic) +
                                       std::to_string(run.format.sizeHalfPoints.value_or(0));
            // A run in the format of the one before lengthens that stretch: runs of 5 and 7 bytes
            // in one format count as a single stretch of 12. The check for an empty list has to
            // come first, since back() needs an element.
            if (!stretches.empty() && stretches.back().first == format)
                stretches.back().second += run.text.size();
            else
                stretches.emplace_back(format, run.text.size());
        }
        // The length and a hash stand for the text, so a mismatch prints a short line and not a
        // paragraph of millions of characters.
        out << text.size() << ':' << std::hash<std::string>{}(text);
        for (const auto& [format, length] : stretches)
            out << ' ' << format << '*' << length;
        out << '\n';
    }
    return out.str();
}

} // namespace

class RichCopyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyOfEverything_offersRtfThatReadsBackAsTheDocument();
    void copyOfPart_offersThatPartInItsFormats();
    void copyOfALongParagraph_isWrittenInPiecesThatReadBackAsIt();
};

void RichCopyTest::copyOfEverything_offersRtfThatReadsBackAsTheDocument() {
    RecordingRichEdit edit;
    edit.LoadFromBytes(kDocument);
    edit.SelectAll();
    edit.CopyToClipboard();
    QCOMPARE(edit.copies.size(), std::size_t{1});
    const QMimeData& copy = *edit.copies.front();
    QVERIFY(copy.hasFormat(QStringLiteral("text/rtf")));
    QVERIFY(copy.hasFormat(QStringLiteral("application/rtf")));
    const QByteArray rtf = copy.data(QStringLiteral("text/rtf"));
    // Both names must give the same bytes, as a program may ask for either one.
    QCOMPARE(copy.data(QStringLiteral("application/rtf")), rtf);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    // The expected side is the source read by the same reader, so the copy's RTF may be worded
    // differently as long as it means the same.
    QCOMPARE(QString::fromStdString(describe(readRtf(rtf.toStdString()))),
             QString::fromStdString(describe(readRtf(kDocument))));
}

void RichCopyTest::copyOfPart_offersThatPartInItsFormats() {
    RecordingRichEdit edit;
    edit.LoadFromBytes(kDocument);
    // From inside the heading to inside the italic word.
    edit.SetSelection(TextPosition{0, 4}, TextPosition{1, 7});
    edit.CopyToClipboard();
    const ostrevel::testing::RichDocument copied =
        readRtf(edit.copies.front()->data(QStringLiteral("text/rtf")).toStdString());
    // Position 4 of "Heading" leaves "ing". In the second paragraph "Body " is five characters, so
    // position 7 is two letters into "italic". The selection spans one paragraph break, hence two
    // paragraphs.
    QCOMPARE(copied.paragraphs.size(), std::size_t{2});
    QCOMPARE(copied.paragraphs[0].runs.front().text, std::string("ing"));
    QVERIFY(copied.paragraphs[0].runs.front().format.bold);
    QCOMPARE(copied.paragraphs[0].runs.front().format.fontFamily,
             std::optional<std::string>("Arial"));
    // Alignment and indent belong to the paragraph, so they come along even when only a part of
    // its text is selected.
    QCOMPARE(copied.paragraphs[0].alignment, ostrevel::Alignment::center);
    QCOMPARE(copied.paragraphs[1].runs.back().text, std::string("it"));
    QVERIFY(copied.paragraphs[1].runs.back().format.italic);
    QCOMPARE(copied.paragraphs[1].leftIndentTwips, std::int16_t{720});
}

void RichCopyTest::copyOfALongParagraph_isWrittenInPiecesThatReadBackAsIt() {
    // Millions of characters in one paragraph, a bold stretch and a character beyond the Basic
    // Multilingual Plane across where its pieces are cut, and a paragraph after it.
    std::string document = "{\\rtf1\\ansi ";
    for (int i = 0; i < 150000; ++i)
        document += "words and words ";
    document += "{\\b bold \\u-10179?\\u-8704? ";
    for (int i = 0; i < 70000; ++i)
        document += "stretch ";
    document += "}";
    for (int i = 0; i < 100000; ++i)
        document += "and on ";
    document += "\\par next\\par}";
    RecordingRichEdit edit;
    edit.LoadFromBytes(document);
    edit.SelectAll();
    edit.CopyToClipboard();
    const QByteArray rtf = edit.copies.front()->data(QStringLiteral("text/rtf"));
    // Writing a paragraph in pieces may split a run where the source has none, so describe() would
    // be too strict here. Text, bold, italic and size must still agree over the same lengths.
    QCOMPARE(QString::fromStdString(textAndFormats(readRtf(rtf.toStdString()))),
             QString::fromStdString(textAndFormats(readRtf(document))));
}

QTEST_MAIN(RichCopyTest)
#include "richcopy_test.moc"
