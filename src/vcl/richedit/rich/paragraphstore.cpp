#include "vcl/richedit/rich/paragraphstore.h"

#include <algorithm>
#include <new>

namespace vcl {

namespace {

// Large enough that a document of any size needs few of them, small enough that the unused end
// of the last one does not count.
constexpr qsizetype kTextChunk = qsizetype{1} << 20; // UTF-16 units
constexpr std::size_t kRunChunk = std::size_t{1} << 16;

// Room for `more` values, the array at least doubled where it grows, so that rows added one by
// one are copied a few times in all; what may fail happens before anything changes.
template <typename T> void makeRoom(std::vector<T>& values, std::size_t more) {
    if (values.capacity() - values.size() < more)
        values.reserve(std::max(2 * values.capacity(), values.size() + more));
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
        p.cells = std::span<const RichCell>(cells_.data() + x.cellStart, x.cellCount);
        p.pictures =
            std::span<const RichPicture>(pictures_.data() + x.pictureStart, x.pictureCount);
        p.row = x.row;
    }
    return p;
}

void ParagraphStore::append(QStringView text, std::span<const RichRun> runs,
                            const ostrevel::ParagraphFormat& format,
                            std::span<const RichCell> cells, RichRow row,
                            std::span<const RichPicture> pictures) {
    makeRoom(cells_, cells.size());
    makeRoom(pictures_, pictures.size());
    const bool extra = !cells.empty() || !pictures.empty();
    makeRoom(extras_, extra ? 1 : 0);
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
    entries_.push_back(entry); // the one step that may fail; the rest fits the room made
    texts.append(text);
    runChunk.append(runs);
    if (extra)
        extras_.push_back({static_cast<std::uint32_t>(cells_.size()),
                           static_cast<std::uint32_t>(cells.size()),
                           static_cast<std::uint32_t>(pictures_.size()),
                           static_cast<std::uint32_t>(pictures.size()), row});
    cells_.insert(cells_.end(), cells.begin(), cells.end());
    pictures_.insert(pictures_.end(), pictures.begin(), pictures.end());
}

void ParagraphStore::extendLast(QStringView text, std::span<const RichRun> runs, bool joinRun,
                                const ostrevel::ParagraphFormat& format,
                                std::span<const RichCell> cells, RichRow row,
                                std::span<const RichPicture> pictures) {
    Entry& e = entries_.back();
    makeRoom(cells_, cells.size());
    makeRoom(pictures_, pictures.size());
    makeRoom(extras_, 1);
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
    if (cells.empty() && pictures.empty())
        return;
    // The last paragraph's cells and pictures end their arrays, as its text ends its string.
    if (e.extra == kNoExtra) {
        e.extra = static_cast<std::uint32_t>(extras_.size());
        extras_.push_back({static_cast<std::uint32_t>(cells_.size()), 0,
                           static_cast<std::uint32_t>(pictures_.size()), 0, row});
    }
    Extra& x = extras_[e.extra];
    if (!cells.empty()) {
        cells_.insert(cells_.end(), cells.begin(), cells.end());
        x.cellCount += static_cast<std::uint32_t>(cells.size());
        x.row = row;
    }
    pictures_.insert(pictures_.end(), pictures.begin(), pictures.end());
    x.pictureCount += static_cast<std::uint32_t>(pictures.size());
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
