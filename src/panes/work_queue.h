#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace mivra {

/// Entries that wait, first in and first out, until a pane has a window to apply them to.
template <class Entry>
class WorkQueue {
public:
    void Push(Entry entry)
    {
        const std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }

    void Discard()
    {
        // Destroyed after the lock is given up, because releasing an entry may run any code.
        std::deque<Entry> waiting;
        const std::lock_guard lock(mutex_);
        entries_.swap(waiting);
    }

    /// Applies no more entries than wait now, each outside the lock, so `apply` may push and drain.
    template <class Apply>
    void Drain(Apply apply)
    {
        for (size_t left = Size(); left > 0; --left) {
            const std::optional<Entry> entry = Pop();
            if (!entry) return;
            apply(*entry);
        }
    }

private:
    size_t Size()
    {
        const std::lock_guard lock(mutex_);
        return entries_.size();
    }

    std::optional<Entry> Pop()
    {
        const std::lock_guard lock(mutex_);
        if (entries_.empty()) return std::nullopt;
        std::optional<Entry> entry = std::move(entries_.front());
        entries_.pop_front();
        return entry;
    }

    std::mutex mutex_;
    std::deque<Entry> entries_;
};

} // namespace mivra
