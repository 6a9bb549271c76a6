#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace vcl {

// What holds a document's text as its view ends: its owner, and the blocks of memory that hold
// most of it, which nothing but the owner reads.
struct DocumentContent {
    std::shared_ptr<const void> owner;
    std::vector<std::span<const char>> blocks;
};

// Gives the memory of documents that are let go of back to the system on threads of its own.
// The system takes a gigabyte back a page at a time in a good part of a second, and lets no
// thread of the program take memory while a large block goes back in one go: given back here in
// pieces, on several threads, neither the window nor the program's end waits for it. One exists
// while the program runs, made before the application and ending after it; its end waits for
// what is still being given back. Without one, a document's memory is freed where it is let go.
class MemoryGiveBack {
public:
    MemoryGiveBack();
    ~MemoryGiveBack();
    MemoryGiveBack(const MemoryGiveBack&) = delete;
    MemoryGiveBack& operator=(const MemoryGiveBack&) = delete;

    // Takes over what held a document's text, from the GUI thread.
    static void giveBack(DocumentContent content);

private:
    struct Worker {
        std::atomic<bool> done = false;
        std::jthread thread;
    };
    void start(DocumentContent content);

    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace vcl
