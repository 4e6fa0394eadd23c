#pragma once

#include "framework/connection_point.h"

#include <functional>
#include <tuple>

namespace mivra {

struct HookNode;

struct EventInterface {
    const IID& iid;
    size_t eventCount;
    ComPtr<IUnknown> (*makeSink)(std::weak_ptr<HookNode> node);
};

/// One event of an interface, with the parameters that its handlers take.
template <class... Parameters>
struct Event {
    const EventInterface& events;
    size_t position;
};

/// The subscriptions of one listener to the events of the control (viewer_events.h) and of the model
/// (model_events.h). Keep it as a member; it unhooks what is left when it goes, also from inside an event.
///
///     events_.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CCacheMan::OnBeginLoadItem);
///
/// A handler returns an HRESULT or nothing. All events of one source and interface share a connection, made by the
/// first hook and ended by the last unhook. An event that is hooked twice arrives twice. The control is never kept
/// alive by a subscription; an object of the model is.
class EventReceiver : Immovable {
public:
    template <class... Parameters, class Handler>
    HRESULT Hook(IUnknown* source, const Event<Parameters...>& event, Handler handler)
    {
        return Boundary([&] {
            return Hook(source, event.events, event.position, [handler](const void* packed) {
                return Boundary(
                    [&] { return std::apply(handler, *static_cast<const std::tuple<Parameters...>*>(packed)); });
            });
        });
    }

    /// A listener that is a COM object stays referenced while its handler runs.
    template <class... Parameters, class Listener, class Member>
    HRESULT Hook(IUnknown* source, const Event<Parameters...>& event, Listener* listener, Member member)
    {
        return Hook(source, event, [listener, member](Parameters... arguments) {
            ComPtr<IUnknown> keep;
            if constexpr (std::is_base_of_v<ComIdentity, Listener>) keep = listener->KeepAlive();
            return (listener->*member)(arguments...);
        });
    }

    /// E_FAIL when the event is not hooked.
    template <class... Parameters>
    HRESULT Unhook(IUnknown* source, const Event<Parameters...>& event)
    {
        return Unhook(source, event.events, event.position);
    }

    /// Every event of a source, named by the pointer that it was hooked with.
    void UnhookAll(IUnknown* source);
    void UnhookAll() { std::exchange(nodes_, {}); }

private:
    friend struct HookNode;
    using PackedHandler = std::function<HRESULT(const void* arguments)>;

    HRESULT Hook(IUnknown* source, const EventInterface& events, size_t position, PackedHandler handler);
    HRESULT Unhook(IUnknown* source, const EventInterface& events, size_t position);

    std::vector<std::shared_ptr<HookNode>> nodes_;
};

/// Base of the object that a source calls. An event without a handler answers S_FALSE.
class EventSink {
public:
    explicit EventSink(std::weak_ptr<HookNode> node) : node_(std::move(node)) {}

    template <class... Parameters>
    HRESULT Dispatch(const Event<Parameters...>& event, std::type_identity_t<Parameters>... arguments)
    {
        const std::tuple<Parameters...> packed(arguments...);
        return DispatchPacked(event.position, &packed);
    }

private:
    HRESULT DispatchPacked(size_t position, const void* arguments);

    std::weak_ptr<HookNode> node_;
};

template <class Sink>
ComPtr<IUnknown> MakeSink(std::weak_ptr<HookNode> node)
{
    return Make<Sink>(std::move(node));
}

} // namespace mivra
