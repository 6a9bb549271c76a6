/*
 * Turns the fonts and colours of a document's runs into Qt character formats through linked
 * tables. intern() gives each distinct font part an index that stays valid for the object's life,
 * viewFont() maps that index to a font for the current viewer format on first use, and
 * charFormat() joins the font with a colour. setFormat() drops the results of the last two steps
 * but keeps the indices, so runs stay as they are when the viewer's font, resolution or colours
 * change.
 */
#include "runformats.h"

#include "core/fontsize.h"
#include "core/textcontrast.h"
#include "paragraphstore.h"

#include <algorithm>
#include <optional>

namespace vcl {

namespace {

// Formats made at most; beyond that the cache starts afresh, so a document of many colours
// does not keep one for each.
constexpr std::size_t kCharFormatCacheLimit = 4096;

} // namespace

// Leaves the colour out, as intern() clears it before any lookup. Unset fields get values of their
// own: a missing size mixes in 0 where a size of 0 mixes in 1, and a missing background mixes in
// 0x1000000, one above the largest 24-bit colour.
std::size_t RunFormats::FormatHash::operator()(const ostrevel::CharFormat& f) const {
    std::size_t h = f.fontFamily ? std::hash<std::string>{}(*f.fontFamily) : 0;
    auto mix = [&h](std::size_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(std::hash<std::string>{}(f.fontAlternative));
    mix(f.sizeHalfPoints ? static_cast<std::size_t>(*f.sizeHalfPoints) + 1 : 0);
    mix((f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.strikeOut ? 4u : 0u) |
        (f.doubleStrike ? 8u : 0u) | (static_cast<unsigned>(f.fontKind) << 4) |
        (static_cast<unsigned>(f.underline) << 8) | (static_cast<unsigned>(f.capitals) << 12) |
        (static_cast<unsigned>(f.script) << 14));
    mix(static_cast<std::size_t>(f.baselineShiftHalfPoints));
    mix(f.background ? *f.background : 0x1000000);
    return h;
}

RunFormats::RunFormats() {
    intern(ostrevel::CharFormat{});
}

int RunFormats::intern(ostrevel::CharFormat&& format) {
    format.color.reset();
    // Runs mostly take the font part of the run before, or of the one before that (a word in
    // bold, a run in colour): those are compared before any hashing.
    for (const int recent : recentFonts_) {
        // A hit leaves the order of the two as it is, so runs that alternate between two fonts
        // keep hitting.
        if (recent >= 0 && documentFonts_[static_cast<std::size_t>(recent)] == format)
            return recent;
    }
    // The new index is the list's size before the push, so documentFonts_ and viewFontOf_ must
    // grow together with the map. The map copies its key, which leaves the format free to be moved
    // below.
    const auto [at, added] =
        fontIndex_.try_emplace(format, static_cast<int>(documentFonts_.size()));
    if (added) {
        documentFonts_.push_back(std::move(format));
        viewFontOf_.push_back(-1);
    }
    recentFonts_[1] = recentFonts_[0];
    recentFonts_[0] = at->second;
    return at->second;
}

void RunFormats::setFormat(const ViewFormat& format) {
    format_ = format;
    // Character formats are keyed by position in viewFonts_, so they must be cleared with it; an
    // old key would otherwise name whichever font lands there next.
    viewFontOf_.assign(documentFonts_.size(), -1);
    viewFonts_.clear();
    viewFontIndex_.clear();
    charFormats_.clear();
}

int RunFormats::pixelSize(int font) const {
    const auto& size = documentFonts_[static_cast<std::size_t>(font)].sizeHalfPoints;
    // A stored size of 24 is 12.0 points. The floor of 1 is there because Qt refuses a pixel size
    // of zero.
    return size ? std::max(1, ostrevel::pixelHeight(*size / 2.0, format_.dpi))
                : format_.font.pixelSize();
}

int RunFormats::viewFont(int documentFont) {
    int& slot = viewFontOf_[static_cast<std::size_t>(documentFont)];
    if (slot >= 0)
        return slot;
    const ostrevel::CharFormat& format = documentFonts_[static_cast<std::size_t>(documentFont)];
    QFont font = format_.font;
    bool italic = format.italic;
    int weight = format.bold ? QFont::Bold : QFont::Normal;
    // The face is found before the font is made, so faces that come to the same one share it.
    if (const std::optional<ResolvedFace> face = faces_.resolve(format)) {
        font.setFamilies({face->family});
        font.setStyleHint(QFont::AnyStyle);
        // Bold raises a light face but keeps a heavier one: a face of weight 300 becomes 700, one
        // of 900 stays 900. Without bold the face's own weight stands.
        weight = format.bold ? std::max<int>(QFont::Bold, face->weight.value_or(QFont::Bold))
                             : face->weight.value_or(QFont::Normal);
        italic = italic || face->italic;
    }
    if (format.sizeHalfPoints)
        font.setPixelSize(pixelSize(documentFont));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setUnderline(format.underline != ostrevel::UnderlineStyle::none);
    font.setStrikeOut(format.strikeOut);
    const FontKey key{font.families().value(0), weight,           italic,
                      font.pixelSize(),         font.underline(), format.strikeOut};
    const auto [at, added] = viewFontIndex_.try_emplace(key, static_cast<int>(viewFonts_.size()));
    if (added)
        viewFonts_.push_back(font);
    slot = at->second;
    return slot;
}

QTextCharFormat RunFormats::charFormat(int documentFont, std::uint32_t color) {
    const int font = viewFont(documentFont);
    // The font index fills the upper half and the colour the lower: font 3 with 0x0000FF gives
    // 0x3000000FF. The colour is the requested one, so the readable colour is worked out on a miss
    // alone.
    const std::uint64_t key = static_cast<std::uint64_t>(font) << 32 | color;
    if (const auto found = charFormats_.find(key); found != charFormats_.end())
        return found->second;
    if (charFormats_.size() >= kCharFormatCacheLimit)
        charFormats_.clear();
    QTextCharFormat result;
    result.setFont(viewFonts_[static_cast<std::size_t>(font)], QTextCharFormat::FontPropertiesAll);
    // Runs have no background of their own yet: text stands on the page.
    const std::optional<std::uint32_t> drawn =
        color != kNoColor ? ostrevel::readableTextColor(color, format_.background.rgb() & 0xFFFFFF)
                          : std::nullopt;
    // fromRgb() ignores alpha, so a 24-bit value with an empty top byte still draws opaque.
    result.setForeground(drawn ? QColor::fromRgb(static_cast<QRgb>(*drawn)) : format_.text);
    return charFormats_.emplace(key, result).first->second;
}

QTextCharFormat RunFormats::defaultCharFormat() const {
    QTextCharFormat result;
    result.setFont(format_.font, QTextCharFormat::FontPropertiesAll);
    result.setForeground(format_.text);
    return result;
}

} // namespace vcl
