#pragma once

#include "richtext.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ostrevel {

// Writes paragraphs as RTF that word processors paste with their formats, and that our own
// reader reads back as the same paragraphs and runs: fonts, sizes, colours, styles, raised text,
// backgrounds, paragraph settings, table rows with their cells and pictures with their data.
// The tables come first in RTF, so every paragraph is noted before any is written; a long
// selection is written a paragraph at a time.
class RtfWriter {
public:
    RtfWriter();

    // Takes note of the fonts and colours a paragraph uses.
    void note(const Paragraph& paragraph);
    // The document's start, with its font and colour tables.
    void begin(std::string& out) const;
    // A paragraph that `continues` is a part of one, the rest written next.
    void write(const Paragraph& paragraph, std::string& out) const;
    void end(std::string& out) const;

private:
    using FontKey = std::tuple<std::optional<std::string>, std::string, FontKind>;

    int fontOf(const CharFormat& format) const;
    int colorOf(std::uint32_t color) const;
    void noteColor(const std::optional<std::uint32_t>& color);
    // A paragraph's alignment, indents and spacing; a table row's cells carry their own.
    static void writeParagraphSettings(const Paragraph& paragraph, std::string& out);
    // The paragraph's runs, cut at the ends of its cells where it is a table row.
    void writeRunsByCell(const Paragraph& paragraph, std::string& out) const;
    void writeRun(const TextRun& run, std::string& out) const;
    void writeText(std::string_view utf8, std::string& out) const;
    void writeRowDefinition(const TableRow& row, std::string& out) const;
    void writeBorder(const char* side, const Border& border, std::string& out) const;
    void writePicture(const Picture& picture, std::string& out) const;

    std::map<FontKey, int> fonts_;
    std::vector<FontKey> fontOrder_;
    std::map<std::uint32_t, int> colors_;
    std::vector<std::uint32_t> colorOrder_;
};

// A whole document written at once.
std::string writeRtf(const std::vector<Paragraph>& paragraphs);

} // namespace ostrevel
