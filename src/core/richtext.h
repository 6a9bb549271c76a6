#pragma once

#include "picture.h"
#include "units.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrevel {

// Word's widest page, 22 inches: the reader clamps lengths to it, which keeps them in 16 bits
// and the viewer's sums of them from overflowing.
inline constexpr int kWidestPageTwips = 22 * kTwipsPerInch;
// Word's largest text size, 1638 points; larger sizes are clamped.
inline constexpr int kMaxSizeHalfPoints = 3276;

// The characters a paragraph's text holds besides its own.
inline constexpr char32_t kLineSeparator = 0x2028;     // a line break inside the paragraph
inline constexpr char32_t kObjectReplacement = 0xFFFC; // where a picture stands

// What the document's automatic colour stands for: the writer's black ink on white paper.
inline constexpr std::uint32_t kAutomaticInk = 0x000000;
inline constexpr std::uint32_t kPaper = 0xFFFFFF;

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
// white, the current zoom size). The names come last: formats are compared member by member, and
// those of one document mostly differ in a style or a size, not in a face.
struct CharFormat {
    bool bold = false;
    bool italic = false;
    UnderlineStyle underline = UnderlineStyle::none;
    bool strikeOut = false;
    bool doubleStrike = false;
    Capitals capitals = Capitals::asWritten;
    Script script = Script::normal; // raised or lowered and made smaller
    FontKind fontKind = FontKind::nil;
    std::optional<int> sizeHalfPoints;
    int baselineShiftHalfPoints = 0;    // \up (positive) and \dn, the size kept
    std::optional<std::uint32_t> color; // 0xRRGGBB
    // Drawn behind the text: the highlight, else the character shading; 0xRRGGBB.
    std::optional<std::uint32_t> background;
    std::optional<std::string> fontFamily; // UTF-8
    std::string fontAlternative;           // the font table's {\\*\\falt} name, UTF-8

    bool operator==(const CharFormat&) const = default;
};

struct TextRun {
    std::string text; // UTF-8; '\t' for tabs, U+2028 for a line break inside the paragraph
    CharFormat format;
    // A picture's run holds it and one object replacement character, U+FFFC, which stands for
    // it in the text; no other run holds that character.
    std::shared_ptr<const Picture> picture = nullptr;
};

enum class Alignment : std::uint8_t { left, center, right, justify };

// How \sl sets a paragraph's line height.
enum class LineSpacing : std::uint8_t {
    single,   // each line as high as its text
    atLeast,  // \slN, N > 0: at least N twips
    exactly,  // \sl-N: N twips whatever the text
    multiple, // \slN\slmult1: N/240 of the text's height
};

// Lengths are twips, within Word's widest page either way: a document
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

enum class BorderStyle : std::uint8_t { none, single, thick, doubled, dotted, dashed };

struct Border {
    BorderStyle style = BorderStyle::none;
    std::int16_t widthTwips = 0;        // 0: the thinnest line the screen draws
    std::optional<std::uint32_t> color; // unset: automatic

    bool operator==(const Border&) const = default;
};

enum class VerticalAlignment : std::uint8_t { top, center, bottom };

// A table cell's place in its row and how it looks. Lengths are twips from the page's left.
struct TableCell {
    // Where its text ends, in bytes of the row's text; the next cell's starts after the tab
    // that stands between them.
    std::size_t textEnd = 0;
    std::int16_t rightTwips = 0; // \cellx: its right edge
    Alignment alignment = Alignment::left;
    VerticalAlignment verticalAlignment = VerticalAlignment::top;
    Border left;
    Border top;
    Border right;
    Border bottom;
    std::optional<std::uint32_t> shading; // 0xRRGGBB

    bool operator==(const TableCell&) const = default;
};

// A table row, which is one paragraph: its cells side by side at their columns.
struct TableRow {
    std::vector<TableCell> cells;
    std::int16_t leftTwips = 0;   // \trleft: the first cell's left edge
    std::int16_t gapTwips = 0;    // \trgaph: between a cell's edge and its text
    std::int16_t heightTwips = 0; // \trrh: at least, or exactly where below 0; 0: the text's

    bool operator==(const TableRow&) const = default;
};

struct Paragraph : ParagraphFormat {
    // The paragraph has not ended: it goes on in the first paragraph handed out next, whose
    // settings are its own from then on. A reader hands out the front of a paragraph too long
    // to wait for, so a document of one endless paragraph shows before it is read.
    bool continues = false; // first, in the room the format leaves: a document holds many
    std::vector<TextRun> runs;
    // Set for a table row whose cells have columns; a row without any \cellx is text whose
    // cells are separated by tabs.
    std::unique_ptr<TableRow> table;
};

} // namespace ostrevel
