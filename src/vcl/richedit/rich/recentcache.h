#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vcl {

// Values kept by key up to a limit and handed out in shared ownership. Once it is full, the
// least recently used half goes, in one pass, so a use costs a counter and a drop is paid for
// by the half of the limit that fills the cache again. What a frame asks for (the lines in
// view) is among the most recent, so it stays while a frame needs fewer than half the limit;
// a value that goes while a caller holds it lives on for that caller.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class RecentCache {
public:
    explicit RecentCache(std::size_t limit) : limit_(std::max<std::size_t>(1, limit)) {}

    // The value kept for a key, now the most recently used; null where there is none.
    std::shared_ptr<Value> find(const Key& key) {
        const auto found = kept_.find(key);
        if (found == kept_.end())
            return nullptr;
        found->second.lastUse = ++uses_;
        return found->second.value;
    }
    bool contains(const Key& key) const { return kept_.contains(key); }
    // Keeps a value as the most recently used, after letting the older half go if full.
    void insert(const Key& key, std::shared_ptr<Value> value) {
        if (kept_.size() >= limit_ && !kept_.contains(key))
            dropLeastRecent();
        kept_.insert_or_assign(key, Entry{std::move(value), ++uses_});
    }
    void erase(const Key& key) { kept_.erase(key); }
    template <typename Predicate> void eraseKeysIf(Predicate predicate) {
        std::erase_if(
            kept_, [&predicate](const auto& entry) { return predicate(entry.first); });
    }
    void clear() { kept_.clear(); }
    std::size_t size() const { return kept_.size(); }

private:
    struct Entry {
        std::shared_ptr<Value> value;
        std::uint64_t lastUse;
    };

    // Every use has a count of its own, so the median's count and those before it are more
    // than half of the entries: at least one goes, however small the limit.
    void dropLeastRecent() {
        std::vector<std::uint64_t> uses;
        uses.reserve(kept_.size());
        for (const auto& entry : kept_)
            uses.push_back(entry.second.lastUse);
        const auto median = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
        std::nth_element(uses.begin(), median, uses.end());
        const std::uint64_t newestDropped = *median;
        std::erase_if(kept_, [newestDropped](const auto& entry) {
            return entry.second.lastUse <= newestDropped;
        });
    }

    std::size_t limit_;
    std::unordered_map<Key, Entry, Hash> kept_;
    std::uint64_t uses_ = 0;
};

} // namespace vcl
