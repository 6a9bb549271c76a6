#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrevel {

// The family word of a font table entry: the kind of face to fall back on when the named one is
// not installed.
enum class FontKind : std::uint8_t { nil, roman, swiss, modern, script, decor, tech, bidi };

// Character formatting of a run. Whatever is unset takes the viewer's default format (its font,
// white, the current zoom size).
struct CharFormat {
    std::optional<std::string> fontFamily; // UTF-8
    std::string fontAlternative;           // the font table's {\\*\\falt} name, UTF-8
    FontKind fontKind = FontKind::nil;
    std::optional<int> sizeHalfPoints;
    std::optional<std::uint32_t> color; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const CharFormat&) const = default;
};

struct TextRun {
    std::string text; // UTF-8; '\t' for tabs, U+2028 for a line break inside the paragraph
    CharFormat format;
};

enum class Alignment { left, center, right, justify };

struct Paragraph {
    std::vector<TextRun> runs;
    Alignment alignment = Alignment::left;
    int leftIndentTwips = 0;
    int rightIndentTwips = 0;
    int firstLineIndentTwips = 0; // relative to the left indent, may be negative
    // The paragraph has not ended: it goes on in the first paragraph handed out next, whose
    // settings are its own from then on. A reader hands out the front of a paragraph too long
    // to wait for, so a document of one endless paragraph shows before it is read.
    bool continues = false;
};

struct RichDocument {
    std::vector<Paragraph> paragraphs;
};

// Adds paragraphs as a reader hands them out, joining a continued paragraph and what follows
// it into one: the document is then the one read whole.
void addParagraphs(RichDocument& document, std::vector<Paragraph>&& handedOut);

} // namespace ostrevel
