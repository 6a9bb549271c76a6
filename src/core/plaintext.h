#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevel {

// A plain document: the file's bytes, unchanged, and where each line starts. CR LF, a lone LF and
// a lone CR each end one line; every other byte, NUL included, belongs to the text. There is one
// line more than there are line ends, so an empty text has one empty line.
class PlainText {
public:
    PlainText();
    explicit PlainText(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    std::size_t lineCount() const;
    // Offset of the first byte of the line.
    std::uint64_t lineStart(std::size_t line) const;
    // The line's bytes without its line end.
    std::string_view line(std::size_t line) const;
    // The line that holds the byte at offset (a line end belongs to the line it ends).
    std::size_t lineOf(std::uint64_t offset) const;

private:
    std::uint64_t lineEnd(std::size_t line) const;

    std::string bytes_;
    // Offsets of the second and later lines; 32 bits while the file allows it, to keep the index
    // small beside the bytes.
    std::vector<std::uint32_t> starts32_;
    std::vector<std::uint64_t> starts64_;
};

} // namespace ostrevel
