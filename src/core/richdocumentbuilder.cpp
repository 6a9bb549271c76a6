#include "richdocumentbuilder.h"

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

// The length of text's front that holds whole UTF-8 characters: a character whose bytes are
// still arriving stays behind.
std::size_t wholeCharacters(std::string_view text) {
    std::size_t start = text.size();
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            start = text.size() - back;
            break;
        }
    }
    if (start == text.size()) {
        return text.size();
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return text.size() - start >= length ? text.size() : start;
}

} // namespace

void RichDocumentBuilder::setFormat(CharFormat format) {
    format_ = std::move(format);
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
        if (paragraph_.runs.empty() || paragraph_.runs.back().format != format_) {
            paragraph_.runs.push_back({{}, format_});
        }
    }
    return paragraph_.runs.back().text;
}

void RichDocumentBuilder::endCell() {
    if (cellTabPending_) {
        runText().push_back('\t'); // the cell before was empty
    }
    cellTabPending_ = true;
}

void RichDocumentBuilder::dropEmptyRun() {
    // A run asked for and then given nothing (a lead byte whose trail never came).
    if (!paragraph_.runs.empty() && paragraph_.runs.back().text.empty()) {
        paragraph_.runs.pop_back();
    }
}

void RichDocumentBuilder::handOutFront(const ParagraphFormat& format) {
    // Every run but the last is done; of the last, the characters so far. Its format stays,
    // so text that follows in it joins it again.
    TextRun& last = paragraph_.runs.back();
    TextRun rest{last.text.substr(wholeCharacters(last.text)), last.format};
    last.text.resize(last.text.size() - rest.text.size());
    if (last.text.empty()) {
        paragraph_.runs.pop_back();
    }
    Paragraph front = std::exchange(paragraph_, Paragraph{});
    paragraph_.runs.push_back(std::move(rest));
    front.alignment = format.alignment;
    front.leftIndentTwips = format.leftIndentTwips;
    front.rightIndentTwips = format.rightIndentTwips;
    front.firstLineIndentTwips = format.firstLineIndentTwips;
    front.continues = true;
    ended_.push_back(std::move(front));
    frontHandedOut_ = true;
}

bool RichDocumentBuilder::frontDue() const {
    return paragraph_.runs.size() >= kOpenParagraphRuns ||
           (!paragraph_.runs.empty() && paragraph_.runs.back().text.size() >= kOpenRunBytes);
}

std::vector<Paragraph> RichDocumentBuilder::takeParagraphs(const ParagraphFormat& openFormat) {
    if (frontDue()) {
        handOutFront(openFormat);
    }
    return std::exchange(ended_, {});
}

void RichDocumentBuilder::endParagraph(const ParagraphFormat& format) {
    cellTabPending_ = false;
    frontHandedOut_ = false;
    dropEmptyRun();
    paragraph_.alignment = format.alignment;
    paragraph_.leftIndentTwips = format.leftIndentTwips;
    paragraph_.rightIndentTwips = format.rightIndentTwips;
    paragraph_.firstLineIndentTwips = format.firstLineIndentTwips;
    ended_.push_back(std::move(paragraph_));
    paragraph_ = Paragraph{};
    formatChanged_ = true;
}

void RichDocumentBuilder::finish(const ParagraphFormat& format) {
    dropEmptyRun();
    // A paragraph whose front was handed out ends, even with nothing after it.
    if (!paragraph_.runs.empty() || frontHandedOut_) {
        endParagraph(format);
    }
}

} // namespace ostrevel
