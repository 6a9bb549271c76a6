#pragma once

#include "richtext.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ostrevel {

// Reads RTF that arrives in pieces of any size, from the document's first byte: a control word,
// a \'hh, a \u and its fallback or a \bin run cut by a piece boundary reads as if it were whole.
// Paragraphs are handed out as they end, so a large document shows before it is all read.
class RtfReader {
public:
    RtfReader();
    ~RtfReader();
    RtfReader(const RtfReader&) = delete;
    RtfReader& operator=(const RtfReader&) = delete;

    void feed(std::string_view piece);
    // The document's group has closed: nothing after it is read.
    bool ended() const;
    // Whether takeParagraphs() has something to hand out.
    bool hasParagraphs() const;
    // The paragraphs that have ended since the last call, and the front of a paragraph too long
    // to wait for, marked as continuing.
    std::vector<Paragraph> takeParagraphs();
    // The input has ended: the paragraphs not yet handed out, the last one included.
    std::vector<Paragraph> finish();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace ostrevel
