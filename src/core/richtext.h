#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrevel {

// The family word of a font table entry: the kind of face to fall back on when the named one is
// not installed.
enum class FontKind : std::uint8_t { nil, roman, swiss, modern, script, decor, tech, bidi };

enum class UnderlineStyle : std::uint8_t {
    none,
    single,
    words, // under words, not the blanks between them
    doubled,
    thick,
    dotted,
    dash,
    dashDot,
    dashDotDot,
    wave,
};

enum class Script : std::uint8_t { normal, superscript, subscript };

enum class Capitals : std::uint8_t { asWritten, all, small };

// Character formatting of a run. Whatever is unset takes the viewer's default format (its font,
// white, the current zoom size).
struct CharFormat {
    std::optional<std::string> fontFamily; // UTF-8
    std::string fontAlternative;           // the font table's {\\*\\falt} name, UTF-8
    FontKind fontKind = FontKind::nil;
    std::optional<int> sizeHalfPoints;
    std::optional<std::uint32_t> color; // 0xRRGGBB
    // Drawn behind the text: the highlight, else the character shading; 0xRRGGBB.
    std::optional<std::uint32_t> background;
    bool bold = false;
    bool italic = false;
    UnderlineStyle underline = UnderlineStyle::none;
    bool strikeOut = false;
    bool doubleStrike = false;
    Capitals capitals = Capitals::asWritten;
    Script script = Script::normal;  // raised or lowered and made smaller
    int baselineShiftHalfPoints = 0; // \up (positive) and \dn, the size kept

    bool operator==(const CharFormat&) const = default;
};

struct TextRun {
    std::string text; // UTF-8; '\t' for tabs, U+2028 for a line break inside the paragraph
    CharFormat format;
};

enum class Alignment : std::uint8_t { left, center, right, justify };

// How \sl sets a paragraph's line height.
enum class LineSpacing : std::uint8_t {
    single,   // each line as high as its text
    atLeast,  // \slN, N > 0: at least N twips
    exactly,  // \sl-N: N twips whatever the text
    multiple, // \slN\slmult1: N/240 of the text's height
};

// Lengths are twips, within Word's widest page (22 inches, 31680 twips) either way: a document
// holds a paragraph format for each of its paragraphs, so they are kept in 16 bits.
struct ParagraphFormat {
    std::int16_t leftIndentTwips = 0;
    std::int16_t rightIndentTwips = 0;
    std::int16_t firstLineIndentTwips = 0; // relative to the left indent, may be negative
    std::int16_t spaceBeforeTwips = 0;
    std::int16_t spaceAfterTwips = 0;
    std::int16_t lineSpacingValue = 0; // twips, or 240ths of the text's height for multiple
    LineSpacing lineSpacing = LineSpacing::single;
    Alignment alignment = Alignment::left;

    bool operator==(const ParagraphFormat&) const = default;
};

struct Paragraph : ParagraphFormat {
    std::vector<TextRun> runs;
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
