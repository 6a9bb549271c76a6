/*
 * Maps the name of an RTF control word to what the reader should do with it: a keyword plus, for
 * some words, a code point or a small style value. The known words stand in one list, written with
 * a helper for each kind of word. At compile time each word is packed into three integers and
 * hashed to a place in a slot table that holds indices into the list. lookupRtfKeyword() packs the
 * name it is given, starts at the slot its hash picks and walks on until a word matches or a slot
 * is empty. The two packings, at compile time and at run time, must agree bit for bit. All tables
 * are constants, so lookups change no state and need no setup call.
 */
#include "rtfkeywords.h"

#include "richtext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ostrevel {

namespace {

// One row of the word list. Several words may carry the same info, as \qd and \qj do, and the word
// itself is not part of what a lookup returns.
struct Entry {
    // Views a string literal, which lives as long as the program, and holds the name without its
    // backslash.
    std::string_view word;
    // The last member is one byte whose meaning depends on the keyword: an underline style for ul,
    // a TableSide for the border keywords, a PictureKind for pictureKind. Whoever reads it has to
    // look at the keyword first.
    RtfKeywordInfo info;
};

// For words that the keyword alone identifies; the code point and the style byte stay 0.
constexpr Entry word(std::string_view name, RtfKeyword keyword) {
    return {name, {keyword, 0, 0}};
}
// All symbols share one keyword and differ only in the code point, so a new one needs a row in the
// list and no new enumerator.
constexpr Entry symbol(std::string_view name, char32_t character) {
    return {name, {RtfKeyword::character, character, 0}};
}
// Words made here give identical results, so a caller can't tell a skipped footnote from a skipped
// header.
constexpr Entry skipped(std::string_view name) {
    return {name, {RtfKeyword::skippedDestination, 0, 0}};
}
constexpr Entry underline(std::string_view name, UnderlineStyle style) {
    return {name, {RtfKeyword::ul, 0, static_cast<std::uint8_t>(style)}};
}
// The keyword says whose border it is and the byte says which side: \clbrdrt gives cellBorder with
// top, \trbrdrt gives rowBorder with top.
constexpr Entry side(std::string_view name, RtfKeyword keyword, TableSide tableSide) {
    return {name, {keyword, 0, static_cast<std::uint8_t>(tableSide)}};
}
// Finer variants collapse into the styles at hand: \brdrdash, \brdrdashd, \brdrdashdd and
// \brdrdashsm all come out as dashed.
constexpr Entry border(std::string_view name, BorderStyle style) {
    return {name, {RtfKeyword::borderStyle, 0, static_cast<std::uint8_t>(style)}};
}
// Names the format of a picture's data; \pict itself is a plain word with a keyword of its own.
constexpr Entry picture(std::string_view name, PictureKind kind) {
    return {name, {RtfKeyword::pictureKind, 0, static_cast<std::uint8_t>(kind)}};
}
// The three \clvertal words differ only in this byte, so \clvertalc gives cellVerticalAlignment
// with center.
constexpr Entry vertical(std::string_view name, VerticalAlignment alignment) {
    return {name, {RtfKeyword::cellVerticalAlignment, 0, static_cast<std::uint8_t>(alignment)}};
}

// Sorted by word, for the binary search.
constexpr auto kEntries = std::to_array<Entry>({
    skipped("aftncn"),
    skipped("aftnsep"),
    skipped("aftnsepc"),
    skipped("annotation"),
    word("ansi", RtfKeyword::ansi),
    word("ansicpg", RtfKeyword::ansicpg),
    word("b", RtfKeyword::b),
    word("blue", RtfKeyword::blue),
    side("box", RtfKeyword::paragraphBorder, TableSide::left),
    side("brdrb", RtfKeyword::paragraphBorder, TableSide::bottom),
    word("brdrcf", RtfKeyword::brdrcf),
    border("brdrdash", BorderStyle::dashed),
    border("brdrdashd", BorderStyle::dashed),
    border("brdrdashdd", BorderStyle::dashed),
    border("brdrdashsm", BorderStyle::dashed),
    border("brdrdb", BorderStyle::doubled),
    border("brdrdot", BorderStyle::dotted),
    border("brdrhair", BorderStyle::single),
    side("brdrl", RtfKeyword::paragraphBorder, TableSide::left),
    border("brdrnil", BorderStyle::none),
    border("brdrnone", BorderStyle::none),
    side("brdrr", RtfKeyword::paragraphBorder, TableSide::right),
    border("brdrs", BorderStyle::single),
    side("brdrt", RtfKeyword::paragraphBorder, TableSide::top),
    border("brdrth", BorderStyle::thick),
    border("brdrtriple", BorderStyle::doubled),
    word("brdrw", RtfKeyword::brdrw),
    symbol("bullet", 0x2022),
    word("caps", RtfKeyword::caps),
    word("cb", RtfKeyword::cb),
    word("cell", RtfKeyword::cell),
    word("cellx", RtfKeyword::cellx),
    word("cf", RtfKeyword::cf),
    word("chcbpat", RtfKeyword::chcbpat),
    side("clbrdrb", RtfKeyword::cellBorder, TableSide::bottom),
    side("clbrdrl", RtfKeyword::cellBorder, TableSide::left),
    side("clbrdrr", RtfKeyword::cellBorder, TableSide::right),
    side("clbrdrt", RtfKeyword::cellBorder, TableSide::top),
    word("clcbpat", RtfKeyword::clcbpat),
    word("clcfpat", RtfKeyword::clcfpat),
    word("clshdng", RtfKeyword::clshdng),
    vertical("clvertalb", VerticalAlignment::bottom),
    vertical("clvertalc", VerticalAlignment::center),
    vertical("clvertalt", VerticalAlignment::top),
    word("colortbl", RtfKeyword::colortbl),
    word("cpg", RtfKeyword::cpg),
    word("deff", RtfKeyword::deff),
    picture("dibitmap", PictureKind::bitmap),
    word("dn", RtfKeyword::dn),
    symbol("emdash", 0x2014),
    picture("emfblip", PictureKind::emf),
    symbol("emspace", 0x2003),
    symbol("endash", 0x2013),
    symbol("enspace", 0x2002),
    word("f", RtfKeyword::f),
    word("falt", RtfKeyword::falt),
    word("fbidi", RtfKeyword::fbidi),
    word("fcharset", RtfKeyword::fcharset),
    word("fdecor", RtfKeyword::fdecor),
    word("fi", RtfKeyword::fi),
    skipped("fldinst"),
    word("fmodern", RtfKeyword::fmodern),
    word("fnil", RtfKeyword::fnil),
    word("fonttbl", RtfKeyword::fonttbl),
    skipped("footer"),
    skipped("footerf"),
    skipped("footerl"),
    skipped("footerr"),
    skipped("footnote"),
    word("froman", RtfKeyword::froman),
    word("fs", RtfKeyword::fs),
    word("fscript", RtfKeyword::fscript),
    word("fswiss", RtfKeyword::fswiss),
    word("ftech", RtfKeyword::ftech),
    skipped("ftncn"),
    skipped("ftnsep"),
    skipped("ftnsepc"),
    word("green", RtfKeyword::green),
    skipped("header"),
    skipped("headerf"),
    skipped("headerl"),
    skipped("headerr"),
    word("highlight", RtfKeyword::highlight),
    word("i", RtfKeyword::i),
    word("ilvl", RtfKeyword::ilvl),
    skipped("info"),
    word("intbl", RtfKeyword::intbl),
    word("itap", RtfKeyword::itap),
    picture("jpegblip", PictureKind::jpeg),
    symbol("ldblquote", 0x201C),
    word("levelfollow", RtfKeyword::levelfollow),
    word("levelnfc", RtfKeyword::levelnfc),
    skipped("levelnumbers"),
    word("levelstartat", RtfKeyword::levelstartat),
    word("leveltext", RtfKeyword::leveltext),
    word("li", RtfKeyword::li),
    symbol("line", kLineSeparator),
    word("list", RtfKeyword::list),
    word("listid", RtfKeyword::listid),
    word("listlevel", RtfKeyword::listlevel),
    word("listoverride", RtfKeyword::listoverride),
    word("listoverridetable", RtfKeyword::listoverridetable),
    word("listtable", RtfKeyword::listtable),
    word("listtext", RtfKeyword::listtext),
    symbol("lquote", 0x2018),
    word("ls", RtfKeyword::ls),
    symbol("ltrmark", 0x200E),
    word("mac", RtfKeyword::mac),
    picture("macpict", PictureKind::macPict),
    word("nestcell", RtfKeyword::nestcell),
    word("nestrow", RtfKeyword::nestrow),
    word("nesttableprops", RtfKeyword::nesttableprops),
    skipped("nonesttables"), // what a reader without nested tables shows in their place
    skipped("nonshppict"),
    word("nosupersub", RtfKeyword::nosupersub),
    word("object", RtfKeyword::object),
    symbol("page", kLineSeparator), // no pages here: a page break starts a new line
    word("par", RtfKeyword::par),
    word("pard", RtfKeyword::pard),
    word("pc", RtfKeyword::pc),
    word("pca", RtfKeyword::pca),
    word("pich", RtfKeyword::pich),
    word("pichgoal", RtfKeyword::pichgoal),
    word("picscalex", RtfKeyword::picscalex),
    word("picscaley", RtfKeyword::picscaley),
    word("pict", RtfKeyword::pict),
    word("picw", RtfKeyword::picw),
    word("picwgoal", RtfKeyword::picwgoal),
    word("plain", RtfKeyword::plain),
    skipped("pn"), // old list numbering; \pntext carries the text to show
    picture("pngblip", PictureKind::png),
    word("pntext", RtfKeyword::listtext),
    word("qc", RtfKeyword::qc),
    word("qd", RtfKeyword::qj),
    word("qj", RtfKeyword::qj),
    word("ql", RtfKeyword::ql),
    symbol("qmspace", 0x2005),
    word("qr", RtfKeyword::qr),
    symbol("rdblquote", 0x201D),
    word("red", RtfKeyword::red),
    word("result", RtfKeyword::objectResult),
    skipped("revtbl"),
    word("ri", RtfKeyword::ri),
    word("row", RtfKeyword::row),
    symbol("rquote", 0x2019),
    symbol("rtlmark", 0x200F),
    skipped("rxe"),
    word("sa", RtfKeyword::sa),
    word("sb", RtfKeyword::sb),
    word("scaps", RtfKeyword::scaps),
    word("sect", RtfKeyword::par),
    word("shp", RtfKeyword::object),
    word("shppict", RtfKeyword::shppict),
    word("shprslt", RtfKeyword::objectResult),
    word("sl", RtfKeyword::sl),
    word("slmult", RtfKeyword::slmult),
    word("strike", RtfKeyword::strike),
    word("striked", RtfKeyword::striked),
    skipped("stylesheet"),
    word("sub", RtfKeyword::sub),
    word("super", RtfKeyword::super),
    symbol("tab", U'\t'),
    skipped("tc"),
    side("trbrdrb", RtfKeyword::rowBorder, TableSide::bottom),
    side("trbrdrh", RtfKeyword::rowBorder, TableSide::innerHorizontal),
    side("trbrdrl", RtfKeyword::rowBorder, TableSide::left),
    side("trbrdrr", RtfKeyword::rowBorder, TableSide::right),
    side("trbrdrt", RtfKeyword::rowBorder, TableSide::top),
    side("trbrdrv", RtfKeyword::rowBorder, TableSide::innerVertical),
    word("trgaph", RtfKeyword::trgaph),
    word("trleft", RtfKeyword::trleft),
    word("trowd", RtfKeyword::trowd),
    word("trrh", RtfKeyword::trrh),
    skipped("txe"),
    word("u", RtfKeyword::u),
    word("uc", RtfKeyword::uc),
    underline("ul", UnderlineStyle::single),
    underline("uld", UnderlineStyle::dotted),
    underline("uldash", UnderlineStyle::dash),
    underline("uldashd", UnderlineStyle::dashDot),
    underline("uldashdd", UnderlineStyle::dashDotDot),
    underline("uldb", UnderlineStyle::doubled),
    underline("ulhwave", UnderlineStyle::wave),
    underline("ulldash", UnderlineStyle::dash),
    word("ulnone", RtfKeyword::ulnone),
    underline("ulth", UnderlineStyle::thick),
    underline("ulthd", UnderlineStyle::dotted),
    underline("ulthdash", UnderlineStyle::dash),
    underline("ulthdashd", UnderlineStyle::dashDot),
    underline("ulthdashdd", UnderlineStyle::dashDotDot),
    underline("ulthldash", UnderlineStyle::dash),
    underline("ululdbwave", UnderlineStyle::wave),
    underline("ulw", UnderlineStyle::words),
    underline("ulwave", UnderlineStyle::wave),
    word("up", RtfKeyword::up),
    word("v", RtfKeyword::v),
    picture("wbitmap", PictureKind::ddb),
    word("wbmbitspixel", RtfKeyword::wbmbitspixel),
    word("wbmwidthbytes", RtfKeyword::wbmwidthbytes),
    picture("wmetafile", PictureKind::metafile),
    skipped("xe"),
    symbol("zwbo", 0x200B),
    symbol("zwj", 0x200D),
    symbol("zwnbo", 0x2060),
    symbol("zwnj", 0x200C),
});

// A row out of place stops the build, though the slot table would work with any order. Equal
// neighbours pass the check: of a word listed twice, the lookup finds the first row, because the
// second lands further along the same probe run.
static_assert(std::is_sorted(kEntries.begin(), kEntries.end(),
                             [](const Entry& a, const Entry& b) { return a.word < b.word; }),
              "kept sorted so that it reads like a list");

// Every control word of a document is looked up, so the lookup is one hash and, almost always,
// one comparison: an open-addressing table built at compile time, keyed by the word's letters
// packed into integers (zero past its end), which compare whole at once.
constexpr std::size_t kPackedLength = 24; // longer words are none of ours
using Packed = std::array<std::uint64_t, kPackedLength / 8>;

// Letter i of a part in bits 8i to 8i + 7.
constexpr std::uint64_t packPart(std::string_view letters) {
    // Takes at most eight letters, since a shift of 64 bits or more is undefined. For "cf", 'c'
    // (0x63) fills the lowest byte and 'f' (0x66) the next, giving 0x6663.
    std::uint64_t part = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // letters above it.
    for (std::size_t i = 0; i < letters.size(); ++i)
        part |= std::uint64_t{static_cast<unsigned char>(letters[i])} << (8 * i);
    return part;
}

// Splits a word into runs of eight letters: "listoverridetable" becomes "listover", "ridetabl" and
// "e". Letters past the 24th would be dropped without notice, so callers must rule out longer
// words. Zero bytes at the end of a name can't be told from padding.
constexpr Packed pack(std::string_view word) {
    Packed packed{};
    // Stopping at the word's end keeps substr() from being given a start beyond it, which would
    // throw; the remaining parts stay zero.
    for (std::size_t i = 0; i < packed.size() && 8 * i < word.size(); ++i)
        packed[i] = packPart(word.substr(8 * i, 8));
    return packed;
}

// packPart() of up to eight letters at run time, from at most two loads: a copy into a buffer
// and loads from it would wait for the copy's bytes to reach memory.
std::uint64_t loadPart(std::string_view letters) {
    const std::size_t n = letters.size();
    // The loads below put the first letter in the lowest byte only on a little-endian machine;
    // elsewhere the loop gives the same value more slowly.
    if constexpr (std::endian::native != std::endian::little) {
        return packPart(letters);
    } else if (n >= 4) {
        // Two loads of four bytes cover any length from four to eight without reading past the
        // letters. For "plain", low holds "plai" and high holds "lain", shifted up by 8 bits. The
        // shared "lai" then falls on the same bits in both, so the OR leaves it unchanged. With
        // four letters both loads are equal and the shift is 0; with eight it is 32.
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, letters.data(), 4);
        std::memcpy(&high, letters.data() + n - 4, 4);
        return std::uint64_t{low} | std::uint64_t{high} << (8 * (n - 4)); // they overlap alike
    } else if (n > 0) {
        // One to three letters are too few for a four-byte load, which would read beyond the name.
        return packPart(letters);
    }
    return 0;
}

// A longer word would be cut by pack() and could never be found, as the lookup turns away names of
// that length.
static_assert(std::all_of(kEntries.begin(), kEntries.end(),
                          [](const Entry& entry) { return entry.word.size() <= kPackedLength; }));

// A power of two, over four times the entries, so probe runs stay short.
constexpr std::size_t kSlots = 1024;
// Leaves at least three quarters of the slots empty. The probe loops rely on that, as they end
// only at an empty slot or a match. It also keeps every entry index well within 16 bits.
static_assert(kSlots >= 4 * kEntries.size());
// A slot no entry holds: entries are numbered from 0.
constexpr std::int16_t kEmptySlot = -1;

// Gives the slot where a word's probe run begins. All 24 bytes take part, and the sums and
// products wrap modulo 2^64, which is well defined for unsigned integers.
constexpr std::size_t slotOf(const Packed& packed) {
    // The low bits of a product depend only on the low bits of its factors, here the first letters
    // of each part, while the high bits depend on all of them. With 1024 slots the shift is 64 -
    // 10 = 54, which leaves a number from 0 to 1023.
    const std::uint64_t mixed = packed[0] * 0x9E3779B97F4A7C15u + packed[1] * 0xC2B2AE3D27D4EB4Fu +
                                packed[2] * 0x165667B19E3779F9u;
    // The high bits mix best.
    return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(kSlots)));
}

// Element i is the packed form of entry i, so one index from the slot table serves both arrays.
constexpr std::array<Packed, kEntries.size()> makePackedWords() {
    std::array<Packed, kEntries.size()> packed{};
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        packed[i] = pack(kEntries[i].word);
    return packed;
}
constexpr std::array<Packed, kEntries.size()> kPackedWords = makePackedWords();

// Places the entries by linear probing: when three words hash to slot 7, they take 7, 8 and 9 in
// list order.
constexpr std::array<std::int16_t, kSlots> makeSlots() {
    std::array<std::int16_t, kSlots> slots{};
    // Needed because zero-filled slots would all claim to hold entry 0.
    slots.fill(kEmptySlot);
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        // The mask wraps slot 1023 round to 0, which works because the number of slots is a power
        // of two. The lookup must step in the same way to follow the same run.
        std::size_t slot = slotOf(kPackedWords[i]);
        while (slots[slot] != kEmptySlot)
            slot = (slot + 1) & (kSlots - 1);
        slots[slot] = static_cast<std::int16_t>(i);
    }
    return slots;
}
constexpr std::array<std::int16_t, kSlots> kSlotTable = makeSlots();

} // namespace

// Names match byte for byte, so case counts and "PAR" is not "par". An empty name or an unknown
// word gives a value-initialised info.
RtfKeywordInfo lookupRtfKeyword(std::string_view name) {
    // Without this check a name of 25 letters or more would be compared by its first 24 alone, and
    // loadPart() never sees what was cut.
    if (name.size() > kPackedLength)
        return {};
    Packed packed{};
    for (std::size_t i = 0; i < packed.size() && 8 * i < name.size(); ++i)
        packed[i] = loadPart(name.substr(8 * i, 8));
    // An empty slot proves the word is unknown: entries are never removed, so a run has no gaps
    // between a word's first slot and the place it was put.
    for (std::size_t slot = slotOf(packed); kSlotTable[slot] != kEmptySlot;
         slot = (slot + 1) & (kSlots - 1)) {
        const auto index = static_cast<std::size_t>(kSlotTable[slot]);
        const Packed& word = kPackedWords[index];
        // Each XOR is zero only for equal parts, and the OR is zero only when all three are, so
        // the whole word is decided by one branch. Hashes may collide, so this comparison is what
        // makes the match exact.
        if (((word[0] ^ packed[0]) | (word[1] ^ packed[1]) | (word[2] ^ packed[2])) == 0)
            return kEntries[index].info;
    }
    return {};
}

} // namespace ostrevel
