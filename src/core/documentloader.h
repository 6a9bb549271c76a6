#pragma once

#include "bytesource.h"
#include "plaintext.h"
#include "richtext.h"
#include "richtextmark.h"
#include "rtf.h"
#include "textdecoder.h"
#include "textencoding.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace ostrevel {

struct LoadOptions {
    // Read every document as plain text, rich text files included.
    bool plainOnly = false;
    // The bytes are text the program holds, in UTF-8, not a file's: read as plain UTF-8,
    // whatever they look like.
    bool givenText = false;
    // The most characters a document keeps: bytes of plain text, line ends included (in UTF-8,
    // never cutting a character); UTF-16 units of rich text and one for each paragraph end, as
    // the viewer's flat offsets count them. 0: no limit but memory.
    std::size_t maxLength = 0;
};

// Turns bytes into a document piece by piece, so a document of any size shows as soon as its
// first piece is read: start() reads the first piece and learns whether the bytes are rich text
// (they begin with the RTF mark) or plain text, and a plain text's encoding (chooseEncoding);
// readOn() reads further pieces until finished(). Plain text in code page 437 or UTF-8 is kept
// as its bytes, a byte-order mark left out; UTF-16, UTF-32 and art saved twice are decoded into
// UTF-8. Every way a document is loaded goes through here. Throws std::bad_alloc when the
// document does not fit in memory.
class DocumentLoader {
public:
    DocumentLoader(std::unique_ptr<ByteSource> source, LoadOptions options);

    void start(std::size_t most);
    void readOn(std::size_t most);
    bool finished() const { return finished_; }
    bool isRich() const { return rich_.has_value(); }
    // What a plain document's bytes were read as.
    TextEncoding encoding() const { return encoding_; }

    // A plain document's text, shared with whoever shows it; it grows as reading goes on.
    const std::shared_ptr<PlainText>& plainText() const { return plain_; }
    // A rich document's paragraphs read since the last call (all of them once finished); the
    // front of a long paragraph comes before it ends, marked as continuing, for whoever keeps
    // the paragraphs to join with what follows.
    std::vector<Paragraph> takeParagraphs();

private:
    void startPlain(std::string_view head, std::size_t most);
    void readPlain(std::size_t most);
    // Adds bytes of the file to the text, decoded where the encoding needs it.
    void addPlain(std::string_view bytes);
    bool atPlainLimit() const;
    void finishPlain();
    void readRich(std::size_t most);
    void feedRich(std::string_view bytes);
    // Moves the paragraphs the reader has ended into ready_, cut at maxLength.
    void collect(std::vector<Paragraph> paragraphs);
    void finishRich();

    std::unique_ptr<ByteSource> source_;
    LoadOptions options_;
    bool finished_ = false;
    std::shared_ptr<PlainText> plain_;
    TextEncoding encoding_ = TextEncoding::cp437;
    std::optional<TextDecoder> decoder_;
    std::string decoded_; // a piece once decoded, its room kept for the next
    std::optional<RtfReader> rich_;
    std::unique_ptr<char[]> piece_;
    std::size_t pieceSize_ = 0;
    std::vector<Paragraph> ready_;
    std::size_t richCharacters_ = 0; // kept so far, paragraph ends included
    std::size_t keptParagraphs_ = 0;
    bool lastContinues_ = false; // the last paragraph kept goes on in the next
};

} // namespace ostrevel
