#include "plaintext.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrevel {

namespace {

// Calls onLineStart(offset) for the offset just after every line end: CR LF, a lone LF and a
// lone CR each end one line. Line ends are rare in a block, so whole blocks without CR or LF are
// passed over sixteen bytes at a time.
template <typename OnLineStart>
void scanLineEnds(const char* data, std::size_t size, OnLineStart onLineStart) {
    std::size_t i = 0;
    auto lineEndAt = [&](std::size_t pos) {
        if (data[pos] == '\n') {
            onLineStart(pos + 1);
            return pos + 1;
        }
        if (pos + 1 < size && data[pos + 1] == '\n') {
            onLineStart(pos + 2);
            return pos + 2;
        }
        onLineStart(pos + 1);
        return pos + 1;
    };
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (i + 16 <= size) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        if (mask == 0) {
            i += 16;
            continue;
        }
        const std::size_t blockEnd = i + 16;
        while (mask != 0) {
            const std::size_t pos = i + static_cast<std::size_t>(__builtin_ctz(mask));
            const std::size_t next = lineEndAt(pos);
            // A CR LF pair may reach into the next block; drop the bits it consumed.
            const std::size_t consumed = std::min(next, blockEnd) - i;
            mask &= consumed >= 16 ? 0u : ~((1u << consumed) - 1u);
            if (next > blockEnd) {
                i = next;
                break;
            }
        }
        i = std::max(i, blockEnd);
    }
#endif
    while (i < size) {
        if (data[i] == '\n' || data[i] == '\r') {
            i = lineEndAt(i);
        } else {
            ++i;
        }
    }
}

} // namespace

PlainText::PlainText() = default;

PlainText::PlainText(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() <= std::numeric_limits<std::uint32_t>::max()) {
        scanLineEnds(bytes_.data(), bytes_.size(), [this](std::size_t start) {
            starts32_.push_back(static_cast<std::uint32_t>(start));
        });
        starts32_.shrink_to_fit();
    } else {
        scanLineEnds(bytes_.data(), bytes_.size(),
                     [this](std::size_t start) { starts64_.push_back(start); });
        starts64_.shrink_to_fit();
    }
}

std::size_t PlainText::lineCount() const {
    return 1 + starts32_.size() + starts64_.size();
}

std::uint64_t PlainText::lineStart(std::size_t line) const {
    if (line == 0) {
        return 0;
    }
    return starts64_.empty() ? starts32_[line - 1] : starts64_[line - 1];
}

std::uint64_t PlainText::lineEnd(std::size_t line) const {
    if (line + 1 >= lineCount()) {
        return bytes_.size();
    }
    std::uint64_t end = lineStart(line + 1);
    // Take off the line end: LF, CR, or CR LF.
    if (end > 0 && bytes_[end - 1] == '\n') {
        --end;
        if (end > lineStart(line) && bytes_[end - 1] == '\r') {
            --end;
        }
    } else if (end > 0) {
        --end;
    }
    return end;
}

std::string_view PlainText::line(std::size_t line) const {
    const std::uint64_t start = lineStart(line);
    return std::string_view(bytes_).substr(start, lineEnd(line) - start);
}

std::size_t PlainText::lineOf(std::uint64_t offset) const {
    auto find = [offset](const auto& starts) {
        return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                        starts.begin());
    };
    return starts64_.empty() ? find(starts32_) : find(starts64_);
}

} // namespace ostrevel
