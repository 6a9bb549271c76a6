#include "plaintext.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrevel {

namespace {

// Bit i is set where chunk[i] == byte, for the 64 bytes of a chunk.
std::uint64_t chunkMask(const char* chunk, char byte) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        const auto bits =
            static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        mask |= std::uint64_t{bits} << (16 * part);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
        mask |= std::uint64_t{chunk[i] == byte} << i;
    }
    return mask;
#endif
}

// Calls onLineStart(offset) for the offset just after every line end in data[from, to): each LF,
// and each CR that no LF follows; and onTab(offset) for every tab, all in the order of the bytes.
// The bytes are taken 64 at a time as bit masks, so the cost is per chunk, not per byte or per
// branch. A CR at to - 1 counts as a lone CR.
template <typename OnLineStart, typename OnTab>
void scanLineEnds(const char* data, std::size_t from, std::size_t to, OnLineStart onLineStart,
                  OnTab onTab) {
    std::size_t base = from;
    for (; base + 64 <= to; base += 64) {
        const std::uint64_t lf = chunkMask(data + base, '\n');
        const std::uint64_t cr = chunkMask(data + base, '\r');
        const std::uint64_t tabs = chunkMask(data + base, '\t');
        const bool lfAfterChunk = base + 64 < to && data[base + 64] == '\n';
        const std::uint64_t lfNext = (lf >> 1) | (std::uint64_t{lfAfterChunk} << 63);
        const std::uint64_t ends = lf | (cr & ~lfNext);
        for (std::uint64_t marks = ends | tabs; marks != 0; marks &= marks - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(marks));
            if ((tabs >> bit) & 1) {
                onTab(base + bit);
            } else {
                onLineStart(base + bit + 1);
            }
        }
    }
    for (std::size_t i = base; i < to; ++i) {
        if (data[i] == '\t') {
            onTab(i);
        } else if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == to || data[i + 1] != '\n'))) {
            onLineStart(i + 1);
        }
    }
}

constexpr std::size_t kLinesPerGroup = 64;
constexpr std::uint64_t kLongStep = 0xFFFF;

} // namespace

std::uint64_t columnsOf(std::string_view bytes) {
    std::uint64_t column = 0;
    for (const char c : bytes) {
        constexpr auto tab = static_cast<std::uint64_t>(kTabColumns);
        column = c == '\t' ? (column / tab + 1) * tab : column + 1;
    }
    return column;
}

PlainText::PlainText() : groupStarts_{0} {}

PlainText::PlainText(ByteBuffer bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {
    groupStarts_.assign(1, 0);
    // Real release notes have lines of about 40 to 80 bytes.
    steps_.reserve(size_ / 48 + 1);
    indexNewBytes();
    steps_.shrink_to_fit();
}

PlainText::PlainText(std::string_view bytes) : PlainText(ByteBuffer(bytes)) {}

PlainText PlainText::arriving(std::size_t expectedSize) {
    PlainText text;
    text.bytes_ = ByteBuffer(expectedSize);
    text.steps_.reserve(expectedSize / 48 + 1);
    text.finished_ = false;
    return text;
}

std::span<char> PlainText::room() {
    return {bytes_.data() + size_, bytes_.size() - size_};
}

void PlainText::append(std::string_view more) {
    if (bytes_.size() - size_ < more.size()) {
        // Growing moves every byte, so it grows by half again at a time.
        bytes_.resize(std::max(size_ + more.size(), bytes_.size() + bytes_.size() / 2));
    }
    std::copy(more.begin(), more.end(), bytes_.data() + size_);
    appended(more.size());
}

void PlainText::appended(std::size_t count) {
    size_ += std::min(count, bytes_.size() - size_);
    indexNewBytes();
}

void PlainText::finish() {
    finished_ = true;
    indexNewBytes();
}

void PlainText::indexNewBytes() {
    // A CR at the end waits for the next byte, which may be the LF of its pair.
    const std::size_t end =
        !finished_ && size_ > indexed_ && bytes_.data()[size_ - 1] == '\r' ? size_ - 1 : size_;
    const char* data = bytes_.data();
    auto onLineStart = [this, data](std::size_t start) {
        const std::size_t endLength =
            data[start - 1] == '\n' && start - 1 > lastStart_ && data[start - 2] == '\r' ? 2 : 1;
        const std::size_t contentEnd = start - endLength;
        widestEnded_ = std::max<std::uint64_t>(widestEnded_, contentEnd - lastStart_);
        if (lastLineHasTab_) {
            // Only a line that holds a tab has more columns than bytes.
            lastLineHasTab_ = false;
            widestEnded_ =
                std::max(widestEnded_,
                         columnsOf(std::string_view(data + lastStart_, contentEnd - lastStart_)));
        }
        if (lineCount_ % kLinesPerGroup == 0) {
            groupStarts_.push_back(start);
            steps_.push_back(0);
        } else if (start - lastStart_ > kLongStep) {
            longStarts_.emplace_back(lineCount_, start);
            steps_.push_back(0);
        } else {
            steps_.push_back(static_cast<std::uint16_t>(start - lastStart_));
        }
        lastStart_ = start;
        ++lineCount_;
    };
    auto onTab = [this](std::size_t) {
        if (!lastLineHasTab_) {
            lastLineHasTab_ = true;
            tabLines_.push_back(lineCount_ - 1);
        }
    };
    scanLineEnds(data, indexed_, end, onLineStart, onTab);
    indexed_ = end;
}

std::uint64_t PlainText::nextStart(std::size_t line, std::uint64_t start) const {
    const std::uint16_t step = steps_[line];
    if (step != 0) {
        return start + step;
    }
    return std::lower_bound(longStarts_.begin(), longStarts_.end(),
                            std::pair<std::size_t, std::uint64_t>(line + 1, 0))
        ->second;
}

std::uint64_t PlainText::lineStart(std::size_t line) const {
    const std::size_t group = line / kLinesPerGroup;
    std::uint64_t start = groupStarts_[group];
    for (std::size_t i = group * kLinesPerGroup; i < line; ++i) {
        start = nextStart(i, start);
    }
    return start;
}

std::uint64_t PlainText::contentEnd(std::size_t line) const {
    const std::string_view bytes = this->bytes();
    if (line + 1 >= lineCount_) {
        // A CR held back at the end is a line end still to come, not text.
        return !finished_ && indexed_ < size_ ? size_ - 1 : size_;
    }
    std::uint64_t end = lineStart(line + 1);
    // Take off the line end: LF, CR, or CR LF.
    if (bytes[end - 1] == '\n' && end - 1 > lineStart(line) && bytes[end - 2] == '\r') {
        return end - 2;
    }
    return end - 1;
}

std::uint64_t PlainText::widestLine() const {
    const std::uint64_t last = lineCount_ - 1;
    const std::uint64_t end = contentEnd(last);
    if (lineHasTab(last)) {
        return std::max(widestEnded_, columnsOf(bytes().substr(lastStart_, end - lastStart_)));
    }
    return std::max(widestEnded_, end - lastStart_);
}

bool PlainText::lineHasTab(std::size_t line) const {
    return std::binary_search(tabLines_.begin(), tabLines_.end(), line);
}

std::string_view PlainText::line(std::size_t line) const {
    const std::uint64_t start = lineStart(line);
    return bytes().substr(start, contentEnd(line) - start);
}

std::size_t PlainText::lineOf(std::uint64_t offset) const {
    const auto group = static_cast<std::size_t>(
        std::upper_bound(groupStarts_.begin(), groupStarts_.end(), offset) - groupStarts_.begin() -
        1);
    std::size_t line = group * kLinesPerGroup;
    const std::size_t groupEnd = std::min(lineCount_, line + kLinesPerGroup);
    for (std::uint64_t start = groupStarts_[group]; line + 1 < groupEnd; ++line) {
        start = nextStart(line, start);
        if (start > offset) {
            break;
        }
    }
    return line;
}

} // namespace ostrevel
