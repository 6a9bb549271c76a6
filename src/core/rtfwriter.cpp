/*
 * Turns paragraphs into an RTF document in two passes. note() gathers the distinct fonts and
 * colours and numbers them; begin() then writes both tables in that order, write() refers to the
 * entries by number, and end() closes the document's group. Every paragraph must be noted before
 * begin(): a font or colour that was not noted makes the lookup throw, and one noted later is
 * missing from the written table. Each run goes into a group of its own, and a table row's runs
 * are cut where its cells end.
 */
#include "rtfwriter.h"

#include "rtfkeywords.h"
#include "utf8.h"

#include <array>
#include <cstddef>
#include <span>

namespace ostrevel {

namespace {

// \uN takes a signed 16-bit number.
constexpr char32_t kSignedLimit = 0x8000;
// Hex digits a line of picture data holds, as word processors write it.
constexpr std::size_t kHexPerLine = 128;

const char* alignmentWord(Alignment alignment) {
    switch (alignment) {
    case Alignment::center:
        return "\\qc";
    case Alignment::right:
        return "\\qr";
    case Alignment::justify:
        return "\\qj";
    case Alignment::left:
        break;
    }
    return "\\ql";
}

const char* kindWord(FontKind kind) {
    switch (kind) {
    case FontKind::roman:
        return "\\froman";
    case FontKind::swiss:
        return "\\fswiss";
    case FontKind::modern:
        return "\\fmodern";
    case FontKind::script:
        return "\\fscript";
    case FontKind::decor:
        return "\\fdecor";
    case FontKind::tech:
        return "\\ftech";
    case FontKind::bidi:
        return "\\fbidi";
    case FontKind::nil:
        break;
    }
    return "\\fnil";
}

const char* underlineWord(UnderlineStyle style) {
    switch (style) {
    case UnderlineStyle::single:
        return "\\ul";
    case UnderlineStyle::words:
        return "\\ulw";
    case UnderlineStyle::doubled:
        return "\\uldb";
    case UnderlineStyle::thick:
        return "\\ulth";
    case UnderlineStyle::dotted:
        return "\\uld";
    case UnderlineStyle::dash:
        return "\\uldash";
    case UnderlineStyle::dashDot:
        return "\\uldashd";
    case UnderlineStyle::dashDotDot:
        return "\\uldashdd";
    case UnderlineStyle::wave:
        return "\\ulwave";
    case UnderlineStyle::none:
        break;
    }
    return "";
}

const char* borderWord(BorderStyle style) {
    switch (style) {
    case BorderStyle::single:
        return "\\brdrs";
    case BorderStyle::thick:
        return "\\brdrth";
    case BorderStyle::doubled:
        return "\\brdrdb";
    case BorderStyle::dotted:
        return "\\brdrdot";
    case BorderStyle::dashed:
        return "\\brdrdash";
    case BorderStyle::none:
        break;
    }
    return "\\brdrnone";
}

// The digits at the end of some words are their parameters, kept in the literal. An unknown kind
// gives no word, so the group then does not say what its data is.
const char* pictureWord(PictureKind kind) {
    switch (kind) {
    case PictureKind::png:
        return "\\pngblip";
    case PictureKind::jpeg:
        return "\\jpegblip";
    case PictureKind::bitmap:
        return "\\dibitmap0";
    case PictureKind::ddb:
        return "\\wbitmap0";
    case PictureKind::metafile:
        return "\\wmetafile8";
    case PictureKind::emf:
        return "\\emfblip";
    case PictureKind::macPict:
        return "\\macpict";
    case PictureKind::unknown:
        break;
    }
    return "";
}

// Adds no delimiter, so what the caller writes next must not be a digit, which a reader would take
// as part of the number.
void number(std::string& out, const char* word, long long value) {
    out += word;
    out += std::to_string(value);
}

void unicode(std::string& out, char32_t c) {
    const auto put = [&out](char32_t unit) {
        number(out, "\\u",
               unit >= kSignedLimit ? static_cast<long long>(unit) - kUnicodeWrap
                                    : static_cast<long long>(unit));
        out += ' ';
    };
    if (c >= kUnicodeWrap) {
        const char32_t v = c - kUnicodeWrap;
        put(0xD800 + (v >> 10));
        put(0xDC00 + (v & 0x3FF));
    } else {
        put(c);
    }
}

} // namespace

RtfWriter::RtfWriter() {
    // Font 0 names no face: text without a font of its own reads back without one.
    fonts_.emplace(FontKey{std::nullopt, std::string(), FontKind::nil}, 0);
    fontOrder_.push_back({std::nullopt, std::string(), FontKind::nil});
}

void RtfWriter::noteColor(const std::optional<std::uint32_t>& color) {
    // Numbers start at 1 because entry 0 of the colour table is the empty one for automatic. A
    // colour seen before is not inserted again and keeps its first number.
    if (color && colors_.emplace(*color, static_cast<int>(colorOrder_.size()) + 1).second)
        colorOrder_.push_back(*color);
}

void RtfWriter::note(const Paragraph& paragraph) {
    for (const TextRun& run : paragraph.runs) {
        const FontKey key{run.format.fontFamily, run.format.fontAlternative, run.format.fontKind};
        // The number given is the key's index in fontOrder_, so the map and the vector must grow
        // together; begin() numbers the table by that index.
        if (fonts_.emplace(key, static_cast<int>(fontOrder_.size())).second)
            fontOrder_.push_back(key);
        noteColor(run.format.color);
        noteColor(run.format.background);
    }
    if (paragraph.table) {
        for (const TableCell& cell : paragraph.table->cells) {
            noteColor(cell.shading);
            for (const Border* border : {&cell.left, &cell.top, &cell.right, &cell.bottom})
                noteColor(border->color);
        }
    }
}

// The format must have passed through note(), as at() throws for a key it does not hold. All three
// fields count: the same family with another kind is another font.
int RtfWriter::fontOf(const CharFormat& format) const {
    return fonts_.at(FontKey{format.fontFamily, format.fontAlternative, format.fontKind});
}

int RtfWriter::colorOf(std::uint32_t color) const {
    return colors_.at(color);
}

void RtfWriter::begin(std::string& out) const {
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc0{\\fonttbl";
    for (std::size_t i = 0; i < fontOrder_.size(); ++i) {
        const auto& [family, alternative, kind] = fontOrder_[i];
        number(out, "{\\f", static_cast<long long>(i));
        out += kindWord(kind);
        out += "\\fcharset0 ";
        // A font without a family still gets its entry, with nothing before the semicolon, so that
        // the numbers after it stay in step.
        if (family)
            writeText(*family, out);
        if (!alternative.empty()) {
            out += "{\\*\\falt ";
            writeText(alternative, out);
            out += '}';
        }
        out += ";}";
    }
    out += "}{\\colortbl;";
    // The semicolon already written after \colortbl is entry 0. A colour holds red in its high
    // byte: 0xFF8000 becomes \red255\green128\blue0.
    for (const std::uint32_t color : colorOrder_) {
        number(out, "\\red", color >> 16 & 0xFF);
        number(out, "\\green", color >> 8 & 0xFF);
        number(out, "\\blue", color & 0xFF);
        out += ';';
    }
    out += "}\n";
}

void RtfWriter::end(std::string& out) const {
    out += "}\n";
}

void RtfWriter::writeText(std::string_view utf8, std::string& out) const {
    for (std::size_t i = 0; i < utf8.size();) {
        const utf8::Sequence sequence = utf8::next(utf8.substr(i));
        const char32_t c = sequence.character;
        i += static_cast<std::size_t>(sequence.length);
        switch (c) {
        case U'\\':
        case U'{':
        case U'}':
            out += '\\';
            out += static_cast<char>(c);
            break;
        case U'\t':
            // The blank after the word is its delimiter and is not shown; without it, letters that
            // follow would join the word.
            out += "\\tab ";
            break;
        case kLineSeparator:
            out += "\\line ";
            break;
        default:
            if (c >= 0x20 && c < 0x80)
                out += static_cast<char>(c);
            else
                unicode(out, c);
            break;
        }
    }
}

void RtfWriter::writePicture(const Picture& picture, std::string& out) const {
    out += "{\\pict";
    out += pictureWord(picture.kind);
    number(out, "\\picwgoal", picture.widthTwips);
    number(out, "\\pichgoal", picture.heightTwips);
    // This kind's data is written with its pixel size, depth and row length beside it; the other
    // kinds get only the size to show.
    if (picture.kind == PictureKind::ddb) {
        number(out, "\\picw", picture.pixelWidth);
        number(out, "\\pich", picture.pixelHeight);
        number(out, "\\wbmbitspixel", picture.bitsPerPixel);
        number(out, "\\wbmwidthbytes", picture.bytesPerRow);
    }
    // The line end also delimits the last word. Without it, data that begins with a digit would
    // lengthen that word's number.
    out += '\n';
    constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    for (std::size_t i = 0; i < picture.data.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up do not give a negative index into kDigits.
        const auto byte = static_cast<unsigned char>(picture.data[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
        // Two digits a byte make 64 bytes a line. Readers skip the line ends.
        if ((i + 1) % (kHexPerLine / 2) == 0)
            out += '\n';
    }
    out += '}';
}

void RtfWriter::writeRun(const TextRun& run, std::string& out) const {
    const CharFormat& f = run.format;
    // The run's braces undo its format where it closes, so only what is set needs a word and
    // nothing has to be switched off for the next run.
    out += '{';
    number(out, "\\f", fontOf(f));
    if (f.sizeHalfPoints)
        number(out, "\\fs", *f.sizeHalfPoints);
    if (f.color)
        number(out, "\\cf", colorOf(*f.color));
    if (f.background)
        number(out, "\\chcbpat", colorOf(*f.background));
    if (f.bold)
        out += "\\b";
    if (f.italic)
        out += "\\i";
    out += underlineWord(f.underline);
    if (f.strikeOut)
        out += "\\strike";
    if (f.doubleStrike)
        out += "\\striked1";
    if (f.capitals == Capitals::all)
        out += "\\caps";
    else if (f.capitals == Capitals::small)
        out += "\\scaps";
    if (f.script == Script::superscript)
        out += "\\super";
    else if (f.script == Script::subscript)
        out += "\\sub";
    // Both words take a positive distance, the direction being in the word: a shift of -6 is
    // written \dn6.
    if (f.baselineShiftHalfPoints > 0)
        number(out, "\\up", f.baselineShiftHalfPoints);
    else if (f.baselineShiftHalfPoints < 0)
        number(out, "\\dn", -f.baselineShiftHalfPoints);
    // Ends the last format word, so that a run whose text begins with a digit or a letter does not
    // run into it.
    out += ' ';
    if (run.picture)
        writePicture(*run.picture, out);
    else
        writeText(run.text, out);
    out += '}';
}

void RtfWriter::writeBorder(const char* side, const Border& border, std::string& out) const {
    if (border.style == BorderStyle::none)
        return;
    // The side comes first, because the \brdr words after it apply to the border named last.
    out += side;
    out += borderWord(border.style);
    if (border.widthTwips > 0)
        number(out, "\\brdrw", border.widthTwips);
    if (border.color)
        number(out, "\\brdrcf", colorOf(*border.color));
}

void RtfWriter::writeRowDefinition(const TableRow& row, std::string& out) const {
    out += "\\trowd";
    number(out, "\\trgaph", row.gapTwips);
    number(out, "\\trleft", row.leftTwips);
    if (row.heightTwips != 0)
        number(out, "\\trrh", row.heightTwips);
    for (const TableCell& cell : row.cells) {
        writeBorder("\\clbrdrl", cell.left, out);
        writeBorder("\\clbrdrt", cell.top, out);
        writeBorder("\\clbrdrr", cell.right, out);
        writeBorder("\\clbrdrb", cell.bottom, out);
        if (cell.shading)
            number(out, "\\clcbpat", colorOf(*cell.shading));
        if (cell.verticalAlignment == VerticalAlignment::center)
            out += "\\clvertalc";
        else if (cell.verticalAlignment == VerticalAlignment::bottom)
            out += "\\clvertalb";
        // \cellx ends the cell's definition, so its borders, shading and alignment must all stand
        // before it; anything later would belong to the next cell.
        number(out, "\\cellx", cell.rightTwips);
    }
    out += '\n';
}

void RtfWriter::write(const Paragraph& paragraph, std::string& out) const {
    // A row's paragraph gets no indents or spacing; its alignment is written cell by cell in
    // writeRunsByCell().
    if (paragraph.table) {
        writeRowDefinition(*paragraph.table, out);
        out += "\\pard\\intbl";
    } else {
        out += "\\pard";
        writeParagraphSettings(paragraph, out);
    }
    writeRunsByCell(paragraph, out);
    // A row ends with \row in every case; continues matters only outside tables, where it leaves
    // out the \par so that the paragraph stays open.
    if (paragraph.table)
        out += "\\row\n";
    else if (!paragraph.continues)
        out += "\\par\n";
}

void RtfWriter::writeParagraphSettings(const Paragraph& paragraph, std::string& out) {
    out += alignmentWord(paragraph.alignment);
    number(out, "\\li", paragraph.leftIndentTwips);
    number(out, "\\ri", paragraph.rightIndentTwips);
    number(out, "\\fi", paragraph.firstLineIndentTwips);
    number(out, "\\sb", paragraph.spaceBeforeTwips);
    number(out, "\\sa", paragraph.spaceAfterTwips);
    // \pard has already reset the spacing to single. A negative \sl means an exact height: exactly
    // 240 becomes \sl-240\slmult0, while a multiple of 360 becomes \sl360\slmult1.
    if (paragraph.lineSpacing != LineSpacing::single) {
        number(out, "\\sl",
               paragraph.lineSpacing == LineSpacing::exactly ? -paragraph.lineSpacingValue
                                                             : paragraph.lineSpacingValue);
        number(out, "\\slmult", paragraph.lineSpacing == LineSpacing::multiple ? 1 : 0);
    }
    out += ' ';
}

// textEnd counts from the start of the paragraph's text, all runs joined, and at is where the
// current run starts in it. For one run "ab", tab, "cd" with ends 2 and 5, the first turn writes
// "ab" and \cell and steps over the tab to 3, and the second writes "cd" and \cell.
void RtfWriter::writeRunsByCell(const Paragraph& paragraph, std::string& out) const {
    const std::span<const TableCell> cells =
        paragraph.table ? std::span<const TableCell>(paragraph.table->cells)
                        : std::span<const TableCell>();
    std::size_t cell = 0;
    const auto startCell = [&] {
        if (cell < cells.size()) {
            out += alignmentWord(cells[cell].alignment);
            out += ' ';
        }
    };
    startCell();
    // A row's cells end where their text does; the tab between two cells, at the start of the
    // next one's text whatever run holds it, is no text of theirs.
    std::size_t at = 0;
    bool separator = false;
    for (const TextRun& run : paragraph.runs) {
        std::size_t from = 0;
        // The previous cell ended exactly where its run did, so the tab is this run's first
        // character and is skipped here.
        if (separator && !run.text.empty() && !run.picture) {
            from = 1;
            separator = false;
        }
        // One run may end several cells, hence a loop. The second test keeps the subtraction below
        // from wrapping and end from falling before from. A picture's run is not cut; a cell that
        // ends with it is closed by the next run or by the last loop.
        while (cell < cells.size() && cells[cell].textEnd <= at + run.text.size() &&
               cells[cell].textEnd >= at + from && !run.picture) {
            const std::size_t end = cells[cell].textEnd - at;
            // An empty cell has end equal to from and gets its \cell without a run.
            if (end > from)
                writeRun(TextRun{run.text.substr(from, end - from), run.format}, out);
            out += "\\cell ";
            ++cell;
            from = end;
            separator = cell < cells.size();
            // The tab is stepped over at once if this run holds it; otherwise separator stays set
            // for the run that does.
            if (separator && from < run.text.size()) {
                ++from;
                separator = false;
            }
            startCell();
        }
        // What is left belongs to a cell that goes on in the next run, or to a paragraph outside
        // tables, where from stays 0. A run without text writes nothing.
        if (from < run.text.size())
            writeRun(TextRun{run.text.substr(from), run.format, run.picture}, out);
        at += run.text.size();
    }
    // Cells that the runs did not close, as in a row without runs, still get their \cell, so that
    // there are as many as the \cellx words of the definition.
    for (; cell < cells.size(); ++cell)
        out += "\\cell ";
}

std::string writeRtf(const std::vector<Paragraph>& paragraphs) {
    RtfWriter writer;
    for (const Paragraph& paragraph : paragraphs)
        writer.note(paragraph);
    std::string out;
    writer.begin(out);
    for (const Paragraph& paragraph : paragraphs)
        writer.write(paragraph, out);
    writer.end(out);
    return out;
}

} // namespace ostrevel
