#pragma once

#include "bytebuffer.h"
#include "tabstop.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrevel {

// The columns bytes take: one a byte, and a tab to the next tab stop.
std::uint64_t columnsOf(std::string_view bytes);

// A plain document: the file's bytes, unchanged, and where each line starts. CR LF, a lone LF and
// a lone CR each end one line; every other byte, NUL included, belongs to the text. There is one
// line more than there are line ends, so an empty text has one empty line.
//
// A text can also arrive in pieces, so that a large file shows before all of it is read: write
// into room() and tell appended(), or append(), and finish() at the end. Until then a CR at the
// very end is held back, since an LF may follow it.
class PlainText {
public:
    PlainText();
    explicit PlainText(ByteBuffer bytes);
    explicit PlainText(std::string_view bytes);

    // An empty text that is still arriving, with room for the bytes it expects.
    static PlainText arriving(std::size_t expectedSize);
    // What is left of that room, to be written into and then told with appended().
    std::span<char> room();
    // `count` bytes written into room() now belong to the text.
    void appended(std::size_t count);
    // Bytes beyond the room, as when a file grew while it was read. Throws std::bad_alloc.
    void append(std::string_view more);
    void finish();
    bool finished() const { return finished_; }

    std::string_view bytes() const { return bytes_.view().substr(0, size_); }
    std::size_t lineCount() const { return lineCount_; }
    // Offset of the first byte of the line.
    std::uint64_t lineStart(std::size_t line) const;
    // The line's bytes without its line end.
    std::string_view line(std::size_t line) const;
    // The line that holds the byte at offset (a line end belongs to the line it ends).
    std::size_t lineOf(std::uint64_t offset) const;
    // The columns of the longest line, line ends not counted.
    std::uint64_t widestLine() const;
    // Whether the line holds a tab: only there do columns and bytes differ.
    bool lineHasTab(std::size_t line) const;

private:
    // Indexes the bytes that have come since the last call.
    void indexNewBytes();
    // Start of line + 1, given the start of line.
    std::uint64_t nextStart(std::size_t line, std::uint64_t start) const;
    std::uint64_t contentEnd(std::size_t line) const;

    ByteBuffer bytes_;
    std::size_t size_ = 0;
    std::size_t indexed_ = 0;
    bool finished_ = true;
    std::size_t lineCount_ = 1;
    std::uint64_t lastStart_ = 0;
    std::uint64_t widestEnded_ = 0;     // columns of the lines that have ended
    std::vector<std::size_t> tabLines_; // the lines that hold a tab, in order
    bool lastLineHasTab_ = false;
    // The index costs about two bytes a line: the start of every 64th line, and for each other
    // line its distance from the line before. A distance too large for 16 bits is stored as 0
    // and looked up among the long lines' starts.
    std::vector<std::uint64_t> groupStarts_;
    std::vector<std::uint16_t> steps_;
    std::vector<std::pair<std::size_t, std::uint64_t>> longStarts_;
};

} // namespace ostrevel
