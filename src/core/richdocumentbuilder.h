#pragma once

#include "richtext.h"

#include <memory>
#include <string>
#include <vector>

namespace ostrevel {

// Collects text into runs and paragraphs. A run ends only where the format changes, so text is
// appended to one string for as long as the format holds.
class RichDocumentBuilder {
public:
    // The format of the text appended from now on.
    void setFormat(const CharFormat& format);
    // Where the next characters go: the current run, or a new one if the format has changed.
    std::string& text();
    // A picture, in the format of the text around it, as a run of its own.
    void addPicture(std::shared_ptr<const Picture> picture);
    // Cells are separated by a tab; the one after a row's last cell is dropped. A cell with its
    // column (and the row's settings) is kept in the row's paragraph, its text's end noted.
    void endCell(const TableCell* cell = nullptr, const TableRow* rowSettings = nullptr);
    // Ends the paragraph (a table row ends one too).
    void endParagraph(const ParagraphFormat& format);
    // Ends the last paragraph, which counts only if it holds text.
    void finish(const ParagraphFormat& format);
    // Whether takeParagraphs() has something to hand out.
    bool hasParagraphs() const { return !ended_.empty() || frontDue(); }
    // The paragraphs that have ended since the last call, and the front of the open paragraph
    // once it is long, marked as continuing, with the settings that hold so far.
    std::vector<Paragraph> takeParagraphs(const ParagraphFormat& openFormat);

private:
    std::string& runText();
    std::size_t paragraphBytes() const;
    void dropEmptyRun();
    bool frontDue() const;
    void handOutFront(const ParagraphFormat& format);

    std::vector<Paragraph> ended_;
    Paragraph paragraph_;
    // An empty run in the format set: a new run is a copy of it, which costs a run's members
    // and no clearing of its room first.
    TextRun newRun_;
    bool formatChanged_ = true;
    bool cellTabPending_ = false;
    bool frontHandedOut_ = false; // the open paragraph began in an earlier hand-out
};

} // namespace ostrevel
