#pragma once

#include "framework/com_ptr.h"
#include "idl/model.h"

namespace mivra {

// The control's own sink on an object of the model, to raise what no small document does.
template <class Events>
ComPtr<Events> FirstSinkOf(IUnknown* source)
{
    ComPtr<IConnectionPoint> point;
    ComPtr<IEnumConnections> connections;
    CONNECTDATA connection{};
    QueryInterfaceOrNull<IConnectionPointContainer>(source)->FindConnectionPoint(__uuidof(Events), point.Put());
    point->EnumConnections(connections.Put());
    connections->Next(1, &connection, nullptr);
    return ComPtr<IUnknown>::Adopt(connection.pUnk).As<Events>();
}

template <class Events>
size_t SinkCount(IUnknown* source)
{
    ComPtr<IConnectionPoint> point;
    ComPtr<IEnumConnections> connections;
    QueryInterfaceOrNull<IConnectionPointContainer>(source)->FindConnectionPoint(__uuidof(Events), point.Put());
    point->EnumConnections(connections.Put());
    size_t count = 0;
    for (CONNECTDATA connection{}; connections->Next(1, &connection, nullptr) == S_OK; ++count)
        ComPtr<IUnknown>::Adopt(connection.pUnk);
    return count;
}

} // namespace mivra
