#pragma once

#include "bytebuffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrevel {

// A plain document: the file's bytes, unchanged, and where each line starts. CR LF, a lone LF and
// a lone CR each end one line; every other byte, NUL included, belongs to the text. There is one
// line more than there are line ends, so an empty text has one empty line.
class PlainText {
public:
    PlainText();
    explicit PlainText(ByteBuffer bytes);
    explicit PlainText(std::string_view bytes);

    std::string_view bytes() const { return bytes_.view(); }
    std::size_t lineCount() const { return lineCount_; }
    // Offset of the first byte of the line.
    std::uint64_t lineStart(std::size_t line) const;
    // The line's bytes without its line end.
    std::string_view line(std::size_t line) const;
    // The line that holds the byte at offset (a line end belongs to the line it ends).
    std::size_t lineOf(std::uint64_t offset) const;

private:
    void index();
    // Start of line + 1, given the start of line.
    std::uint64_t nextStart(std::size_t line, std::uint64_t start) const;
    std::uint64_t contentEnd(std::size_t line) const;

    ByteBuffer bytes_;
    std::size_t lineCount_ = 1;
    // The index costs about two bytes a line: the start of every 64th line, and for each other
    // line its distance from the line before. A distance too large for 16 bits is stored as 0
    // and looked up among the long lines' starts.
    std::vector<std::uint64_t> groupStarts_;
    std::vector<std::uint16_t> steps_;
    std::vector<std::pair<std::size_t, std::uint64_t>> longStarts_;
};

} // namespace ostrevel
