#pragma once

#include "bytebuffer.h"
#include "linecells.h"
#include "tabstop.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrevel {

// The columns bytes of code page 437 take: one a byte, and a tab to the next tab stop.
std::uint64_t columnsOf(std::string_view bytes);

// What a plain document's bytes are: code page 437, one byte a character, or UTF-8.
enum class PlainEncoding : std::uint8_t { cp437, utf8 };

// A plain document: the file's bytes and where each line starts. CR LF, a lone LF and a lone CR
// each end one line; every other byte, NUL included, belongs to the text. There is one line
// more than there are line ends, so an empty text has one empty line.
//
// UTF-8 text is kept well-formed: each ill-formed sequence is replaced by U+FFFD as it arrives.
// A character takes the cells of its width (see linecells.h), and the flat offsets count UTF-16
// units; in code page 437 a byte is one cell and one offset (a tab aside).
//
// A text can also arrive in pieces, so that a large file shows before all of it is read: write
// into room() and tell appended(), or append(), and finish() at the end. Until then a CR at the
// very end is held back, since an LF may follow it, and so is a character cut by the end.
class PlainText {
public:
    explicit PlainText(PlainEncoding encoding = PlainEncoding::cp437);
    explicit PlainText(ByteBuffer bytes, PlainEncoding encoding = PlainEncoding::cp437);
    explicit PlainText(std::string_view bytes, PlainEncoding encoding = PlainEncoding::cp437);

    // An empty text that is still arriving, with room for the bytes it expects.
    static PlainText arriving(std::size_t expectedSize,
                              PlainEncoding encoding = PlainEncoding::cp437);
    // What is left of that room, to be written into and then told with appended().
    std::span<char> room();
    // `count` bytes written into room() now belong to the text. Throws std::bad_alloc when
    // replacing ill-formed UTF-8 outgrows memory.
    void appended(std::size_t count);
    // Bytes beyond the room, as when a file grew while it was read. Throws std::bad_alloc.
    void append(std::string_view more);
    void finish();
    bool finished() const { return finished_; }
    // Before finish(): a UTF-8 character cut by the end is left out rather than shown as
    // U+FFFD, as where a limit cut the text.
    void dropCutCharacter();

    PlainEncoding encoding() const { return encoding_; }
    std::string_view bytes() const { return bytes_.view().substr(0, size_); }
    std::size_t lineCount() const { return lineCount_; }
    // Offset of the first byte of the line.
    std::uint64_t lineStart(std::size_t line) const;
    // The line's bytes without its line end.
    std::string_view line(std::size_t line) const;
    // The line that holds the byte at offset (a line end belongs to the line it ends).
    std::size_t lineOf(std::uint64_t offset) const;
    // The cells of the longest line, line ends not counted.
    std::uint64_t widestLine() const;
    // Whether each byte of the line is one character of one cell: no tab, and in UTF-8 nothing
    // beyond ASCII. Only elsewhere must a line be walked to learn its columns.
    bool lineIsSimple(std::size_t line) const;

    // The flat offsets: UTF-16 units, each line end counted as its bytes.
    // The offset of a line's first character.
    std::uint64_t lineUnits(std::size_t line) const;
    // The line that holds the character at an offset.
    std::size_t lineOfUnit(std::uint64_t units) const;
    std::uint64_t unitCount() const;

    // In a line that is not simple, a place to walk on from (with CellWalker) to reach a
    // column, a byte or an offset: the last one known at or before it. Long lines keep such
    // places every few kilobytes, so no walk is long.
    enum class Measure { index, column, units };
    CellPlace placeBefore(std::size_t line, Measure measure, std::uint64_t value) const;

private:
    // A place kept in a long line, to walk on from.
    struct KeptPlace {
        std::size_t line;
        CellPlace place;
    };
    // What is known of the last line, which may still grow.
    struct OpenLine {
        std::int64_t columns = 0; // its columns less its bytes
        std::int64_t units = 0;   // its UTF-16 units less its bytes
        bool simple = true;
        std::uint64_t lastKept = 0; // where the last place was kept in it
    };
    enum class Scanned { done, cut, illFormed };

    // Indexes the bytes that have come since the last call.
    void indexNewBytes();
    template <bool kUtf8> Scanned scan(std::size_t from, std::size_t to, std::size_t& stoppedAt);
    void endLine(std::size_t start, const OpenLine& open);
    // Adds bytes at the end, making room as needed, without indexing them.
    void put(std::string_view more);
    // Replaces the ill-formed sequences from offset `at` on with U+FFFD.
    void repairFrom(std::size_t at);
    void keepPlace(std::uint64_t index, std::int64_t columns, std::int64_t units);
    // Start of line + 1, given the start of line.
    std::uint64_t nextStart(std::size_t line, std::uint64_t start) const;
    std::uint64_t contentEnd(std::size_t line) const;
    // The UTF-16 units of a line, its end not counted, less its bytes.
    std::int64_t unitsOverBytes(std::size_t line) const;

    ByteBuffer bytes_;
    PlainEncoding encoding_ = PlainEncoding::cp437;
    std::size_t size_ = 0;
    std::size_t indexed_ = 0;
    bool finished_ = true;
    std::size_t lineCount_ = 1;
    std::uint64_t lastStart_ = 0;
    std::uint64_t widestEnded_ = 0; // cells of the lines that have ended
    OpenLine open_;
    std::int64_t endedUnits_ = 0; // UTF-16 units less bytes, of the lines that have ended
    // The index costs about two bytes a line: the start of every 64th line, and for each other
    // line its distance from the line before. A distance too large for 16 bits is stored as 0
    // and looked up among the long lines' starts.
    std::vector<std::uint64_t> groupStarts_;
    std::vector<std::uint16_t> steps_;
    std::vector<std::pair<std::size_t, std::uint64_t>> longStarts_;
    // For each group of 64 lines, a bit for each line that is not simple; and in UTF-8, the
    // offset of the group's first character.
    std::vector<std::uint64_t> groupNotSimple_;
    std::vector<std::uint64_t> groupUnits_;
    std::vector<KeptPlace> kept_; // in order of line and place
};

} // namespace ostrevel
