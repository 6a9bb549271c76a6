#include "richdocumentbuilder.h"

#include <utility>

namespace ostrevel {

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

void RichDocumentBuilder::endParagraph(const ParagraphFormat& format) {
    cellTabPending_ = false;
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
    if (!paragraph_.runs.empty()) {
        endParagraph(format);
    }
}

} // namespace ostrevel
