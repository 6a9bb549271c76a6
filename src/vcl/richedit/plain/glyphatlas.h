#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vcl {

// Glyphs drawn once in one pair of colours at one cell size, side by side in pages of device
// pixels, so that a cell is drawn by copying its pixel rows into the frame. The first page holds
// the 256 glyphs of code page 437; box and block glyphs are our own geometry, and shades come in
// four variants, one for each parity of the cell's origin, so their pattern runs on across cells
// of odd size. Further pages hold the characters of Unicode text beyond that code page, one or
// two cells wide, and characters with marks drawn on them. A glyph is drawn the first time it is
// asked for: most files use few of them. Every page has the same width, so one stride serves.
class GlyphAtlas {
public:
    // The frame and the atlas share this format, so cells copy as plain memory.
    static constexpr QImage::Format kFormat = QImage::Format_RGB32;
    // The marks drawn on one character, the rest kept in the text but not drawn: a character
    // under hundreds of marks is no text, and drawing them all would take the time of a page.
    static constexpr std::size_t kMostMarksDrawn = 8;

    GlyphAtlas(const QFont& font, QSize cell, int ascent, QColor text, QColor background);
    // The pages' pixels are reached by pointers kept into them.
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The atlas glyph of a byte in a cell whose top left pixel has the given parities.
    int glyphIndex(std::uint8_t byte, bool oddX, bool oddY) const {
        return indices_[static_cast<std::size_t>(byte) * 4 + (oddX ? 1 : 0) + (oddY ? 2 : 0)];
    }
    int blankIndex() const { return glyphIndex(' ', false, false); }
    // The glyph of a character of Unicode text, `cells` (1 or 2) wide: code page 437's own where
    // the code page has the character, so art shows alike in either encoding; our geometry for
    // the rest of the box and block ranges; else the font's.
    int characterIndex(char32_t character, int cells, bool oddX, bool oddY) const;
    // A character with the marks drawn on it, as its UTF-32 characters.
    int clusterIndex(std::u32string_view cluster, int cells) const;
    // The first pixel of a glyph's top row; its row y lies y * stride() pixels further on, and
    // a glyph two cells wide runs on over two cells' pixels.
    const std::uint32_t* glyphTop(int glyph) const {
        ensureDrawn(glyph);
        return pixelsOf(glyph);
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
    // Lets the glyphs of characters beyond the code page go once there are many, so a document
    // of many scripts does not grow the atlas without end. Only between frames: it frees pixels
    // that glyphTop() pointed to.
    void trim() const;

private:
    enum class State : std::uint8_t { undrawn, drawn, solid };

    const std::uint32_t* pixelsOf(int glyph) const {
        // The code page's glyphs, nearly every cell of most documents, need no division.
        if (glyph < slotsPerPage_) [[likely]]
            return firstPage_ + static_cast<qsizetype>(glyph) * cell_.width();
        const auto page = static_cast<std::size_t>(glyph / slotsPerPage_);
        return pagePixels_[page] + static_cast<qsizetype>(glyph % slotsPerPage_) * cell_.width();
    }
    void ensureDrawn(int glyph) const {
        if (state_[static_cast<std::size_t>(glyph)] == State::undrawn) [[unlikely]]
            drawCharacter(glyph);
    }
    void drawCharacter(int glyph) const;
    // A glyph `cells` wide, in slots of its own on the pages for Unicode text.
    int newSlots(int cells) const;
    void drawText(int glyph, const QString& text, int cells) const;
    void drawMask(int glyph, const std::vector<std::uint8_t>& mask) const;
    QRect slotRect(int glyph, int cells) const;
    State stateOf(int glyph, int cells) const;

    QFont font_;
    QSize cell_;
    int ascent_;
    QColor text_;
    QRgb background_;
    std::array<std::uint16_t, 256 * 4> indices_{};
    int slotsPerPage_ = 0;
    // Drawing a glyph writes into a page, which nothing else shares.
    mutable std::vector<QImage> pages_;
    mutable std::vector<const std::uint32_t*> pagePixels_;
    const std::uint32_t* firstPage_ = nullptr;
    mutable std::vector<State> state_;
    mutable int usedSlots_ = 0;
    mutable std::unordered_map<char32_t, int> characters_;
    mutable std::unordered_map<std::u32string, int> clusters_;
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
    // Between frames, as GlyphAtlas::trim.
    void trim() const;

private:
    QFont font_;
    QSize cell_;
    int ascent_;
    QColor highlight_;
    QColor highlightedText_;
    GlyphAtlas normal_;
    mutable std::optional<GlyphAtlas> selected_;
};

// Atlases kept: both text sizes at two densities (a window moved between screens).
inline constexpr std::size_t kKeptAtlases = 4;

// The atlases of a font (its pixel size holds the density) and its colours, drawn the first
// time they are asked for and kept for the next viewer, load or zoom that asks again, the least
// recently asked for let go first; one let go while a viewer holds it lives on for that viewer.
std::shared_ptr<const GlyphAtlases> glyphAtlases(const QFont& font, QSize cell, int ascent,
                                                 QColor text, QColor background, QColor highlight,
                                                 QColor highlightedText);

} // namespace vcl
