// Indexes the input as a plain document, whole and arriving in pieces, and checks the line index
// against the bytes.
#include "core/plaintext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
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

// The choices of checkArriving, taken from the input so that a run can be repeated.
class Choices {
public:
    explicit Choices(std::string_view input) : state_(static_cast<std::uint32_t>(input.size())) {
        for (const char c : input.substr(0, 16)) {
            state_ = (state_ ^ static_cast<unsigned char>(c)) * 16777619u;
        }
    }
    std::size_t below(std::size_t limit) {
        state_ = state_ * 1103515245u + 12345u;
        return limit == 0 ? 0 : (state_ >> 8) % limit;
    }

private:
    std::uint32_t state_;
};

void checkSameLine(const ostrevel::PlainText& text, const ostrevel::PlainText& whole,
                   std::size_t line) {
    check(text.lineStart(line) == whole.lineStart(line));
    check(text.line(line) == whole.line(line));
}

// The same bytes arriving in pieces, as a file that shows while it is read: into the room made
// for the size expected, or beyond it when the file grew, or short of it when it shrank. Lines
// that have ended never change; once finished, the index is that of the bytes read whole.
void checkArriving(std::string_view input) {
    const ostrevel::PlainText whole(input);
    Choices choose(input);
    const std::size_t expectedSizes[] = {input.size(), input.size() / 2, input.size() + 100};
    ostrevel::PlainText text = ostrevel::PlainText::arriving(expectedSizes[choose.below(3)]);
    const std::size_t mostPiece = std::max<std::size_t>(64, input.size() / 16);
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t piece = std::min(1 + choose.below(mostPiece), input.size() - at);
        const std::span<char> room = text.room();
        if (choose.below(2) == 0 && room.size() >= piece) {
            std::memcpy(room.data(), input.data() + at, piece);
            text.appended(piece);
        } else {
            text.append(input.substr(at, piece));
        }
        at += piece;
        check(!text.finished());
        check(text.bytes() == input.substr(0, at));
        check(text.lineCount() >= 1 && text.lineCount() <= whole.lineCount());
        if (text.lineCount() >= 2) {
            checkSameLine(text, whole, text.lineCount() - 2);
        }
    }
    text.finish();
    check(text.finished());
    check(text.bytes() == input);
    check(text.lineCount() == whole.lineCount());
    std::uint64_t widest = 0;
    for (std::size_t i = 0; i < whole.lineCount(); ++i) {
        checkSameLine(text, whole, i);
        widest = std::max<std::uint64_t>(widest, ostrevel::columnsOf(whole.line(i)));
        const bool hasTab = whole.line(i).find('\t') != std::string_view::npos;
        check(whole.lineHasTab(i) == hasTab && text.lineHasTab(i) == hasTab);
    }
    check(whole.widestLine() == widest);
    check(text.widestLine() == widest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkIndex(input);
    checkArriving(input);
    if (contains(input, kStretchByte)) {
        const std::string longLines = stretched(input);
        checkIndex(longLines);
        checkArriving(longLines);
    }
    return 0;
}
