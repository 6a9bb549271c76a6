#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrevel {

// Character formatting of a run. Whatever is unset takes the viewer's default format (its font,
// white, the current zoom size).
struct CharFormat {
    std::optional<std::string> fontFamily; // UTF-8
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
};

struct RichDocument {
    std::vector<Paragraph> paragraphs;
};

} // namespace ostrevel
