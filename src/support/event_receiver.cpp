/*
 * Keeps a listener's event subscriptions as nodes, one for each connection, with a slot per event.
 * Hook fills a slot and connects the node if needed; Unhook empties one and disconnects when the
 * last is gone. Events come back through EventSink, which holds the node weakly and looks up the
 * handler by position.
 */
#include "support/event_receiver.h"

#include <algorithm>

namespace mivra {

/// One connection, with a handler or none for each event of its interface.
struct HookNode {
    /// Shared with a running call, because a handler may unhook itself.
    using Handler = std::shared_ptr<const EventReceiver::PackedHandler>;

    HookNode(IUnknown* source, const EventInterface& events)
        : source(source), events(events), handlers(events.eventCount)
    {
    }

    bool Serves(IUnknown* wantedSource, const EventInterface& wantedEvents) const
    {
        // Interfaces are compared by address, so hooks share a connection only when they pass the
        // same EventInterface object.
        return source == wantedSource && &events == &wantedEvents;
    }
    Handler GetHandler(size_t position) const { return handlers[position]; }
    bool HasHandlers() const
    {
        return std::any_of(handlers.begin(), handlers.end(), [](const Handler& handler) { return handler != nullptr; });
    }

    IUnknown* source;
    const EventInterface& events;
    std::vector<Handler> handlers;
    Connection connection;
};

HRESULT EventReceiver::Hook(IUnknown* source, const EventInterface& events, size_t position, PackedHandler handler)
{
    if (!source) return E_FAIL;
    // A taken slot rules a node out. Hooking position 3 twice gives two nodes, and a later hook of
    // position 4 joins the first.
    const auto found = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& node) {
        return node->Serves(source, events) && !node->handlers[position];
    });
    const auto node = found != nodes_.end() ? *found : nodes_.emplace_back(std::make_shared<HookNode>(source, events));
    // Stored before connecting, so that an event raised during Connect already finds its handler.
    node->handlers[position] = std::make_shared<PackedHandler>(std::move(handler));
    return node->connection.Connected() ? S_OK : node->connection.Connect(source, events.iid, events.makeSink(node));
}

HRESULT EventReceiver::Unhook(IUnknown* source, const EventInterface& events, size_t position)
{
    const auto found = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& node) {
        return node->Serves(source, events) && node->handlers[position];
    });
    if (found == nodes_.end()) return E_FAIL;
    const auto node = *found;
    node->handlers[position].reset();
    if (node->HasHandlers()) return S_OK;
    // The node leaves the list before the disconnect, which can run the source's code; the local
    // copy keeps it alive until then.
    nodes_.erase(found);
    return node->connection.Disconnect();
}

void EventReceiver::UnhookAll(IUnknown* source)
{
    // Letting go of a source can run its code, so the nodes end only when the list is whole again.
    const auto before = nodes_;
    std::erase_if(nodes_, [&](const auto& node) { return node->source == source; });
}

HRESULT EventSink::DispatchPacked(size_t position, const void* arguments)
{
    HookNode::Handler handler;
    // The node is let go before the handler runs; the handler's own reference is enough.
    if (const auto node = node_.lock()) handler = node->GetHandler(position);
    return handler ? (*handler)(arguments) : S_FALSE;
}

} // namespace mivra
