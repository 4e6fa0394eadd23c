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

/// Every sink on the object, in the order in which they were connected.
template <class Events, class Visit>
void ForEachSinkOf(IUnknown* source, Visit visit)
{
    ComPtr<IConnectionPoint> point;
    ComPtr<IEnumConnections> connections;
    QueryInterfaceOrNull<IConnectionPointContainer>(source)->FindConnectionPoint(__uuidof(Events), point.Put());
    point->EnumConnections(connections.Put());
    for (CONNECTDATA connection{}; connections->Next(1, &connection, nullptr) == S_OK;)
        visit(ComPtr<IUnknown>::Adopt(connection.pUnk).As<Events>());
}

template <class Events>
size_t SinkCount(IUnknown* source)
{
    size_t count = 0;
    ForEachSinkOf<Events>(source, [&](auto) { ++count; });
    return count;
}

} // namespace mivra
