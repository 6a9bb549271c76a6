#include "plaintext.h"

#include "tabstop.h"
#include "utf8.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrevel {

namespace {

// The scan reads 64 bytes at a time: one bit for each in a 64-bit mask.
constexpr std::size_t kChunk = 64;

// What the scan looks for in 64 bytes of text, a bit for each byte.
struct ChunkMasks {
    std::uint64_t lf = 0;
    std::uint64_t cr = 0;
    std::uint64_t tabs = 0;
    std::uint64_t high = 0; // beyond ASCII; looked for in UTF-8 only
};

// Each mask from one load of each 16 bytes.
template <bool kUtf8> ChunkMasks chunkMasks(const char* chunk) {
    ChunkMasks masks;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i tab = _mm_set1_epi8('\t');
    auto bits = [](__m128i compared, int part) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(compared))}
               << (16 * part);
    };
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        masks.lf |= bits(_mm_cmpeq_epi8(bytes, lf), part);
        masks.cr |= bits(_mm_cmpeq_epi8(bytes, cr), part);
        masks.tabs |= bits(_mm_cmpeq_epi8(bytes, tab), part);
        if constexpr (kUtf8)
            masks.high |= bits(bytes, part);
    }
#else
    for (std::size_t i = 0; i < kChunk; ++i) {
        const auto b = static_cast<unsigned char>(chunk[i]);
        masks.lf |= std::uint64_t{b == '\n'} << i;
        masks.cr |= std::uint64_t{b == '\r'} << i;
        masks.tabs |= std::uint64_t{b == '\t'} << i;
        masks.high |= std::uint64_t{kUtf8 && b >= 0x80} << i;
    }
#endif
    return masks;
}

// The bytes of UTF-8 art in 64 bytes: the leads E2, the second bytes 94 to 96 (U+2500 to
// U+25BF: lines, blocks, shades, squares and triangles) and the continuation bytes 80 to BF.
struct ArtMasks {
    std::uint64_t leads = 0;
    std::uint64_t second = 0;
    std::uint64_t continuation = 0;
};

ArtMasks artMasks(const char* chunk) {
    ArtMasks masks;
#if defined(__SSE2__)
    const __m128i lead = _mm_set1_epi8(static_cast<char>(0xE2));
    const __m128i firstSecond = _mm_set1_epi8(static_cast<char>(0x94));
    const __m128i secondSpan = _mm_set1_epi8(2);
    // As signed bytes, 80 to BF are the ones below C0.
    const __m128i firstLead = _mm_set1_epi8(static_cast<char>(0xC0));
    auto bits = [](__m128i compared, int part) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(compared))}
               << (16 * part);
    };
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        masks.leads |= bits(_mm_cmpeq_epi8(bytes, lead), part);
        // 94 to 96: at most 2 above 94, as unsigned bytes.
        const __m128i above = _mm_sub_epi8(bytes, firstSecond);
        masks.second |= bits(_mm_cmpeq_epi8(_mm_min_epu8(above, secondSpan), above), part);
        masks.continuation |= bits(_mm_cmplt_epi8(bytes, firstLead), part) & bits(bytes, part);
    }
#else
    for (std::size_t i = 0; i < kChunk; ++i) {
        const auto b = static_cast<unsigned char>(chunk[i]);
        masks.leads |= std::uint64_t{b == 0xE2} << i;
        masks.second |= std::uint64_t{b >= 0x94 && b <= 0x96} << i;
        masks.continuation |= std::uint64_t{(b & 0xC0) == 0x80} << i;
    }
#endif
    return masks;
}

// The bits set, without the POPCNT instruction the build may not assume: a call for each would
// cost more than this.
int countBits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// A chunk whose every byte beyond ASCII belongs to a character of U+2500 to U+25BF (lines,
// blocks, shades, squares and triangles: E2 94-96 xx). Such characters take one cell and one
// UTF-16 unit each, so a chunk of art is measured by counting its leads.
struct ArtChunk {
    std::uint64_t leads; // bit i: chunk[i] starts such a character
    std::size_t spill;   // bytes past the chunk that its last character takes
};

// The chunk as art, if it is: `high` marks its bytes beyond ASCII, of which the first `carried`
// belong to a character of the chunk before; `available` bytes from the chunk's start are there
// to read.
std::optional<ArtChunk> artChunk(const char* chunk, std::uint64_t high, std::size_t carried,
                                 std::size_t available) {
    high &= ~std::uint64_t{0} << carried;
    const ArtMasks masks = artMasks(chunk);
    const std::uint64_t leads = masks.leads;
    // Each lead followed by two bytes, and no other byte beyond ASCII.
    if ((leads | leads << 1 | leads << 2) != high || (leads << 1 & ~masks.second) != 0 ||
        (leads << 2 & ~masks.continuation) != 0)
        return std::nullopt;
    // A character that begins in the last two bytes ends in the next chunk.
    std::size_t spill = 0;
    if (const std::uint64_t last = leads >> (kChunk - 2); last != 0) {
        spill = last & 2 ? 2 : 1;
        if (available < kChunk + spill)
            return std::nullopt;
        const auto b = [chunk](std::size_t i) {
            return static_cast<unsigned char>(chunk[i]);
        };
        const bool secondOk = spill == 1 || (b(kChunk) >= 0x94 && b(kChunk) <= 0x96);
        if (!secondOk || (b(kChunk + spill - 1) & 0xC0) != 0x80)
            return std::nullopt;
    }
    return ArtChunk{leads, spill};
}

// Lines are indexed in groups of 64, a bit for each in its group's mask of lines that need a walk;
// a line's distance from the one before is kept in 16 bits, and a farther one is kept aside.
constexpr std::size_t kLinesPerGroup = 64;
constexpr std::uint64_t kLongStep = 0xFFFF;
// A long line keeps a place to walk on from every so many bytes: a walk to any column reads
// no more than that, and a line of a gigabyte keeps a few megabytes of places.
constexpr std::uint64_t kKeptPlaceSpacing = 4096;

// UTF-16 units of well-formed UTF-8 less its bytes.
std::int64_t unitsOverBytesOf(std::string_view bytes) {
    return static_cast<std::int64_t>(utf8::utf16Length(bytes)) -
           static_cast<std::int64_t>(bytes.size());
}

} // namespace

std::uint64_t columnsOf(std::string_view bytes) {
    std::uint64_t column = 0;
    for (const char c : bytes)
        column = columnAfter(c, column);
    return column;
}

PlainText::PlainText(PlainEncoding encoding)
    : encoding_(encoding), groupStarts_{0}, groupNotSimple_{0} {
    if (encoding_ == PlainEncoding::utf8)
        groupUnits_.assign(1, 0);
}

PlainText::PlainText(ByteBuffer bytes, PlainEncoding encoding) : PlainText(encoding) {
    bytes_ = std::move(bytes);
    size_ = bytes_.size();
    // Real release notes have lines of about 40 to 80 bytes.
    steps_.reserve(size_ / 48 + 1);
    indexNewBytes();
    steps_.shrink_to_fit();
}

PlainText::PlainText(std::string_view bytes, PlainEncoding encoding)
    : PlainText(ByteBuffer(bytes), encoding) {}

PlainText PlainText::arriving(std::size_t expectedSize, PlainEncoding encoding) {
    PlainText text(encoding);
    text.bytes_ = ByteBuffer(expectedSize);
    text.steps_.reserve(expectedSize / 48 + 1);
    text.finished_ = false;
    return text;
}

std::span<char> PlainText::room() {
    return {bytes_.data() + size_, bytes_.size() - size_};
}

void PlainText::append(std::string_view more) {
    put(more);
    indexNewBytes();
}

void PlainText::put(std::string_view more) {
    if (bytes_.size() - size_ < more.size()) {
        // Growing moves every byte, so it grows by half again at a time.
        bytes_.resize(std::max(size_ + more.size(), bytes_.size() + bytes_.size() / 2));
    }
    std::copy(more.begin(), more.end(), bytes_.data() + size_);
    size_ += more.size();
}

void PlainText::appended(std::size_t count) {
    size_ += std::min(count, bytes_.size() - size_);
    indexNewBytes();
}

void PlainText::dropCutCharacter() {
    if (encoding_ == PlainEncoding::utf8 && !finished_ && indexed_ < size_ &&
        bytes_.data()[size_ - 1] != '\r')
        size_ = indexed_;
}

void PlainText::finish() {
    finished_ = true;
    indexNewBytes();
}

void PlainText::indexNewBytes() {
    for (;;) {
        // A CR at the end waits for the next byte, which may be the LF of its pair.
        const std::size_t end =
            !finished_ && size_ > indexed_ && bytes_.data()[size_ - 1] == '\r' ? size_ - 1 : size_;
        std::size_t stoppedAt = end;
        const Scanned scanned = encoding_ == PlainEncoding::utf8
                                    ? scan<true>(indexed_, end, stoppedAt)
                                    : scan<false>(indexed_, end, stoppedAt);
        indexed_ = stoppedAt;
        if (scanned == Scanned::done || (scanned == Scanned::cut && !finished_))
            return;
        repairFrom(stoppedAt);
    }
}

// Goes through data[from, to) in the order of the bytes: every line end, every tab, and in
// UTF-8 every character beyond ASCII. The bytes are taken 64 at a time as bit masks, so what
// costs is what the masks mark, not each byte. A CR at to - 1 counts as a lone CR. Stops at a
// UTF-8 sequence that is ill-formed or cut by `to`, with stoppedAt there.
template <bool kUtf8>
PlainText::Scanned PlainText::scan(std::size_t from, std::size_t to, std::size_t& stoppedAt) {
    const char* data = bytes_.data();
    // The open line's state, in locals that stay in registers while the bytes are gone through.
    std::int64_t columns = open_.columns;
    std::int64_t units = open_.units;
    bool simple = open_.simple;
    std::uint64_t lastKept = open_.lastKept;
    std::uint64_t lineStart = lastStart_;
    auto keep = [&](std::uint64_t index) {
        keepPlace(index, columns, units);
        lastKept = index;
    };
    auto endAt = [&](std::size_t start) {
        endLine(start, {columns, units, simple, lastKept});
        columns = units = 0;
        simple = true;
        lastKept = 0;
        lineStart = start;
    };
    auto onTab = [&](std::size_t at) __attribute__((always_inline)) {
        const std::uint64_t index = at - lineStart;
        const auto column = static_cast<std::uint64_t>(static_cast<std::int64_t>(index) + columns);
        if (kUtf8 && index - lastKept >= kKeptPlaceSpacing) [[unlikely]]
            keep(index);
        columns += static_cast<std::int64_t>(nextTabStop(column) - column) - 1;
        simple = false;
    };
    // The first byte not yet gone through: a character's continuation bytes are marked too.
    std::size_t unread = from;
    // Takes the character at `at`; returns its length, or 0 where the text stops being
    // well-formed.
    auto onCharacter = [&](std::size_t at) __attribute__((always_inline))->std::size_t {
        const auto b0 = static_cast<unsigned char>(data[at]);
        char32_t character = 0;
        std::size_t length = 3;
        // Most characters beyond ASCII in release notes are the art's, U+2500 to U+25FF:
        // three bytes of a plain form, told well-formed without the general reader.
        if (b0 >= 0xE1 && b0 <= 0xEC && at + 2 < to && utf8::isContinuation(data[at + 1]) &&
            utf8::isContinuation(data[at + 2])) [[likely]] {
            character = utf8::decodeWellFormed(data + at);
        } else {
            const utf8::Sequence s = utf8::next(std::string_view(data + at, to - at));
            if (!s.wellFormed)
                return 0;
            character = s.character;
            length = static_cast<std::size_t>(s.length);
        }
        const std::uint64_t index = at - lineStart;
        int cells = cellWidth(character);
        if (cells == 0 && (index == 0 || data[at - 1] == '\t')) [[unlikely]]
            cells = cellsOf(character, true);
        if (cells > 0 && index - lastKept >= kKeptPlaceSpacing) [[unlikely]]
            keep(index);
        const auto signedLength = static_cast<std::int64_t>(length);
        columns += cells - signedLength;
        units += (character >= 0x10000 ? 2 : 1) - signedLength;
        simple = false;
        unread = at + length;
        return length;
    };
    auto finishScan = [&](std::size_t at, Scanned scanned) {
        open_ = {columns, units, simple, lastKept};
        stoppedAt = at;
        return scanned;
    };
    auto stop = [&](std::size_t at) {
        return finishScan(at, utf8::next(std::string_view(data + at, to - at)).cut
                                  ? Scanned::cut
                                  : Scanned::illFormed);
    };

    std::size_t base = from;
    for (; base + kChunk <= to; base += kChunk) {
        const ChunkMasks masks = chunkMasks<kUtf8>(data + base);
        const std::uint64_t lf = masks.lf;
        const std::uint64_t cr = masks.cr;
        const std::uint64_t tabs = masks.tabs;
        const std::uint64_t high = masks.high;
        const bool lfAfterChunk = base + kChunk < to && data[base + kChunk] == '\n';
        const std::uint64_t lfNext = (lf >> 1) | (std::uint64_t{lfAfterChunk} << 63);
        const std::uint64_t ends = lf | (cr & ~lfNext);
        if constexpr (kUtf8) {
            const auto first = static_cast<unsigned char>(data[base]);
            if (!simple && base >= unread && first < 0x80 && first != '\r' && first != '\n' &&
                base - lineStart - lastKept >= kKeptPlaceSpacing) [[unlikely]] {
                // A long stretch of ASCII in a long line keeps its places too.
                keep(base - lineStart);
            }
        }
        if constexpr (kUtf8) {
            const std::size_t carried = unread > base ? unread - base : 0;
            const std::optional<ArtChunk> art =
                high != 0 ? artChunk(data + base, high, carried, to - base) : std::nullopt;
            if (art && base + kChunk - lineStart - lastKept < kKeptPlaceSpacing) [[likely]] {
                // Each lead starts a three-byte character of one cell and one unit.
                std::uint64_t uncounted = art->leads;
                auto count = [&](std::uint64_t below) {
                    const std::int64_t n = countBits(uncounted & below);
                    uncounted &= ~below;
                    columns -= 2 * n;
                    units -= 2 * n;
                    simple = simple && n == 0;
                };
                for (std::uint64_t marks = ends | tabs; marks != 0; marks &= marks - 1) {
                    const auto bit = static_cast<std::size_t>(__builtin_ctzll(marks));
                    count((std::uint64_t{1} << bit) - 1);
                    if ((tabs >> bit) & 1)
                        onTab(base + bit);
                    else
                        endAt(base + bit + 1);
                }
                count(~std::uint64_t{0});
                unread = base + kChunk + art->spill;
                continue;
            }
        }
        std::uint64_t marks = ends | tabs | high;
        if (kUtf8 && unread > base) {
            // The rest of a character that began in the chunk before.
            marks &= ~std::uint64_t{0} << (unread - base);
        }
        for (; marks != 0; marks &= marks - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(marks));
            const std::size_t at = base + bit;
            if (kUtf8 && ((high >> bit) & 1)) {
                const std::size_t length = onCharacter(at);
                if (length == 0) [[unlikely]]
                    return stop(at);
                // Its continuation bytes are no marks of their own.
                if (bit + length < kChunk)
                    marks &= ~(((std::uint64_t{1} << length) - 2) << bit);
                else
                    marks &= (std::uint64_t{1} << bit) | ((std::uint64_t{1} << bit) - 1);
            } else if ((tabs >> bit) & 1) {
                onTab(at);
            } else {
                endAt(at + 1);
            }
        }
    }
    for (std::size_t i = base; i < to; ++i) {
        const char c = data[i];
        if (c == '\t') {
            onTab(i);
        } else if (c == '\n' || (c == '\r' && (i + 1 == to || data[i + 1] != '\n'))) {
            endAt(i + 1);
        } else if (kUtf8 && static_cast<unsigned char>(c) >= 0x80 && i >= unread) {
            if (onCharacter(i) == 0)
                return stop(i);
        }
    }
    return finishScan(to, Scanned::done);
}

void PlainText::endLine(std::size_t start, const OpenLine& open) {
    const char* data = bytes_.data();
    const std::size_t endLength =
        data[start - 1] == '\n' && start - 1 > lastStart_ && data[start - 2] == '\r' ? 2 : 1;
    const std::size_t contentEnd = start - endLength;
    const std::uint64_t length = contentEnd - lastStart_;
    const auto cells = static_cast<std::uint64_t>(static_cast<std::int64_t>(length) + open.columns);
    widestEnded_ = std::max(widestEnded_, cells);
    const std::size_t line = lineCount_ - 1;
    if (!open.simple) {
        groupNotSimple_.back() |= std::uint64_t{1} << (line % kLinesPerGroup);
        if (open.lastKept > 0) {
            // A long line's end is kept too: what it holds is known without a walk.
            keepPlace(length, open.columns, open.units);
        }
    }
    endedUnits_ += open.units;
    if (lineCount_ % kLinesPerGroup == 0) {
        groupStarts_.push_back(start);
        groupNotSimple_.push_back(0);
        if (encoding_ == PlainEncoding::utf8) {
            groupUnits_.push_back(
                static_cast<std::uint64_t>(static_cast<std::int64_t>(start) + endedUnits_));
        }
        steps_.push_back(0);
    } else if (start - lastStart_ > kLongStep) {
        longStarts_.emplace_back(lineCount_, start);
        steps_.push_back(0);
    } else {
        steps_.push_back(static_cast<std::uint16_t>(start - lastStart_));
    }
    lastStart_ = start;
    ++lineCount_;
}

void PlainText::keepPlace(std::uint64_t index, std::int64_t columns, std::int64_t units) {
    const auto signedIndex = static_cast<std::int64_t>(index);
    kept_.push_back({lineCount_ - 1,
                     {index, static_cast<std::uint64_t>(signedIndex + columns),
                      static_cast<std::uint64_t>(signedIndex + units)}});
}

void PlainText::repairFrom(std::size_t at) {
    const std::string tail(bytes_.data() + at, size_ - at);
    std::string repaired;
    repaired.reserve(tail.size() + 8);
    std::string_view rest = tail;
    while (!rest.empty()) {
        const std::size_t wellFormed = utf8::wellFormedPrefix(rest);
        repaired.append(rest.substr(0, wellFormed));
        rest.remove_prefix(wellFormed);
        if (rest.empty())
            break;
        const utf8::Sequence s = utf8::next(rest);
        if (s.cut && !finished_) {
            repaired.append(rest); // the rest of the character may still come
            break;
        }
        utf8::append(repaired, utf8::kReplacement);
        rest.remove_prefix(static_cast<std::size_t>(s.length));
    }
    size_ = at;
    put(repaired);
}

std::uint64_t PlainText::nextStart(std::size_t line, std::uint64_t start) const {
    const std::uint16_t step = steps_[line];
    if (step != 0)
        return start + step;
    return std::lower_bound(longStarts_.begin(), longStarts_.end(),
                            std::pair<std::size_t, std::uint64_t>(line + 1, 0))
        ->second;
}

std::uint64_t PlainText::lineStart(std::size_t line) const {
    const std::size_t group = line / kLinesPerGroup;
    std::uint64_t start = groupStarts_[group];
    for (std::size_t i = group * kLinesPerGroup; i < line; ++i)
        start = nextStart(i, start);
    return start;
}

std::uint64_t PlainText::contentEnd(std::size_t line) const {
    if (line + 1 >= lineCount_) {
        // What is held back at the end (a CR, a cut character) is not text yet.
        return indexed_;
    }
    const std::string_view bytes = this->bytes();
    std::uint64_t end = lineStart(line + 1);
    // Take off the line end: LF, CR, or CR LF.
    if (bytes[end - 1] == '\n' && end - 1 > lineStart(line) && bytes[end - 2] == '\r')
        return end - 2;
    return end - 1;
}

std::uint64_t PlainText::widestLine() const {
    const std::uint64_t open = indexed_ - lastStart_;
    return std::max(widestEnded_,
                    static_cast<std::uint64_t>(static_cast<std::int64_t>(open) + open_.columns));
}

bool PlainText::lineIsSimple(std::size_t line) const {
    if (line + 1 >= lineCount_)
        return open_.simple;
    return ((groupNotSimple_[line / kLinesPerGroup] >> (line % kLinesPerGroup)) & 1) == 0;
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
        if (start > offset)
            break;
    }
    return line;
}

std::int64_t PlainText::unitsOverBytes(std::size_t line) const {
    if (encoding_ != PlainEncoding::utf8 || lineIsSimple(line))
        return 0;
    if (line + 1 >= lineCount_)
        return open_.units;
    const auto kept =
        std::lower_bound(kept_.begin(), kept_.end(), line + 1,
                         [](const KeptPlace& place, std::size_t l) { return place.line < l; });
    if (kept != kept_.begin() && std::prev(kept)->line == line) {
        // The line's end, kept as it is long.
        const CellPlace& end = std::prev(kept)->place;
        return static_cast<std::int64_t>(end.units) - static_cast<std::int64_t>(end.index);
    }
    return unitsOverBytesOf(this->line(line));
}

std::uint64_t PlainText::lineUnits(std::size_t line) const {
    if (encoding_ != PlainEncoding::utf8)
        return lineStart(line);
    const std::size_t group = line / kLinesPerGroup;
    auto units =
        static_cast<std::int64_t>(groupUnits_[group] + lineStart(line) - groupStarts_[group]);
    for (std::size_t l = group * kLinesPerGroup; l < line; ++l)
        units += unitsOverBytes(l);
    return static_cast<std::uint64_t>(units);
}

std::size_t PlainText::lineOfUnit(std::uint64_t units) const {
    if (encoding_ != PlainEncoding::utf8)
        return lineOf(units);
    const auto group = static_cast<std::size_t>(
        std::upper_bound(groupUnits_.begin(), groupUnits_.end(), units) - groupUnits_.begin() - 1);
    std::size_t line = group * kLinesPerGroup;
    const std::size_t groupEnd = std::min(lineCount_, line + kLinesPerGroup);
    std::uint64_t start = groupStarts_[group];
    auto lineUnitStart = static_cast<std::int64_t>(groupUnits_[group]);
    for (; line + 1 < groupEnd; ++line) {
        const std::uint64_t nextLineStart = nextStart(line, start);
        lineUnitStart += static_cast<std::int64_t>(nextLineStart - start) + unitsOverBytes(line);
        if (static_cast<std::uint64_t>(lineUnitStart) > units)
            break;
        start = nextLineStart;
    }
    return line;
}

std::uint64_t PlainText::unitCount() const {
    if (encoding_ != PlainEncoding::utf8)
        return size_;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(indexed_) + endedUnits_ +
                                      open_.units);
}

CellPlace PlainText::placeBefore(std::size_t line, Measure measure, std::uint64_t value) const {
    const auto first = std::lower_bound(
        kept_.begin(), kept_.end(), line,
        [](const KeptPlace& place, std::size_t l) { return place.line < l; });
    const auto last =
        std::lower_bound(first, kept_.end(), line + 1,
                         [](const KeptPlace& place, std::size_t l) { return place.line < l; });
    auto valueOf = [measure](const CellPlace& place) {
        switch (measure) {
        case Measure::index:
            return place.index;
        case Measure::column:
            return place.column;
        case Measure::units:
            return place.units;
        }
        return place.index;
    };
    const auto after =
        std::upper_bound(first, last, value, [&](std::uint64_t v, const KeptPlace& place) {
            return v < valueOf(place.place);
        });
    return after == first ? CellPlace{} : std::prev(after)->place;
}

} // namespace ostrevel
