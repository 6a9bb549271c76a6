#include "vcl/richedit/plain/glyphatlas.h"

#include "core/boxdrawing.h"
#include "core/cp437.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Glyphs of characters beyond code page 437 kept before they are let go: a few screens of
// them. The cells of one frame may need more; they are let go only between frames.
constexpr int kMostUnicodeSlots = 8192;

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
    std::vector<Drawn> extraShades;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        for (std::size_t phase = 0; phase < 4; ++phase)
            indices_[static_cast<std::size_t>(b) * 4 + phase] = static_cast<std::uint16_t>(b);
        const auto glyph = ostrevel::box::drawGlyph(ostrevel::cp437ToUnicode(byte), w, h);
        if (!glyph)
            continue;
        drawn.push_back({byte, ostrevel::box::rasterize(*glyph, w, h)});
        if (glyph->shade == ostrevel::box::Shade::none)
            continue;
        for (std::size_t phase = 1; phase < 4; ++phase) {
            indices_[static_cast<std::size_t>(b) * 4 + phase] =
                static_cast<std::uint16_t>(256 + extraShades.size());
            extraShades.push_back(
                {byte, ostrevel::box::rasterize(*glyph, w, h, phase & 1, (phase >> 1) & 1)});
        }
    }

    // The first page holds exactly the code page's glyphs; every page is as wide.
    slotsPerPage_ = 256 + static_cast<int>(extraShades.size());
    QImage& first = pages_.emplace_back(w * slotsPerPage_, h, kFormat);
    first.fill(background_);
    firstPage_ = reinterpret_cast<const std::uint32_t*>(first.constBits());
    pagePixels_.push_back(firstPage_);
    stride_ = first.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
    state_.assign(static_cast<std::size_t>(slotsPerPage_), State::undrawn);
    usedSlots_ = slotsPerPage_;

    for (const Drawn& d : drawn)
        drawMask(d.byte, d.mask);
    for (std::size_t i = 0; i < extraShades.size(); ++i)
        drawMask(256 + static_cast<int>(i), extraShades[i].mask);
    state_[' '] = State::solid;
}

QRect GlyphAtlas::slotRect(int glyph, int cells) const {
    return QRect((glyph % slotsPerPage_) * cell_.width(), 0, cells * cell_.width(), cell_.height());
}

void GlyphAtlas::drawMask(int glyph, const std::vector<std::uint8_t>& mask) const {
    const int w = cell_.width();
    QImage& page = pages_[static_cast<std::size_t>(glyph / slotsPerPage_)];
    const QRgb ink = text_.rgb();
    const int x0 = (glyph % slotsPerPage_) * w;
    for (int y = 0; y < cell_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y)) + x0;
        for (int x = 0; x < w; ++x)
            line[x] = mask[static_cast<std::size_t>(y * w + x)] ? ink : background_;
    }
    state_[static_cast<std::size_t>(glyph)] = stateOf(glyph, 1);
}

void GlyphAtlas::drawCharacter(int glyph) const {
    const char32_t codePoint = ostrevel::cp437ToUnicode(static_cast<std::uint8_t>(glyph));
    const QString character = QString::fromUcs4(&codePoint, 1);
    const QRect cellRect = slotRect(glyph, 1);
    QPainter painter(&pages_.front());
    painter.setFont(font_);
    painter.setPen(text_);
    // Clipped to its cell: a glyph wider than the font's advance must not reach into the next.
    painter.setClipRect(cellRect);
    // A character the font's own face holds is drawn as that face's glyph, which is what drawing
    // the text gives without shaping it; one from a fallback face is drawn as text.
    const QRawFont face = QRawFont::fromFont(font_);
    quint32 index = 0;
    int indices = 1;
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
    state_[static_cast<std::size_t>(glyph)] = stateOf(glyph, 1);
}

int GlyphAtlas::newSlots(int cells) const {
    int glyph = usedSlots_;
    // Both halves of a wide glyph lie on one page.
    if (glyph % slotsPerPage_ + cells > slotsPerPage_)
        glyph += slotsPerPage_ - glyph % slotsPerPage_;
    while (glyph + cells > static_cast<int>(pages_.size()) * slotsPerPage_) {
        QImage& page = pages_.emplace_back(cell_.width() * slotsPerPage_, cell_.height(), kFormat);
        page.fill(background_);
        pagePixels_.push_back(reinterpret_cast<const std::uint32_t*>(page.constBits()));
        state_.resize(pages_.size() * static_cast<std::size_t>(slotsPerPage_), State::drawn);
    }
    usedSlots_ = glyph + cells;
    return glyph;
}

void GlyphAtlas::drawText(int glyph, const QString& text, int cells) const {
    const QRect rect = slotRect(glyph, cells);
    QPainter painter(&pages_[static_cast<std::size_t>(glyph / slotsPerPage_)]);
    painter.setFont(font_);
    painter.setPen(text_);
    painter.setClipRect(rect);
    int x = rect.x();
    // A wide character sits in the middle of its two cells, as it does in a terminal.
    if (cells > 1) {
        const int advance = QFontMetrics(font_).horizontalAdvance(text);
        if (advance < rect.width())
            x += (rect.width() - advance) / 2;
    }
    painter.drawText(QPoint(x, ascent_), text);
    painter.end();
    state_[static_cast<std::size_t>(glyph)] = stateOf(glyph, cells);
}

int GlyphAtlas::characterIndex(char32_t character, int cells, bool oddX, bool oddY) const {
    if (const auto byte = ostrevel::cp437ByteOf(character))
        return glyphIndex(*byte, oddX, oddY);
    if (const auto found = characters_.find(character); found != characters_.end())
        return found->second;
    const int glyph = newSlots(cells);
    // Box and block glyphs are one cell wide, and none of those beyond the code page is a
    // shade: the origin's parity does not change them.
    if (const auto box = ostrevel::box::drawGlyph(character, cell_.width(), cell_.height());
        box && cells == 1)
        drawMask(glyph, ostrevel::box::rasterize(*box, cell_.width(), cell_.height()));
    else
        drawText(glyph, QString::fromUcs4(&character, 1), cells);
    characters_.emplace(character, glyph);
    return glyph;
}

int GlyphAtlas::clusterIndex(std::u32string_view cluster, int cells) const {
    std::u32string key(cluster.substr(0, 1 + kMostMarksDrawn));
    if (const auto found = clusters_.find(key); found != clusters_.end())
        return found->second;
    const int glyph = newSlots(cells);
    drawText(glyph, QString::fromUcs4(key.data(), static_cast<qsizetype>(key.size())), cells);
    clusters_.emplace(std::move(key), glyph);
    return glyph;
}

void GlyphAtlas::trim() const {
    if (usedSlots_ - slotsPerPage_ <= kMostUnicodeSlots)
        return;
    pages_.resize(1);
    pagePixels_.resize(1);
    state_.resize(static_cast<std::size_t>(slotsPerPage_));
    usedSlots_ = slotsPerPage_;
    characters_.clear();
    clusters_.clear();
}

GlyphAtlas::State GlyphAtlas::stateOf(int glyph, int cells) const {
    const std::uint32_t* top = pixelsOf(glyph);
    const int width = cells * cell_.width();
    for (int y = 0; y < cell_.height(); ++y)
        if (!std::all_of(top + y * stride_, top + y * stride_ + width,
                         [&](std::uint32_t pixel) { return pixel == top[0]; }))
            return State::drawn;
    return State::solid;
}

GlyphAtlases::GlyphAtlases(const QFont& font, QSize cell, int ascent, QColor text,
                           QColor background, QColor highlight, QColor highlightedText)
    : font_(font), cell_(cell), ascent_(ascent), highlight_(highlight),
      highlightedText_(highlightedText), normal_(font, cell, ascent, text, background) {}

const GlyphAtlas& GlyphAtlases::selected() const {
    if (!selected_)
        selected_.emplace(font_, cell_, ascent_, highlightedText_, highlight_);
    return *selected_;
}

void GlyphAtlases::trim() const {
    normal_.trim();
    if (selected_)
        selected_->trim();
}

namespace {

// The atlases kept, the most recently used last. Their fonts and pictures are let go as the GUI
// application begins to end, before it takes down the fonts and the platform they come from.
std::vector<std::pair<AtlasKey, std::shared_ptr<const GlyphAtlases>>>& keptAtlases() {
    static std::vector<std::pair<AtlasKey, std::shared_ptr<const GlyphAtlases>>> kept;
    return kept;
}

void letGoOfKeptAtlases() {
    keptAtlases().clear();
}

} // namespace

std::shared_ptr<const GlyphAtlases> glyphAtlases(const QFont& font, QSize cell, int ascent,
                                                 QColor text, QColor background, QColor highlight,
                                                 QColor highlightedText) {
    auto& cache = keptAtlases();
    const AtlasKey key{
        font.key(),           cell, ascent, text.rgb(), background.rgb(), highlight.rgb(),
        highlightedText.rgb()};
    const auto found = std::find_if(cache.begin(), cache.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != cache.end()) {
        std::rotate(found, found + 1, cache.end());
        return cache.back().second;
    }
    auto atlases = std::make_shared<const GlyphAtlases>(font, cell, ascent, text, background,
                                                        highlight, highlightedText);
    // Each application's end runs the routines given to it once.
    if (cache.empty())
        qAddPostRoutine(letGoOfKeptAtlases);
    cache.emplace_back(key, atlases);
    if (cache.size() > kKeptAtlases)
        cache.erase(cache.begin());
    return atlases;
}

} // namespace vcl
