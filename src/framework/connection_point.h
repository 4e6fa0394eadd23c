#pragma once

#include "framework/dispatch.h"
#include "framework/handles.h"

#include <vector>

namespace mivra {

class ConnectionPoint;

/// Mixin of an object that raises events. Its connection points are members:
///
///     ConnectionPoint events_{*this, IID_IVnPageEvents};
class EventSource : public Chain<IConnectionPointContainer> {
public:
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

private:
    friend class ConnectionPoint;
    std::vector<ConnectionPoint*> points_;
};

/// The sinks of one event interface, in slots. A cookie is its slot's position counted from 1, and a new sink takes
/// the first empty slot. Sinks may connect and disconnect during an event; the caller keeps the source alive.
class ConnectionPoint final : public IConnectionPoint, Immovable {
public:
    ConnectionPoint(EventSource& source, REFIID iid);

    void Reserve(size_t sinks) { slots_.reserve(sinks); }

    /// Calls `call(Sink*)` for every sink in slot order; one that throws does not stop the others. Answers the result
    /// of the last call that returned, S_OK when there is none.
    template <class Sink, class Call>
    HRESULT ForEachSink(Call call) const
    {
        HRESULT result = S_OK;
        for (size_t slot = 0; slot < slots_.size(); ++slot)
            if (const ComPtr<IUnknown> sink = slots_[slot])
                Boundary([&] { result = call(static_cast<Sink*>(sink.Get())); });
        return result;
    }

    /// Raises an event of a plain interface: `events_.Raise(&IVnPageEvents::OnPageProgress, percent)`.
    template <class Sink, class... Parameters, class... Arguments>
    HRESULT Raise(HRESULT (STDMETHODCALLTYPE Sink::*event)(Parameters...), const Arguments&... arguments) const
    {
        return ForEachSink<Sink>([&](Sink* sink) { return (sink->*event)(arguments...); });
    }

    /// Raises an event of a dispatch interface. A sink's exception information becomes the thread's error object.
    HRESULT Fire(DISPID event, DispatchArguments arguments);
    /// The same for an event that asks nothing of its sinks. When one of them causes the next event, the others hear
    /// this one first, so that none is told old news after new.
    void Announce(DISPID event, DispatchArguments arguments);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return source_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return source_.Release(); }
    STDMETHODIMP GetConnectionInterface(IID* iid) override { return Return(iid_, iid); }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** out) override;

private:
    friend class EventSource;
    struct Announcement;

    void FinishAnnouncement();

    EventSource& source_;
    IID iid_;
    std::vector<ComPtr<IUnknown>> slots_;
    /// The one that some sinks have yet to hear.
    Announcement* announcement_ = nullptr;
};

/// Owns the connection of a sink to a source. It never keeps a source of this library alive.
class Connection : Immovable {
public:
    ~Connection() { Disconnect(); }

    /// Ends an earlier connection first.
    HRESULT Connect(IUnknown* source, REFIID iid, IUnknown* sink);
    /// When the source refuses, the connection stays.
    HRESULT Disconnect();
    bool Connected() const { return static_cast<bool>(source_); }

private:
    WeakRef<IConnectionPointContainer> source_;
    IID iid_{};
    DWORD cookie_ = 0;
};

} // namespace mivra
