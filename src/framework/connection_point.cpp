#include "framework/connection_point.h"

#include "framework/enumerator.h"

namespace mivra {
namespace {

struct ConnectedSink {
    ComPtr<IUnknown> sink;
    DWORD cookie;
};

CONNECTDATA GiveConnection(const ConnectedSink& connected)
{
    return {ComPtr(connected.sink).Detach(), connected.cookie};
}

IConnectionPoint* GivePoint(const ComPtr<IConnectionPoint>& point)
{
    return ComPtr(point).Detach();
}

using ConnectionEnumerator = Enumerator<IEnumConnections, ConnectedSink, CONNECTDATA, GiveConnection>;
using PointEnumerator = Enumerator<IEnumConnectionPoints, ComPtr<IConnectionPoint>, IConnectionPoint*, GivePoint>;

void SetThreadError(EXCEPINFO& exception)
{
    const ExceptionTexts texts(exception);
    ComPtr<ICreateErrorInfo> error;
    if (FAILED(CreateErrorInfo(error.Put()))) return;
    error->SetSource(texts.source);
    error->SetDescription(texts.description);
    error->SetHelpFile(texts.helpFile);
    error->SetHelpContext(exception.dwHelpContext);
    SetErrorInfo(0, error.As<IErrorInfo>());
}

HRESULT Notify(IDispatch& sink, DISPID event, DispatchArguments& arguments)
{
    DISPPARAMS parameters = arguments.Parameters();
    Variant answer;
    EXCEPINFO exception{};
    UINT badArgument = 0;
    const HRESULT result = sink.Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &answer,
                                       &exception, &badArgument);
    if (FAILED(result)) SetThreadError(exception);
    return result;
}

} // namespace

STDMETHODIMP EventSource::EnumConnectionPoints(IEnumConnectionPoints** out)
{
    return Boundary([&] {
        return Make<PointEnumerator>(std::vector<ComPtr<IConnectionPoint>>(points_.begin(), points_.end())).CopyTo(out);
    });
}

STDMETHODIMP EventSource::FindConnectionPoint(REFIID iid, IConnectionPoint** out)
{
    if (!out) return E_POINTER;
    for (ConnectionPoint* point : points_)
        if (point->iid_ == iid) return ComPtr(point).CopyTo(out);
    *out = nullptr;
    return CONNECT_E_NOCONNECTION;
}

ConnectionPoint::ConnectionPoint(EventSource& source, REFIID iid) : source_(source), iid_(iid)
{
    source.points_.push_back(this);
}

HRESULT ConnectionPoint::Fire(DISPID event, DispatchArguments arguments)
{
    FinishAnnouncement();
    return ForEachSink<IDispatch>([&](IDispatch* sink) { return Notify(*sink, event, arguments); });
}

struct ConnectionPoint::Announcement {
    DISPID event;
    DispatchArguments& arguments;
    size_t nextSlot = 0;
};

void ConnectionPoint::Announce(DISPID event, DispatchArguments arguments)
{
    FinishAnnouncement();
    Announcement announcement{event, arguments};
    announcement_ = &announcement;
    const ScopeExit forget([this] { announcement_ = nullptr; });
    FinishAnnouncement();
}

void ConnectionPoint::FinishAnnouncement()
{
    while (announcement_ && announcement_->nextSlot < slots_.size()) {
        Announcement& news = *announcement_;
        if (const ComPtr<IUnknown> sink = slots_[news.nextSlot++])
            Boundary([&] { return Notify(static_cast<IDispatch&>(*sink.Get()), news.event, news.arguments); });
    }
    announcement_ = nullptr;
}

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = iid == IID_IUnknown || iid == IID_IConnectionPoint ? ComPtr<IConnectionPoint>(this).Detach() : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    return ComPtr(&source_).CopyTo(out);
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    return Boundary([&] {
        if (!sink || !cookie) return E_POINTER;
        *cookie = 0;
        ComPtr<IUnknown> events;
        if (FAILED(sink->QueryInterface(iid_, events.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
        auto slot = std::find(slots_.begin(), slots_.end(), nullptr);
        if (slot == slots_.end()) slot = slots_.emplace(slot);
        *slot = events;
        *cookie = static_cast<DWORD>(slot - slots_.begin() + 1);
        return S_OK;
    });
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie)
{
    return Boundary([&] {
        if (cookie == 0 || cookie > slots_.size() || !slots_[cookie - 1]) return CONNECT_E_NOCONNECTION;
        slots_[cookie - 1].Reset();
        return S_OK;
    });
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** out)
{
    return Boundary([&] {
        std::vector<ConnectedSink> connected;
        for (DWORD slot = 0; slot < slots_.size(); ++slot)
            if (slots_[slot]) connected.push_back({slots_[slot], slot + 1});
        return Make<ConnectionEnumerator>(std::move(connected)).CopyTo(out);
    });
}

HRESULT Connection::Connect(IUnknown* source, REFIID iid, IUnknown* sink)
{
    Disconnect();
    const auto container = QueryInterfaceOrNull<IConnectionPointContainer>(source);
    if (!container) return E_NOINTERFACE;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    HRESULT result = container->FindConnectionPoint(iid, point.Put());
    if (SUCCEEDED(result)) result = point->Advise(sink, &cookie);
    if (FAILED(result)) return result;
    source_ = container.Get();
    iid_ = iid;
    cookie_ = cookie;
    return result;
}

HRESULT Connection::Disconnect()
{
    return Boundary([&] {
        if (const auto container = source_.Lock()) {
            ComPtr<IConnectionPoint> point;
            HRESULT result = container->FindConnectionPoint(iid_, point.Put());
            if (SUCCEEDED(result)) result = point->Unadvise(cookie_);
            if (FAILED(result)) return result;
        }
        cookie_ = 0;
        source_.Reset();
        return S_OK;
    });
}

} // namespace mivra
