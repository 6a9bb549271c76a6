#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vcl {

// The 256 glyphs of code page 437, drawn once in one pair of colours at one cell size, side by
// side in one image of device pixels, so that a cell is drawn by copying its pixel rows into the
// frame. Box and block glyphs are our own geometry; shades come in four variants, one for each
// parity of the cell's origin, so their pattern runs on across cells of odd size. A character's
// glyph is drawn in the font the first time it is asked for: most files use few of them.
class GlyphAtlas {
public:
    // The frame and the atlas share this format, so cells copy as plain memory.
    static constexpr QImage::Format format = QImage::Format_RGB32;

    GlyphAtlas(const QFont& font, QSize cell, int ascent, QColor text, QColor background);

    // The atlas glyph of a byte in a cell whose top left pixel has the given parities.
    int glyphIndex(std::uint8_t byte, bool oddX, bool oddY) const {
        return indices_[static_cast<std::size_t>(byte) * 4 + (oddX ? 1 : 0) + (oddY ? 2 : 0)];
    }
    int blankIndex() const { return glyphIndex(' ', false, false); }
    // The first pixel of a glyph's top row; its row y lies y * stride() pixels further on.
    const std::uint32_t* glyphTop(int glyph) const {
        ensureDrawn(glyph);
        return pixels_ + static_cast<qsizetype>(glyph) * cell_.width();
    }
    qsizetype stride() const { return stride_; }
    QRgb background() const { return background_; }
    // Whether every pixel of a glyph has one colour (a blank, a full block), which is then
    // filled rather than copied.
    bool isSolid(int glyph) const {
        ensureDrawn(glyph);
        return state_[static_cast<std::size_t>(glyph)] == State::solid;
    }
    QRgb solidColour(int glyph) const { return glyphTop(glyph)[0]; }

private:
    enum class State : std::uint8_t { undrawn, drawn, solid };

    void ensureDrawn(int glyph) const {
        if (state_[static_cast<std::size_t>(glyph)] == State::undrawn) [[unlikely]]
            drawCharacter(glyph);
    }
    void drawCharacter(int glyph) const;
    State stateOf(int glyph) const;

    QFont font_;
    QSize cell_;
    int ascent_;
    QColor text_;
    QRgb background_;
    std::array<std::uint16_t, 256 * 4> indices_{};
    // Drawing a character writes into the image, which nothing else shares.
    mutable std::vector<State> state_;
    mutable QImage image_;
    const std::uint32_t* pixels_ = nullptr;
    qsizetype stride_ = 0;
};

// The atlases of one default format: its colours, and the selection's. The selection's is drawn
// the first time a selection shows, as most views are never selected in.
class GlyphAtlases {
public:
    GlyphAtlases(const QFont& font, QSize cell, int ascent, QColor text, QColor background,
                 QColor highlight, QColor highlightedText);

    const GlyphAtlas& normal() const { return normal_; }
    const GlyphAtlas& selected() const;

private:
    QFont font_;
    QSize cell_;
    int ascent_;
    QColor highlight_;
    QColor highlightedText_;
    GlyphAtlas normal_;
    mutable std::optional<GlyphAtlas> selected_;
};

// The atlases of a font (its pixel size holds the density) and its colours, drawn the first
// time they are asked for and kept for the next viewer, load or zoom that asks again.
std::shared_ptr<const GlyphAtlases> glyphAtlases(const QFont& font, QSize cell, int ascent,
                                                 QColor text, QColor background, QColor highlight,
                                                 QColor highlightedText);

} // namespace vcl
