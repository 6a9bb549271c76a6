#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace ostrevel {

// The reader's group states. Opening a group copies nothing: a state is shared by every group
// that has not changed it, and copied only when a group changes it. So a million nested groups
// that change nothing cost one entry, and memory grows with the changes the input makes.
template <typename State> class RtfGroupStack {
public:
    explicit RtfGroupStack(State outside) { entries_.push_back({outside, 0}); }

    const State& top() const { return entries_.back().state; }

    // The current group's own state, ready to change.
    State& mutableTop() {
        Entry& shared = entries_.back();
        if (shared.sharedBy > 0) {
            --shared.sharedBy;
            State copy = shared.state; // push_back may move the entry it is copied from
            entries_.push_back({copy, 0});
        }
        return entries_.back().state;
    }

    void push() {
        Entry& last = entries_.back();
        if (last.sharedBy == std::numeric_limits<std::uint32_t>::max()) {
            State copy = last.state; // the count is full: this group gets an entry of its own
            entries_.push_back({copy, 0});
        } else {
            ++last.sharedBy;
        }
    }

    // Returns whether the state may have changed. Popping past the outside state does nothing.
    bool pop() {
        Entry& last = entries_.back();
        if (last.sharedBy > 0) {
            --last.sharedBy;
            return false;
        }
        if (entries_.size() == 1)
            return false;
        entries_.pop_back();
        return true;
    }

private:
    struct Entry {
        State state;
        std::uint32_t sharedBy; // groups opened above this entry that still use its state
    };

    std::vector<Entry> entries_;
};

} // namespace ostrevel
