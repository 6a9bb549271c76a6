#include "richdocumentbuilder.h"

#include "utf8.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace ostrevel {

namespace {

// An open paragraph is handed out in part once it holds this many runs, or its last run this
// many bytes: far more than a word processor's paragraph, far less than a screen of text costs
// to wait for.
constexpr std::size_t kOpenParagraphRuns = 256;
constexpr std::size_t kOpenRunBytes = std::size_t{16} << 10;

} // namespace

void RichDocumentBuilder::setFormat(const CharFormat& format) {
    newRun_.format = format; // into the room the last format's names had
    formatChanged_ = true;
}

std::string& RichDocumentBuilder::text() {
    std::string& text = runText();
    if (cellTabPending_) {
        cellTabPending_ = false;
        text.push_back('\t');
    }
    return text;
}

std::string& RichDocumentBuilder::runText() {
    if (formatChanged_) {
        formatChanged_ = false;
        if (paragraph_.runs.empty() || paragraph_.runs.back().format != newRun_.format ||
            paragraph_.runs.back().picture)
            paragraph_.runs.push_back(newRun_);
    }
    return paragraph_.runs.back().text;
}

void RichDocumentBuilder::addPicture(std::shared_ptr<const Picture> picture) {
    if (cellTabPending_)
        text(); // the tab between this cell and the one before
    std::string text;
    utf8::append(text, kObjectReplacement);
    paragraph_.runs.push_back({std::move(text), newRun_.format, std::move(picture)});
    formatChanged_ = true; // text after it is a run of its own
}

std::size_t RichDocumentBuilder::paragraphBytes() const {
    std::size_t bytes = 0;
    for (const TextRun& run : paragraph_.runs)
        bytes += run.text.size();
    return bytes;
}

void RichDocumentBuilder::endCell(const TableCell* cell, const TableRow* rowSettings) {
    if (cellTabPending_)
        runText().push_back('\t'); // the cell before was empty
    cellTabPending_ = true;
    if (cell != nullptr && rowSettings != nullptr) {
        if (!paragraph_.table)
            paragraph_.table = std::make_unique<TableRow>();
        TableRow& row = *paragraph_.table;
        row.leftTwips = rowSettings->leftTwips;
        row.gapTwips = rowSettings->gapTwips;
        row.heightTwips = rowSettings->heightTwips;
        row.cells.push_back(*cell);
        row.cells.back().textEnd = paragraphBytes();
    }
}

void RichDocumentBuilder::dropEmptyRun() {
    // A run asked for and then given nothing (a lead byte whose trail never came).
    if (!paragraph_.runs.empty() && paragraph_.runs.back().text.empty())
        paragraph_.runs.pop_back();
}

void RichDocumentBuilder::handOutFront(const ParagraphFormat& format) {
    // Runs hold whole characters only, so every run is done; the last goes on in an empty run of
    // its format, which the text that follows in that format joins.
    CharFormat lastFormat = paragraph_.runs.back().format;
    Paragraph front = std::exchange(paragraph_, Paragraph{});
    paragraph_.runs.push_back({{}, std::move(lastFormat), nullptr});
    static_cast<ParagraphFormat&>(front) = format;
    front.continues = true;
    ended_.push_back(std::move(front));
    frontHandedOut_ = true;
}

bool RichDocumentBuilder::frontDue() const {
    return paragraph_.runs.size() >= kOpenParagraphRuns ||
           (!paragraph_.runs.empty() && paragraph_.runs.back().text.size() >= kOpenRunBytes);
}

std::vector<Paragraph> RichDocumentBuilder::takeParagraphs(const ParagraphFormat& openFormat) {
    if (frontDue())
        handOutFront(openFormat);
    return std::exchange(ended_, {});
}

void RichDocumentBuilder::endParagraph(const ParagraphFormat& format) {
    cellTabPending_ = false;
    frontHandedOut_ = false;
    dropEmptyRun();
    static_cast<ParagraphFormat&>(paragraph_) = format;
    const std::size_t runs = paragraph_.runs.size();
    ended_.push_back(std::move(paragraph_));
    paragraph_ = Paragraph{};
    // Paragraphs in a row mostly hold as many runs: room for them is made once, not grown run
    // by run.
    paragraph_.runs.reserve(std::min(runs, kOpenParagraphRuns));
    formatChanged_ = true;
}

void RichDocumentBuilder::finish(const ParagraphFormat& format) {
    dropEmptyRun();
    // A paragraph whose front was handed out ends, even with nothing after it.
    if (!paragraph_.runs.empty() || frontHandedOut_)
        endParagraph(format);
}

} // namespace ostrevel
