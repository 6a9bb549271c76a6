#include "vcl/richedit/rich/paragraphstore.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vcl {

namespace {

// Large enough that a document of any size needs few of them, small enough that the unused end
// of the last one does not count.
constexpr qsizetype kTextChunk = qsizetype{1} << 20; // UTF-16 units
constexpr std::size_t kRunChunk = std::size_t{1} << 16;

// Arrays of cells and pictures hold this many at least: a table of millions of rows fills a few
// dozen, and a document with a picture or two one small one.
constexpr std::size_t kCellChunk = std::size_t{1} << 16;
constexpr std::size_t kPictureChunk = std::size_t{1} << 12;

// The last array, with room for `more` values: a new one is begun where it has none.
template <typename T>
void makeRoomAfter(std::vector<RunChunk<T>>& chunks, std::size_t more, std::size_t least) {
    if (more > 0 && (chunks.empty() || chunks.back().room() < more))
        chunks.emplace_back(std::max(least, more));
}

// The last array, with room for `more` values: it grows to twice what it holds, as the last
// paragraph's runs do, since the last paragraph's values must go on where they are.
template <typename T>
void growLast(std::vector<RunChunk<T>>& chunks, std::size_t more, std::size_t least) {
    if (more == 0)
        return;
    if (chunks.empty())
        chunks.emplace_back(std::max(least, more));
    else if (chunks.back().room() < more)
        chunks.back().grow(std::max(least, 2 * (chunks.back().size() + more)));
}

// Where a value added next goes: the last array and its end.
template <typename T>
std::pair<std::uint32_t, std::uint32_t> endOf(const std::vector<RunChunk<T>>& chunks) {
    if (chunks.empty())
        return {0, 0};
    return {static_cast<std::uint32_t>(chunks.size() - 1),
            static_cast<std::uint32_t>(chunks.back().size())};
}

} // namespace

const RichPicture* RichParagraph::pictureAt(int index) const {
    const auto found =
        std::lower_bound(pictures.begin(), pictures.end(), index,
                         [](const RichPicture& picture, int i) { return picture.index < i; });
    return found != pictures.end() && found->index == index ? &*found : nullptr;
}

RichParagraph ParagraphStore::operator[](std::size_t index) const {
    const Entry& e = entries_[index];
    RichParagraph p;
    static_cast<ostrevel::ParagraphFormat&>(p) = e.format;
    p.text = QStringView(texts_[e.textChunk]).mid(e.textStart, e.textLength);
    p.runs = std::span<const RichRun>(runs_[e.runChunk].data() + e.runStart, e.runCount);
    if (e.extra != kNoExtra) {
        const Extra& x = extras_[e.extra];
        if (x.cellCount > 0)
            p.cells =
                std::span<const RichCell>(cells_[x.cellChunk].data() + x.cellStart, x.cellCount);
        if (x.pictureCount > 0)
            p.pictures = std::span<const RichPicture>(
                pictures_[x.pictureChunk].data() + x.pictureStart, x.pictureCount);
        p.row = x.row;
    }
    return p;
}

ParagraphStore::Extra ParagraphStore::newExtra(std::span<const RichCell> cells, RichRow row,
                                               std::span<const RichPicture> pictures) {
    makeRoomAfter(cells_, cells.size(), kCellChunk);
    makeRoomAfter(pictures_, pictures.size(), kPictureChunk);
    const auto [cellChunk, cellStart] = endOf(cells_);
    const auto [pictureChunk, pictureStart] = endOf(pictures_);
    return {cellChunk, cellStart, 0, pictureChunk, pictureStart, 0, row};
}

void ParagraphStore::append(QStringView text, std::span<const RichRun> runs,
                            const ostrevel::ParagraphFormat& format,
                            std::span<const RichCell> cells, RichRow row,
                            std::span<const RichPicture> pictures) {
    const bool extra = !cells.empty() || !pictures.empty();
    const Extra x = extra ? newExtra(cells, row, pictures) : Extra{};
    if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < text.size()) {
        QString chunk;
        chunk.reserve(std::max(kTextChunk, text.size()));
        texts_.push_back(std::move(chunk));
    }
    if (runs_.empty() || runs_.back().room() < runs.size())
        runs_.emplace_back(std::max(kRunChunk, runs.size()));
    QString& texts = texts_.back();
    RunChunk<RichRun>& runChunk = runs_.back();
    const Entry entry{static_cast<std::uint32_t>(texts_.size() - 1),
                      static_cast<std::uint32_t>(texts.size()),
                      static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(runs_.size() - 1),
                      static_cast<std::uint32_t>(runChunk.size()),
                      static_cast<std::uint32_t>(runs.size()),
                      extra ? static_cast<std::uint32_t>(extras_.size()) : kNoExtra,
                      format};
    // The steps that may fail; the rest fits the room made.
    if (extra)
        extras_.push_back(x);
    try {
        entries_.push_back(entry);
    } catch (const std::bad_alloc&) {
        if (extra)
            extras_.pop_back();
        throw;
    }
    texts.append(text);
    runChunk.append(runs);
    if (extra)
        addExtras(extras_.back(), cells, pictures);
}

void ParagraphStore::addExtras(Extra& x, std::span<const RichCell> cells,
                               std::span<const RichPicture> pictures) {
    if (!cells.empty()) {
        cells_.back().append(cells);
        x.cellCount += static_cast<std::uint32_t>(cells.size());
    }
    if (!pictures.empty()) {
        pictures_.back().append(pictures);
        x.pictureCount += static_cast<std::uint32_t>(pictures.size());
    }
}

void ParagraphStore::extendLast(QStringView text, std::span<const RichRun> runs, bool joinRun,
                                const ostrevel::ParagraphFormat& format,
                                std::span<const RichCell> cells, RichRow row,
                                std::span<const RichPicture> pictures) {
    Entry& e = entries_.back();
    const bool extra = !cells.empty() || !pictures.empty();
    // Made first, as it may fail: an extra that holds nothing yet reads as none.
    if (extra && e.extra == kNoExtra) {
        extras_.push_back(newExtra({}, {}, {}));
        e.extra = static_cast<std::uint32_t>(extras_.size() - 1);
    }
    // The last paragraph's cells and pictures end the last arrays, as its text ends its string.
    growLast(cells_, cells.size(), kCellChunk);
    growLast(pictures_, pictures.size(), kPictureChunk);
    const std::span<const RichRun> added = runs.subspan(joinRun ? 1 : 0);
    // The last paragraph ends its string and its array: where they have no room they grow to
    // twice what they hold, so a paragraph that keeps growing is moved a few times in all, and
    // a large array is remapped rather than copied.
    QString& texts = texts_[e.textChunk];
    RunChunk<RichRun>& runChunk = runs_[e.runChunk];
    if (texts.capacity() - texts.size() < text.size())
        texts.reserve(std::max(kTextChunk, 2 * (texts.size() + text.size())));
    if (runChunk.room() < added.size())
        runChunk.grow(std::max(kRunChunk, 2 * (runChunk.size() + added.size())));
    texts.append(text);
    if (joinRun)
        runChunk.back().length += runs.front().length;
    runChunk.append(added);
    e.textLength += static_cast<std::uint32_t>(text.size());
    e.runCount += static_cast<std::uint32_t>(added.size());
    e.format = format;
    if (!extra)
        return;
    Extra& x = extras_[e.extra];
    if (!cells.empty())
        x.row = row;
    addExtras(x, cells, pictures);
}

std::vector<std::span<const char>> ParagraphStore::largeBlocks() const {
    std::vector<std::span<const char>> blocks;
    for (const QString& chunk : texts_) {
        if (chunk.isDetached())
            blocks.emplace_back(reinterpret_cast<const char*>(chunk.constData()),
                                static_cast<std::size_t>(chunk.capacity()) * sizeof(QChar));
    }
    for (const RunChunk<RichRun>& chunk : runs_)
        blocks.emplace_back(reinterpret_cast<const char*>(chunk.data()),
                            chunk.capacity() * sizeof(RichRun));
    return blocks;
}

void ParagraphStore::clear() {
    entries_.clear();
    texts_.clear();
    runs_.clear();
    cells_.clear();
    pictures_.clear();
    extras_.clear();
}

} // namespace vcl
