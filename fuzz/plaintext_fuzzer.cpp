// Indexes the input as a plain document and checks the line index against the bytes.
#include "core/plaintext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The index stores a line's distance from the one before in 16 bits; lines longer than that go
// another way. Inputs of a few kilobytes never reach it, so byte 0x01 stretches into a line of
// about that length (a few times per input, to keep each run quick).
constexpr char kStretchByte = '\x01';
constexpr std::size_t kStretchBase = 0xFFFF - 128;
constexpr int kMostStretches = 3;
// Every offset is looked up in inputs up to this size; in longer ones only the line edges.
constexpr std::size_t kEveryOffsetLimit = 4096;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// memchr, not string_view::find: the harness's own loops are instrumented and would be slow.
bool contains(std::string_view s, char c) {
    return !s.empty() && std::memchr(s.data(), c, s.size()) != nullptr;
}

std::string stretched(std::string_view input) {
    std::string text;
    int stretches = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == kStretchByte && stretches < kMostStretches && i + 1 < input.size()) {
            ++stretches;
            ++i;
            text.append(kStretchBase + static_cast<unsigned char>(input[i]), 'a');
        } else {
            text.push_back(input[i]);
        }
    }
    return text;
}

bool isLineEnd(std::string_view end) {
    return end == "\r\n" || end == "\n" || end == "\r";
}

void checkIndex(std::string_view input) {
    const ostrevel::PlainText text(input);
    check(text.bytes() == input);
    const std::size_t lines = text.lineCount();
    check(lines >= 1);
    check(text.lineStart(0) == 0);
    std::string rebuilt;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::uint64_t start = text.lineStart(i);
        const std::string_view line = text.line(i);
        check(start + line.size() <= input.size());
        check(line == input.substr(start, line.size()));
        check(!contains(line, '\n') && !contains(line, '\r'));
        const std::uint64_t next = i + 1 < lines ? text.lineStart(i + 1) : input.size();
        check(next >= start + line.size());
        const std::string_view end = input.substr(start + line.size(), next - start - line.size());
        check(i + 1 < lines ? isLineEnd(end) : end.empty());
        rebuilt.append(line).append(end);

        check(text.lineOf(start) == i);
        if (next > start) {
            check(text.lineOf(next - 1) == i);
        }
        if (input.size() <= kEveryOffsetLimit) {
            for (std::uint64_t offset = start; offset < next; ++offset) {
                check(text.lineOf(offset) == i);
            }
        }
    }
    check(rebuilt == input);
    // Offsets past the end belong to the last line.
    check(text.lineOf(input.size()) == lines - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkIndex(input);
    if (contains(input, kStretchByte)) {
        checkIndex(stretched(input));
    }
    return 0;
}
