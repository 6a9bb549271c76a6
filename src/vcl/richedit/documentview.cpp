#include "documentview.h"

#include <cstdint>
#include <sys/mman.h>
#include <thread>

namespace vcl {

namespace {

// Given back in pieces of this size, each a few milliseconds of the system's work, so a thread
// that wants memory meanwhile waits no longer than one piece.
constexpr std::size_t kPieceGivenBack = std::size_t{64} << 20;
constexpr std::uintptr_t kPage = 4096;

// Gives the whole pages inside a block back to the system. They are the block's owner's alone
// and read by no one again: the owner is let go of right after.
void giveBack(std::span<const char> block) {
    const auto start = reinterpret_cast<std::uintptr_t>(block.data());
    const std::uintptr_t first = (start + kPage - 1) / kPage * kPage;
    const std::uintptr_t last = (start + block.size()) / kPage * kPage;
    for (std::uintptr_t at = first; at < last; at += kPieceGivenBack) {
        const std::uintptr_t end = std::min<std::uintptr_t>(last, at + kPieceGivenBack);
        ::madvise(reinterpret_cast<void*>(at), end - at, MADV_DONTNEED);
    }
}

} // namespace

void letGoElsewhere(std::shared_ptr<DocumentView> view) {
    if (!view || view.use_count() != 1)
        return;
    DocumentContent content = view->takeContent();
    view.reset();
    if (content.owner.use_count() != 1)
        return;
    // Nothing but memory goes on that thread: no Qt object, nothing the GUI thread uses.
    std::thread([content = std::move(content)]() mutable {
        for (const std::span<const char> block : content.blocks)
            giveBack(block);
        content.owner.reset();
    }).detach();
}

} // namespace vcl
