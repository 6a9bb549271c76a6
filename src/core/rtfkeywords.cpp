#include "rtfkeywords.h"

#include <algorithm>
#include <array>

namespace ostrevel {

namespace {

constexpr char32_t kLineSeparator = 0x2028;

struct Entry {
    std::string_view word;
    RtfKeywordInfo info;
};

constexpr Entry word(std::string_view name, RtfKeyword keyword) {
    return {name, {keyword, 0}};
}
constexpr Entry symbol(std::string_view name, char32_t character) {
    return {name, {RtfKeyword::character, character}};
}
constexpr Entry skipped(std::string_view name) {
    return {name, {RtfKeyword::skippedDestination, 0}};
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
    symbol("bullet", 0x2022),
    word("cell", RtfKeyword::cell),
    word("cf", RtfKeyword::cf),
    word("colortbl", RtfKeyword::colortbl),
    word("cpg", RtfKeyword::cpg),
    word("deff", RtfKeyword::deff),
    symbol("emdash", 0x2014),
    symbol("emspace", 0x2003),
    symbol("endash", 0x2013),
    symbol("enspace", 0x2002),
    word("f", RtfKeyword::f),
    word("fcharset", RtfKeyword::fcharset),
    word("fi", RtfKeyword::fi),
    skipped("fldinst"),
    word("fonttbl", RtfKeyword::fonttbl),
    skipped("footer"),
    skipped("footerf"),
    skipped("footerl"),
    skipped("footerr"),
    skipped("footnote"),
    word("fs", RtfKeyword::fs),
    skipped("ftncn"),
    skipped("ftnsep"),
    skipped("ftnsepc"),
    word("green", RtfKeyword::green),
    skipped("header"),
    skipped("headerf"),
    skipped("headerl"),
    skipped("headerr"),
    word("i", RtfKeyword::i),
    skipped("info"),
    symbol("ldblquote", 0x201C),
    word("li", RtfKeyword::li),
    symbol("line", kLineSeparator),
    skipped("listoverridetable"),
    skipped("listtable"),
    symbol("lquote", 0x2018),
    symbol("ltrmark", 0x200E),
    word("mac", RtfKeyword::mac),
    word("nestcell", RtfKeyword::cell),
    word("nestrow", RtfKeyword::row),
    skipped("nonshppict"),
    word("object", RtfKeyword::object),
    symbol("page", kLineSeparator), // no pages here: a page break starts a new line
    word("par", RtfKeyword::par),
    word("pard", RtfKeyword::pard),
    word("pc", RtfKeyword::pc),
    word("pca", RtfKeyword::pca),
    skipped("pict"),
    word("plain", RtfKeyword::plain),
    skipped("pn"), // old list numbering; \pntext carries the text to show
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
    word("sect", RtfKeyword::par),
    word("shp", RtfKeyword::object),
    word("shprslt", RtfKeyword::objectResult),
    word("strike", RtfKeyword::strike),
    word("striked", RtfKeyword::strike),
    skipped("stylesheet"),
    symbol("tab", U'\t'),
    skipped("tc"),
    skipped("txe"),
    word("u", RtfKeyword::u),
    word("uc", RtfKeyword::uc),
    word("ul", RtfKeyword::ul),
    word("uld", RtfKeyword::ul),
    word("uldash", RtfKeyword::ul),
    word("uldashd", RtfKeyword::ul),
    word("uldashdd", RtfKeyword::ul),
    word("uldb", RtfKeyword::ul),
    word("ulhwave", RtfKeyword::ul),
    word("ulldash", RtfKeyword::ul),
    word("ulnone", RtfKeyword::ulnone),
    word("ulth", RtfKeyword::ul),
    word("ulthd", RtfKeyword::ul),
    word("ulthdash", RtfKeyword::ul),
    word("ulthdashd", RtfKeyword::ul),
    word("ulthdashdd", RtfKeyword::ul),
    word("ulthldash", RtfKeyword::ul),
    word("ululdbwave", RtfKeyword::ul),
    word("ulw", RtfKeyword::ul),
    word("ulwave", RtfKeyword::ul),
    skipped("xe"),
    symbol("zwbo", 0x200B),
    symbol("zwj", 0x200D),
    symbol("zwnbo", 0x2060),
    symbol("zwnj", 0x200C),
});

static_assert(std::is_sorted(kEntries.begin(), kEntries.end(),
                             [](const Entry& a, const Entry& b) { return a.word < b.word; }));

} // namespace

RtfKeywordInfo lookupRtfKeyword(std::string_view name) {
    const auto it = std::lower_bound(kEntries.begin(), kEntries.end(), name,
                                     [](const Entry& e, std::string_view n) { return e.word < n; });
    if (it == kEntries.end() || it->word != name) {
        return {};
    }
    return it->info;
}

} // namespace ostrevel
