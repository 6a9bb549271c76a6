#include "paragraphstore.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>

namespace vcl {

namespace {

// Large enough that a document of any size needs few of them, small enough that the unused end
// of the last one does not count.
constexpr qsizetype kTextChunk = qsizetype{1} << 20; // UTF-16 units
constexpr std::size_t kRunChunk = std::size_t{1} << 16;

std::int16_t indent(int twips) {
    // The reader clamps indents to Word's widest page, well within 16 bits.
    return static_cast<std::int16_t>(std::clamp<int>(
        twips, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

RichParagraph ParagraphStore::operator[](std::size_t index) const {
    const Entry& e = entries_[index];
    RichParagraph p;
    p.text = QStringView(texts_[e.textChunk]).mid(e.textStart, e.textLength);
    p.runs = std::span<const RichRun>(runs_[e.runChunk].data() + e.runStart, e.runCount);
    p.alignment = static_cast<ostrevel::Alignment>(e.alignment);
    p.leftIndentTwips = e.leftIndentTwips;
    p.rightIndentTwips = e.rightIndentTwips;
    p.firstLineIndentTwips = e.firstLineIndentTwips;
    return p;
}

void ParagraphStore::append(QStringView text, std::span<const RichRun> runs,
                            ostrevel::Alignment alignment, int leftIndentTwips,
                            int rightIndentTwips, int firstLineIndentTwips) {
    if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < text.size()) {
        QString chunk;
        chunk.reserve(std::max(kTextChunk, text.size()));
        texts_.push_back(std::move(chunk));
    }
    if (runs_.empty() || runs_.back().capacity() - runs_.back().size() < runs.size()) {
        std::vector<RichRun> chunk;
        chunk.reserve(std::max(kRunChunk, runs.size()));
        runs_.push_back(std::move(chunk));
    }
    QString& texts = texts_.back();
    std::vector<RichRun>& runChunk = runs_.back();
    const Entry entry{static_cast<std::uint32_t>(texts_.size() - 1),
                      static_cast<std::uint32_t>(texts.size()),
                      static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(runs_.size() - 1),
                      static_cast<std::uint32_t>(runChunk.size()),
                      static_cast<std::uint32_t>(runs.size()),
                      indent(leftIndentTwips),
                      indent(rightIndentTwips),
                      indent(firstLineIndentTwips),
                      static_cast<std::uint8_t>(alignment)};
    entries_.push_back(entry); // the one step that may fail; the rest fits the room made
    texts.append(text);
    runChunk.insert(runChunk.end(), runs.begin(), runs.end());
}

void ParagraphStore::extendLast(QStringView text, std::span<const RichRun> runs, bool joinRun,
                                ostrevel::Alignment alignment, int leftIndentTwips,
                                int rightIndentTwips, int firstLineIndentTwips) {
    Entry& e = entries_.back();
    const std::size_t newRuns = runs.size() - (joinRun ? 1 : 0);
    // The last paragraph ends its chunks. Where they have no room it moves to new ones with
    // room for as much again, so a paragraph that keeps growing is copied a few times in all;
    // what it leaves behind stays valid until the store is cleared.
    std::optional<QString> movedText;
    std::optional<std::vector<RichRun>> movedRuns;
    const QString& texts = texts_[e.textChunk];
    if (texts.capacity() - texts.size() < text.size()) {
        const qsizetype length = e.textLength + text.size();
        movedText.emplace();
        movedText->reserve(std::max(kTextChunk, 2 * length));
        movedText->append(QStringView(texts).mid(e.textStart, e.textLength));
    }
    const std::vector<RichRun>& runChunk = runs_[e.runChunk];
    if (runChunk.capacity() - runChunk.size() < newRuns) {
        const std::size_t count = e.runCount + newRuns;
        movedRuns.emplace();
        movedRuns->reserve(std::max(kRunChunk, 2 * count));
        movedRuns->insert(movedRuns->end(), runChunk.end() - e.runCount, runChunk.end());
    }
    if (movedText) {
        texts_.push_back(std::move(*movedText));
        e.textChunk = static_cast<std::uint32_t>(texts_.size() - 1);
        e.textStart = 0;
    }
    if (movedRuns) {
        runs_.push_back(std::move(*movedRuns));
        e.runChunk = static_cast<std::uint32_t>(runs_.size() - 1);
        e.runStart = 0;
    }
    texts_[e.textChunk].append(text);
    std::vector<RichRun>& into = runs_[e.runChunk];
    if (joinRun)
        into.back().length += runs.front().length;
    into.insert(into.end(), runs.begin() + (joinRun ? 1 : 0), runs.end());
    e.textLength += static_cast<std::uint32_t>(text.size());
    e.runCount += static_cast<std::uint32_t>(newRuns);
    e.leftIndentTwips = indent(leftIndentTwips);
    e.rightIndentTwips = indent(rightIndentTwips);
    e.firstLineIndentTwips = indent(firstLineIndentTwips);
    e.alignment = static_cast<std::uint8_t>(alignment);
}

void ParagraphStore::clear() {
    entries_.clear();
    texts_.clear();
    runs_.clear();
}

} // namespace vcl
