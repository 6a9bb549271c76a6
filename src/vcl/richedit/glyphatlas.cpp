/*
 * Keeps ready-drawn pictures of the 256 code page 437 characters in one wide image, a cell for
 * each, in one text and one background colour. The constructor paints the glyphs that box drawing
 * supplies; the others stay undrawn until drawCharacter fills their cell. Each finished cell is
 * classed as solid or drawn. A GlyphAtlases object pairs the normal colours with the selection's,
 * and glyphAtlases shares such pairs through a small cache. Cache and lazy drawing take no lock,
 * so use them from one thread.
 */
#include "glyphatlas.h"

#include "core/boxdrawing.h"
#include "core/cp437.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Atlases kept: both text sizes at two densities (a window moved between screens).
constexpr std::size_t keptAtlases = 4;

// Holds what the pixels depend on. Both colour pairs belong to it because one cache entry serves
// normal and selected text.
struct AtlasKey {
    QString font;
    QSize cell;
    int ascent;
    QRgb text;
    QRgb background;
    QRgb highlight;
    QRgb highlightedText;

    bool operator==(const AtlasKey&) const = default;
};

// A glyph that the viewer draws itself, at one parity of the cell's origin.
struct Drawn {
    std::uint8_t byte;
    std::vector<std::uint8_t> mask;
};

} // namespace

GlyphAtlas::GlyphAtlas(const QFont& font, QSize cell, int ascent, QColor text, QColor background)
    : font_(font), cell_(cell), ascent_(ascent), text_(text), background_(background.rgb()) {
    const int w = cell.width();
    const int h = cell.height();
    // First the 256 plain glyphs; then, for each shade, its three other parities.
    std::vector<Drawn> drawn;
    // Masks are gathered before painting because the image's width depends on how many extra shade
    // glyphs there are.
    std::vector<Drawn> extraShades;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        // All four phases of a byte start at its plain glyph; only shades then redirect phases 1
        // to 3.
        for (std::size_t phase = 0; phase < 4; ++phase)
            indices_[static_cast<std::size_t>(b) * 4 + phase] = static_cast<std::uint16_t>(b);
        const auto glyph = ostrevel::box::drawGlyph(ostrevel::cp437ToUnicode(byte), w, h);
        if (!glyph)
            continue;
        drawn.push_back({byte, ostrevel::box::rasterize(*glyph, w, h)});
        if (glyph->shade == ostrevel::box::Shade::none)
            continue;
        for (std::size_t phase = 1; phase < 4; ++phase) {
            // The first shade met gets glyphs 256 to 258, the next 259 to 261. The phase's low and
            // high bits are the two parities: phase 2 passes 0 and 1.
            indices_[static_cast<std::size_t>(b) * 4 + phase] =
                static_cast<std::uint16_t>(256 + extraShades.size());
            extraShades.push_back(
                {byte, ostrevel::box::rasterize(*glyph, w, h, phase & 1, (phase >> 1) & 1)});
        }
    }

    const int count = 256 + static_cast<int>(extraShades.size());
    image_ = QImage(w * count, h, format);
    image_.fill(background_);
    // This pointer is kept for the atlas's life, so image_ must not be shared with a copy: a later
    // write would detach it and leave pixels_ on the old buffer.
    pixels_ = reinterpret_cast<const std::uint32_t*>(image_.constBits());
    // Counted in pixels, not bytes, to match the pointer's type.
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    state_.assign(static_cast<std::size_t>(count), State::undrawn);

    const QRgb ink = text.rgb();
    auto paintMask = [&](int glyph, const std::vector<std::uint8_t>& mask) {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y)) + glyph * w;
            for (int x = 0; x < w; ++x)
                line[x] = mask[static_cast<std::size_t>(y * w + x)] ? ink : background_;
        }
        state_[static_cast<std::size_t>(glyph)] = stateOf(glyph);
    };
    for (const Drawn& d : drawn)
        paintMask(d.byte, d.mask);
    for (std::size_t i = 0; i < extraShades.size(); ++i)
        paintMask(256 + static_cast<int>(i), extraShades[i].mask);
    // The fill has already drawn the space, so it needs no call to drawCharacter.
    state_[' '] = State::solid;
}

// Takes glyphs 0 to 255 only. The cast to a byte would turn an extra shade's index, such as 256,
// into character 0 and paint it over the shade's cell.
void GlyphAtlas::drawCharacter(int glyph) const {
    const char32_t codePoint = ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(glyph));
    const QString character = QString::fromUcs4(&codePoint, 1);
    const QRect cellRect(glyph * cell_.width(), 0, cell_.width(), cell_.height());
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(text_);
    // Clipped to its cell: a glyph wider than the font's advance must not reach into the next.
    painter.setClipRect(cellRect);
    // A character the font's own face holds is drawn as that face's glyph, which is what drawing
    // the text gives without shaping it; one from a fallback face is drawn as text.
    const QRawFont face = QRawFont::fromFont(font_);
    quint32 index = 0;
    int indices = 1;
    // Index 0 is a font's missing glyph, so it too takes the text path, where Qt can find a
    // fallback face.
    if (face.isValid() && character.size() == 1 &&
        face.glyphIndexesForChars(character.constData(), 1, &index, &indices) && index != 0) {
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes({index});
        run.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(cellRect.x(), ascent_), run);
    } else {
        painter.drawText(QPoint(cellRect.x(), ascent_), character);
    }
    painter.end();
    state_[static_cast<std::size_t>(glyph)] = stateOf(glyph);
}

// Solid means that every pixel equals the cell's first one, whichever colour that is: a full block
// is as solid as a blank. The scan stops at the first row that differs.
GlyphAtlas::State GlyphAtlas::stateOf(int glyph) const {
    const std::uint32_t* top = pixels_ + static_cast<qsizetype>(glyph) * cell_.width();
    for (int y = 0; y < cell_.height(); ++y) {
        if (!std::all_of(top + y * stride_, top + y * stride_ + cell_.width(),
                         [&](std::uint32_t pixel) { return pixel == top[0]; }))
            return State::drawn;
    }
    return State::solid;
}

} // namespace vcl

namespace vcl {

GlyphAtlases::GlyphAtlases(const QFont& font, QSize cell, int ascent, QColor text,
                           QColor background, QColor highlight, QColor highlightedText)
    : font_(font), cell_(cell), ascent_(ascent), highlight_(highlight),
      highlightedText_(highlightedText), normal_(font, cell, ascent, text, background) {}

// Built on first use, with the highlight as its background, so a view that never shows a selection
// doesn't pay for a second image. Later calls return the same object.
const GlyphAtlas& GlyphAtlases::selected() const {
    if (!selected_)
        selected_.emplace(font_, cell_, ascent_, highlightedText_, highlight_);
    return *selected_;
}

std::shared_ptr<const GlyphAtlases> glyphAtlases(const QFont& font, QSize cell, int ascent,
                                                 QColor text, QColor background, QColor highlight,
                                                 QColor highlightedText) {
    // Most recently used last.
    static std::vector<std::pair<AtlasKey, std::shared_ptr<const GlyphAtlases>>> cache;
    const AtlasKey key{
        font.key(),           cell, ascent, text.rgb(), background.rgb(), highlight.rgb(),
        highlightedText.rgb()};
    const auto found = std::find_if(cache.begin(), cache.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != cache.end()) {
        // Moves the entry to the back and keeps the others in order: A, B, C with B found becomes
        // A, C, B. After this the wanted entry is at the back, no longer at found.
        std::rotate(found, found + 1, cache.end());
        return cache.back().second;
    }
    auto atlases = std::make_shared<const GlyphAtlases>(font, cell, ascent, text, background,
                                                        highlight, highlightedText);
    cache.emplace_back(key, atlases);
    // A fifth key drops the front entry, the one unused longest. Holders of its shared pointer
    // keep their atlases alive.
    if (cache.size() > keptAtlases)
        cache.erase(cache.begin());
    return atlases;
}

} // namespace vcl
