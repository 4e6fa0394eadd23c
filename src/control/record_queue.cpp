#include "control/record_queue.h"

#include <algorithm>
#include <vector>

namespace mivra {

RecordQueue::Ticket RecordQueue::Add(UINT message, UiItemRecord record)
{
    waiting_[message].push_back({++lastTicket_, message, std::move(record)});
    return lastTicket_;
}

std::optional<RecordQueue::Entry> RecordQueue::TakeOldest(UINT firstMessage, UINT lastMessage, Ticket newest)
{
    std::deque<Entry>* oldest = nullptr;
    for (auto& [message, entries] : waiting_) {
        if (message < firstMessage || message > lastMessage || entries.empty()) continue;
        if (!oldest || entries.front().ticket < oldest->front().ticket) oldest = &entries;
    }
    if (!oldest || oldest->front().ticket > newest) return std::nullopt;
    Entry entry = std::move(oldest->front());
    oldest->pop_front();
    return entry;
}

std::optional<RecordQueue::Entry> RecordQueue::TakeOldestNamed(UINT message, std::wstring_view name)
{
    std::deque<Entry>& entries = waiting_[message];
    const auto found =
        std::ranges::find_if(entries, [&](const Entry& entry) { return entry.record.name.View() == name; });
    if (found == entries.end()) return std::nullopt;
    Entry entry = std::move(*found);
    entries.erase(found);
    return entry;
}

std::optional<RecordQueue::Entry> RecordQueue::Take(UINT message, Ticket ticket)
{
    std::deque<Entry>& entries = waiting_[message];
    const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.ticket == ticket; });
    if (found == entries.end()) return std::nullopt;
    Entry entry = std::move(*found);
    entries.erase(found);
    return entry;
}

void RecordQueue::ForEach(UINT message, const std::function<void(UiItemRecord&)>& change)
{
    for (Entry& entry : waiting_[message]) change(entry.record);
}

void RecordQueue::DiscardIf(const std::function<bool(const Entry&)>& unwanted)
{
    // Freed last: releasing a host's object may run code that posts.
    std::vector<Entry> discarded;
    for (auto& [message, entries] : waiting_) {
        for (Entry& entry : std::exchange(entries, {})) {
            if (unwanted(entry))
                discarded.push_back(std::move(entry));
            else
                entries.push_back(std::move(entry));
        }
    }
}

} // namespace mivra
