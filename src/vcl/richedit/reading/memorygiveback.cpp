#include "vcl/richedit/reading/memorygiveback.h"

#include "core/pagesizes.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>

namespace vcl {

namespace {

// Given back in pieces of this size, each a few milliseconds of the system's work, so a thread
// that wants memory meanwhile waits no longer than one piece.
constexpr std::size_t kPiece = std::size_t{64} << 20;
// A thread for each so much memory, at most so many threads: the system's own locks keep more
// from going faster.
constexpr std::size_t kPerThread = std::size_t{256} << 20;
constexpr std::size_t kMostThreads = 4;

std::atomic<MemoryGiveBack*> current = nullptr;

struct PageRange {
    std::uintptr_t start;
    std::uintptr_t end;
};

// The whole pages inside the blocks.
std::vector<PageRange> pagesOf(const std::vector<std::span<const char>>& blocks) {
    std::vector<PageRange> pages;
    for (const std::span<const char> block : blocks) {
        const auto start = reinterpret_cast<std::uintptr_t>(block.data());
        const std::uintptr_t first =
            (start + ostrevel::kSmallPage - 1) / ostrevel::kSmallPage * ostrevel::kSmallPage;
        const std::uintptr_t last =
            (start + block.size()) / ostrevel::kSmallPage * ostrevel::kSmallPage;
        if (last > first)
            pages.push_back({first, last});
    }
    return pages;
}

// Gives the pages of [from, to) of the ranges back, counted through the ranges as one.
void giveBackShare(const std::vector<PageRange>& pages, std::size_t from, std::size_t to) {
    std::size_t passed = 0;
    for (const PageRange& range : pages) {
        const std::size_t size = range.end - range.start;
        const std::size_t begin = std::max(from, passed);
        const std::size_t end = std::min(to, passed + size);
        for (std::size_t at = begin; at < end; at += kPiece) {
            const std::size_t pieceEnd = std::min(end, at + kPiece);
            ::madvise(reinterpret_cast<void*>(range.start + (at - passed)), pieceEnd - at,
                      MADV_DONTNEED);
        }
        passed += size;
    }
}

} // namespace

MemoryGiveBack::MemoryGiveBack() {
    current = this;
}

MemoryGiveBack::~MemoryGiveBack() {
    current = nullptr;
    // The workers are joined: what they give back is gone before the program ends, faster than
    // the system would take it at the end.
}

void MemoryGiveBack::giveBack(DocumentContent content) {
    // The pages are given back only where nothing else holds them.
    if (MemoryGiveBack* giveBack = current.load(); giveBack && content.owner.use_count() == 1)
        giveBack->start(std::move(content));
}

void MemoryGiveBack::start(DocumentContent content) {
    std::erase_if(workers_,
                  [](const std::unique_ptr<Worker>& worker) { return worker->done.load(); });
    auto pages = std::make_shared<const std::vector<PageRange>>(pagesOf(content.blocks));
    std::size_t total = 0;
    for (const PageRange& range : *pages)
        total += range.end - range.start;
    const std::size_t threads = std::clamp<std::size_t>(total / kPerThread, 1, kMostThreads);
    // Each share a whole number of pieces; the last worker to end lets go of the owner.
    const std::size_t share = (total / threads + kPiece - 1) / kPiece * kPiece;
    auto owner = std::make_shared<std::shared_ptr<const void>>(std::move(content.owner));
    for (std::size_t i = 0; i < threads; ++i) {
        auto worker = std::make_unique<Worker>();
        // Nothing but memory on these threads: no Qt object, nothing the GUI thread uses.
        worker->thread =
            std::jthread([pages, owner, from = i * share, to = std::min(total, (i + 1) * share),
                          done = &worker->done]() mutable {
                giveBackShare(*pages, from, to);
                owner.reset();
                *done = true;
            });
        workers_.push_back(std::move(worker));
    }
}

} // namespace vcl
