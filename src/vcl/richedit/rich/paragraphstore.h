#pragma once

#include "core/richtext.h"
#include "vcl/richedit/rich/runchunk.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace vcl {

// A run's colour when the document gives it none (colours have 24 bits).
constexpr std::uint32_t kNoColor = 0xFF000000u;

// A run of a rich paragraph: where it lies in the paragraph's text (UTF-16 units), its font and
// its colour.
struct RichRun {
    int start = 0;
    int length = 0;
    int font = 0;            // into the view's document fonts
    std::uint32_t color = 0; // 0xRRGGBB, or kNoColor
};

// A cell of a table row: where its text lies in the row's text (UTF-16 units, its end before
// the tab that ends it), its edges in twips from the page's left, and its look.
struct RichCell {
    int start = 0;
    int end = 0;
    std::int16_t leftTwips = 0;
    std::int16_t rightTwips = 0;
    int look = 0; // into the document's cell looks
};

// A picture in a paragraph's text: where its character is, and which of the document's it is.
struct RichPicture {
    int index = 0;
    int picture = 0;
    int widthTwips = 0; // the size it is drawn at
    int heightTwips = 0;
};

// How a cell looks: what RTF gives a cell beyond its place.
struct CellLook {
    ostrevel::Alignment alignment = ostrevel::Alignment::left;
    ostrevel::VerticalAlignment verticalAlignment = ostrevel::VerticalAlignment::top;
    ostrevel::Border left;
    ostrevel::Border top;
    ostrevel::Border right;
    ostrevel::Border bottom;
    std::uint32_t shading = 0xFF000000u; // 0xRRGGBB, or none

    bool operator==(const CellLook&) const = default;
};

// A table row's own settings.
struct RichRow {
    std::int16_t gapTwips = 0;
    std::int16_t heightTwips = 0;
};

// A paragraph as the view reads it, with its settings; valid until the store changes. A table
// row has cells; its text is theirs, between tabs.
struct RichParagraph : ostrevel::ParagraphFormat {
    QStringView text;
    std::span<const RichRun> runs;
    std::span<const RichCell> cells;
    RichRow row;
    std::span<const RichPicture> pictures;

    // The picture whose character is at a text index, if any.
    const RichPicture* pictureAt(int index) const;
};

// The first run that ends after a text index: the run holding it, if any does.
inline std::span<const RichRun>::iterator runAt(const RichParagraph& paragraph, qint64 index) {
    return std::upper_bound(
        paragraph.runs.begin(), paragraph.runs.end(), index,
        [](qint64 i, const RichRun& r) { return i < static_cast<qint64>(r.start) + r.length; });
}

// The text and runs of a rich document's paragraphs, packed: each paragraph's text lies in one
// of a few large strings and its runs in one of a few large arrays, so a document of a million
// paragraphs costs its characters and runs rather than two allocations a paragraph. The last
// paragraph ends the last string and array; when it grows past their room they grow in place.
class ParagraphStore {
public:
    std::size_t size() const { return entries_.size(); }
    RichParagraph operator[](std::size_t index) const;
    // Throws std::bad_alloc, with nothing appended.
    void append(QStringView text, std::span<const RichRun> runs,
                const ostrevel::ParagraphFormat& format, std::span<const RichCell> cells = {},
                RichRow row = {}, std::span<const RichPicture> pictures = {});
    // Adds text and runs to the last paragraph and gives it new settings; with joinRun, the
    // first of the runs goes on from the paragraph's last run. Throws std::bad_alloc, with
    // nothing changed.
    void extendLast(QStringView text, std::span<const RichRun> runs, bool joinRun,
                    const ostrevel::ParagraphFormat& format, std::span<const RichCell> cells = {},
                    RichRow row = {}, std::span<const RichPicture> pictures = {});
    void clear();
    // The blocks that hold most of the text and runs, each held by nothing but the store.
    std::vector<std::span<const char>> largeBlocks() const;

private:
    struct Entry {
        std::uint32_t textChunk;
        std::uint32_t textStart;
        std::uint32_t textLength;
        std::uint32_t runChunk;
        std::uint32_t runStart;
        std::uint32_t runCount;
        std::uint32_t extra; // its cells and pictures, where it has any; else kNoExtra
        ostrevel::ParagraphFormat format;
    };
    // What few paragraphs have, kept apart so that the many without pay nothing for it.
    struct Extra {
        std::uint32_t cellChunk;
        std::uint32_t cellStart;
        std::uint32_t cellCount;
        std::uint32_t pictureChunk;
        std::uint32_t pictureStart;
        std::uint32_t pictureCount;
        RichRow row;
    };
    // An entry's extra where it has none: no index of the extras reaches it.
    static constexpr std::uint32_t kNoExtra = 0xFFFFFFFF;

    // A new paragraph's extra, its cells and pictures to go at the ends of the last arrays, a
    // new one begun where these have no room; throws std::bad_alloc.
    Extra newExtra(std::span<const RichCell> cells, RichRow row,
                   std::span<const RichPicture> pictures);
    // Adds cells and pictures to an extra, in the room made for them.
    void addExtras(Extra& x, std::span<const RichCell> cells,
                   std::span<const RichPicture> pictures);

    std::deque<Entry> entries_;
    std::vector<QString> texts_;
    std::vector<RunChunk<RichRun>> runs_;
    // Cells and pictures are kept in arrays of bounded size, the last paragraph's in the last, and
    // extras in blocks: a table of millions of rows is never moved as it grows, as one array
    // would be each time it doubled.
    std::vector<RunChunk<RichCell>> cells_;
    std::vector<RunChunk<RichPicture>> pictures_;
    std::deque<Extra> extras_;
};

} // namespace vcl
