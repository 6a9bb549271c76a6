#pragma once

#include "bytesource.h"
#include "plaintext.h"
#include "richtext.h"
#include "richtextmark.h"
#include "rtf.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace ostrevel {

struct LoadOptions {
    // Read every document as plain text, rich text files included.
    bool plainOnly = false;
    // The most characters a document keeps, counted as the viewer's flat offsets count them:
    // bytes of plain text, line ends included; UTF-16 units of rich text and one for each
    // paragraph end. 0: no limit but memory.
    std::size_t maxLength = 0;
};

// Turns bytes into a document piece by piece, so a document of any size shows as soon as its
// first piece is read: start() reads the first piece and learns whether the bytes are rich text
// (they begin with the RTF mark) or plain text; readOn() reads further pieces until finished().
// Every way a document is loaded goes through here. Throws std::bad_alloc when the document
// does not fit in memory.
class DocumentLoader {
public:
    DocumentLoader(std::unique_ptr<ByteSource> source, LoadOptions options);

    void start(std::size_t most);
    void readOn(std::size_t most);
    void readToEnd();
    bool finished() const { return finished_; }
    bool isRich() const { return rich_.has_value(); }

    // A plain document's text, shared with whoever shows it; it grows as reading goes on.
    const std::shared_ptr<PlainText>& plainText() const { return plain_; }
    // A rich document's paragraphs read since the last call (all of them once finished); the
    // front of a long paragraph comes before it ends, marked as continuing (addParagraphs()
    // joins them).
    std::vector<Paragraph> takeParagraphs();

private:
    void readPlain(std::size_t most);
    void readRich(std::size_t most);
    void feedRich(std::string_view bytes);
    // Moves the paragraphs the reader has ended into ready_, cut at maxLength.
    void collect(std::vector<Paragraph> paragraphs);
    void finishRich();

    std::unique_ptr<ByteSource> source_;
    LoadOptions options_;
    bool finished_ = false;
    std::shared_ptr<PlainText> plain_;
    std::optional<RtfReader> rich_;
    std::unique_ptr<char[]> piece_;
    std::size_t pieceSize_ = 0;
    std::vector<Paragraph> ready_;
    std::size_t richCharacters_ = 0; // kept so far, paragraph ends included
    std::size_t keptParagraphs_ = 0;
    bool lastContinues_ = false; // the last paragraph kept goes on in the next
};

// A paragraph's text in UTF-16 units, as the viewer counts it.
std::size_t utf16Length(const Paragraph& paragraph);
// Cuts a paragraph to its first `units` UTF-16 units, never inside a character.
void cutParagraph(Paragraph& paragraph, std::size_t units);

} // namespace ostrevel
