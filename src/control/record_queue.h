#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "support/ui_item_record.h"

namespace mivra {

// Owns the records that wait for the control window. The window's messages carry only tickets, so a
// message that is lost leaks nothing, and one that is stale or forged finds nothing.
class RecordQueue {
public:
    // Later records have higher tickets.
    using Ticket = WPARAM;
    static constexpr Ticket kAnyTicket = std::numeric_limits<Ticket>::max();

    struct Entry {
        Ticket ticket;
        UINT message;
        UiItemRecord record;
    };

    Ticket Add(UINT message, UiItemRecord record);
    // The oldest entry whose message lies in a range, unless it is younger than `newest`.
    std::optional<Entry> TakeOldest(UINT firstMessage, UINT lastMessage, Ticket newest = kAnyTicket);
    // The oldest entry of one message that carries the named item.
    std::optional<Entry> TakeOldestNamed(UINT message, std::wstring_view name);
    // The entry of one ticket alone.
    std::optional<Entry> Take(UINT message, Ticket ticket);
    void ForEach(UINT message, const std::function<void(UiItemRecord&)>& change);
    void DiscardIf(const std::function<bool(const Entry&)>& unwanted);
    void Clear() { std::exchange(waiting_, {}); }

private:
    std::map<UINT, std::deque<Entry>> waiting_;
    Ticket lastTicket_ = 0;
};

} // namespace mivra
