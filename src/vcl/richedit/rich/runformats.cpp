/*
 * Turns the character formats of a document's runs into what Qt draws. Interning reduces a format,
 * less its colour, to an index that the other lookups take, so an index must be one that intern
 * returned. From it charFormat gets the font through viewFont and the offset through
 * baselineShift, adds underline, background and a readable colour, and caches the result. Indices
 * outlast setFormat, while what was resolved for the view is dropped there and rebuilt on demand.
 */
#include "vcl/richedit/rich/runformats.h"

#include "core/fontsize.h"
#include "core/textcontrast.h"
#include "core/units.h"
#include "vcl/richedit/rich/paragraphstore.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vcl {

namespace {

// Raised and lowered text is set at this share of its size, raised by a third of its full size
// or lowered by a sixth, about where word processors put it.
constexpr qreal kScriptScale = 2.0 / 3.0;
constexpr qreal kSuperscriptRise = 1.0 / 3.0;
constexpr qreal kSubscriptDrop = 1.0 / 6.0;

QTextCharFormat::UnderlineStyle qtUnderline(ostrevel::UnderlineStyle style) {
    using ostrevel::UnderlineStyle;
    switch (style) {
    case UnderlineStyle::none:
        return QTextCharFormat::NoUnderline;
    case UnderlineStyle::dotted:
        return QTextCharFormat::DotLine;
    case UnderlineStyle::dash:
        return QTextCharFormat::DashUnderline;
    case UnderlineStyle::dashDot:
        return QTextCharFormat::DashDotLine;
    case UnderlineStyle::dashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case UnderlineStyle::wave:
        return QTextCharFormat::WaveUnderline;
    // Qt draws neither a double nor a thick line, nor leaves the blanks out: a single line
    // stands for them.
    case UnderlineStyle::single:
    case UnderlineStyle::words:
    case UnderlineStyle::doubled:
    case UnderlineStyle::thick:
        break;
    }
    return QTextCharFormat::SingleUnderline;
}

} // namespace

std::size_t RunFormats::FormatKeyHash::operator()(const FormatKey& key) const {
    return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(key.font) << 32 | key.color) ^
           std::hash<std::uint32_t>{}(key.surface) * 31;
}

// Leaves the colour out: intern clears it before any lookup, so it cannot tell two keys apart.
std::size_t RunFormats::FormatHash::operator()(const ostrevel::CharFormat& f) const {
    std::size_t h = f.fontFamily ? std::hash<std::string>{}(*f.fontFamily) : 0;
    auto mix = [&h](std::size_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(std::hash<std::string>{}(f.fontAlternative));
    // The 1 added keeps a size of 0 apart from no size at all.
    mix(f.sizeHalfPoints ? static_cast<std::size_t>(*f.sizeHalfPoints) + 1 : 0);
    // The flags take bits 0 to 3 and the enumerations start at bits 4, 8, 12 and 14. An overlap
    // would cost only collisions, as equality decides the match.
    mix((f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.strikeOut ? 4u : 0u) |
        (f.doubleStrike ? 8u : 0u) | (static_cast<unsigned>(f.fontKind) << 4) |
        (static_cast<unsigned>(f.underline) << 8) | (static_cast<unsigned>(f.capitals) << 12) |
        (static_cast<unsigned>(f.script) << 14));
    mix(static_cast<std::size_t>(f.baselineShiftHalfPoints));
    // No background is mixed in as one above 0xFFFFFF, a value no 24-bit colour has.
    mix(f.background ? *f.background : 0x1000000);
    return h;
}

RunFormats::RunFormats() {
    intern(ostrevel::CharFormat{});
}

int RunFormats::intern(ostrevel::CharFormat&& format) {
    // Must come before the comparison and the hashing below: the same font in red and in blue then
    // gets one index.
    format.color.reset();
    // Runs mostly take the font part of one of the last few runs (a word in bold, a run in
    // colour): those are compared before any hashing.
    for (const int recent : recentFonts_)
        if (recent >= 0 && documentFonts_[static_cast<std::size_t>(recent)] == format)
            return recent;
    // The key is a copy, so the format is still whole when it is moved into the vector below. The
    // vector's size before that push is the new entry's index.
    const auto [at, added] =
        fontIndex_.try_emplace(format, static_cast<int>(documentFonts_.size()));
    if (added) {
        documentFonts_.push_back(std::move(format));
        // Keeps one slot for each document font, as viewFont indexes this vector without growing
        // it.
        viewFontOf_.push_back(-1);
    }
    // The oldest entry falls out: {5, 2, 0, -1} with a new 7 becomes {7, 5, 2, 0}. A hit in the
    // loop above returns early and leaves the order as it was.
    std::copy_backward(recentFonts_.begin(), recentFonts_.end() - 1, recentFonts_.end());
    recentFonts_[0] = at->second;
    return at->second;
}

void RunFormats::setFormat(const ViewFormat& format) {
    format_ = format;
    // Slots and fonts go together, since a slot kept from before would point into the emptied
    // viewFonts_.
    viewFontOf_.assign(documentFonts_.size(), -1);
    viewFonts_.clear();
    viewFontIndex_.clear();
    charFormats_.clear();
}

int RunFormats::pixelSize(int font) const {
    const auto& size = documentFonts_[static_cast<std::size_t>(font)].sizeHalfPoints;
    return size ? std::max(1, ostrevel::pixelHeight(*size / 2.0, format_.dpi))
                : format_.font.pixelSize();
}

// Works from the full size, not the reduced one: at 24 pixels superscript rises 8 and subscript
// drops 4. A shift of 6 half-points at 96 dpi adds 3 * 96 / 72 = 4 pixels to that.
qreal RunFormats::baselineShift(int font) const {
    const ostrevel::CharFormat& format = documentFonts_[static_cast<std::size_t>(font)];
    const qreal size = pixelSize(font);
    qreal shift = format.baselineShiftHalfPoints / 2.0 * format_.dpi / ostrevel::kPointsPerInch;
    if (format.script == ostrevel::Script::superscript)
        shift += size * kSuperscriptRise;
    else if (format.script == ostrevel::Script::subscript)
        shift -= size * kSubscriptDrop;
    return shift;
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
        // Bold never makes a heavy face lighter: a face of weight 900 stays at 900, while one of
        // 300 goes up to 700.
        weight = format.bold ? std::max<int>(QFont::Bold, face->weight.value_or(QFont::Bold))
                             : face->weight.value_or(QFont::Normal);
        italic = italic || face->italic;
    }
    // Text with neither a size nor a script keeps the view font's size. Superscript without a size
    // is still scaled from it: 24 pixels become 16.
    if (format.sizeHalfPoints || format.script != ostrevel::Script::normal) {
        const int full = pixelSize(documentFont);
        font.setPixelSize(format.script == ostrevel::Script::normal
                              ? full
                              : std::max(1, static_cast<int>(std::lround(full * kScriptScale))));
    }
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setStrikeOut(format.strikeOut || format.doubleStrike);
    font.setCapitalization(format.capitals == ostrevel::Capitals::all     ? QFont::AllUppercase
                           : format.capitals == ostrevel::Capitals::small ? QFont::SmallCaps
                                                                          : QFont::MixedCase);
    // Underline, shift and background are not in the key because charFormat sets them itself, so
    // document fonts that differ only in those share one QFont.
    const FontKey key{font.families().value(0), weight,           italic,
                      font.pixelSize(),         font.strikeOut(), font.capitalization()};
    const auto [at, added] = viewFontIndex_.try_emplace(key, static_cast<int>(viewFonts_.size()));
    if (added)
        viewFonts_.push_back(font);
    slot = at->second;
    return slot;
}

QTextCharFormat RunFormats::charFormat(int documentFont, std::uint32_t color,
                                       std::uint32_t surface) {
    const FormatKey key{documentFont, color, surface};
    if (const auto found = charFormats_.find(key); found != charFormats_.end())
        return found->second;
    if (charFormats_.size() >= kKeptCharFormats)
        charFormats_.clear();
    const ostrevel::CharFormat& format = documentFonts_[static_cast<std::size_t>(documentFont)];
    // The reference holds for the rest of this method, as only viewFont adds to viewFonts_ and it
    // has already run.
    const QFont& font = viewFonts_[static_cast<std::size_t>(viewFont(documentFont))];
    QTextCharFormat result;
    result.setFont(font, QTextCharFormat::FontPropertiesAll);
    result.setUnderlineStyle(qtUnderline(format.underline));
    // Qt takes the offset as a percentage of the font's height, so a rise of 8 pixels in a font 20
    // high is 40.
    if (const qreal shift = baselineShift(documentFont); shift != 0)
        result.setBaselineOffset(100 * shift / std::max<qreal>(1, QFontMetricsF(font).height()));
    // Replaces the surface after the key was built from the one passed in. The key still suffices,
    // as the background belongs to the document font.
    if (format.background) {
        result.setBackground(QColor::fromRgb(static_cast<QRgb>(*format.background)));
        surface = *format.background;
    }
    // Text is judged against what it is drawn on. Automatic text is the ink of white paper:
    // the viewer's own colour on the page, and where that does not read on a background of the
    // document's, the document's black.
    const std::uint32_t page = format_.background.rgb() & 0xFFFFFF;
    const std::uint32_t under = surface != kNoColor ? surface : page;
    std::optional<std::uint32_t> drawn;
    // If the viewer's colour has enough contrast, `drawn` stays empty and the view's text colour
    // is used unchanged.
    if (color != kNoColor)
        drawn = ostrevel::readableTextColor(color, under);
    else if (const std::uint32_t viewer = format_.text.rgb() & 0xFFFFFF;
             ostrevel::contrastRatio(viewer, under) < ostrevel::kMinimumTextContrast)
        drawn = ostrevel::readableTextColor(ostrevel::kAutomaticInk, under);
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
