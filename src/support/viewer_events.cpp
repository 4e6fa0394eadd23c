/*
 * Receives the viewer's events through IDispatch::Invoke and turns their loosely typed arguments
 * into typed ones. Invoke checks the call and uses the dispatch ID to pick a row of kEvents; the
 * row's Deliver function knows its event at compile time and calls Unpack, which converts the
 * arguments and passes them to the sink's Dispatch. GetIDsOfNames reads the same table, so names
 * and IDs cannot disagree.
 */
#include "support/viewer_events.h"

#include "framework/text.h"
#include "idl/control.h"

#include <array>

namespace mivra::ViewerEvents {
namespace {

constexpr UINT kMostArguments = 4;

/// The type to which an argument is converted, and the value that its handler gets.
template <class Parameter>
constexpr VARTYPE kTypeOf = std::is_same_v<Parameter, const VARIANT&> ? VT_VARIANT
                            : std::is_same_v<Parameter, BSTR>         ? VT_BSTR
                            : std::is_same_v<Parameter, IDispatch*>   ? VT_DISPATCH
                                                                      : VT_I4;

// The result is borrowed: strings and objects still belong to the argument, which must outlive the
// handler call. A parameter that is none of the three special types is read from lVal, so it has
// to be convertible from long.
template <class Parameter>
Parameter ValueOf(const VARIANT& argument)
{
    if constexpr (kTypeOf<Parameter> == VT_VARIANT)
        return argument;
    else if constexpr (kTypeOf<Parameter> == VT_BSTR)
        return argument.bstrVal;
    else if constexpr (kTypeOf<Parameter> == VT_DISPATCH)
        return argument.pdispVal;
    else
        return argument.lVal;
}

template <class... Parameters>
HRESULT Unpack(const Event<Parameters...>& event, EventSink& sink, const DISPPARAMS& given, UINT* badArgument)
{
    constexpr size_t kCount = sizeof...(Parameters);
    constexpr VARTYPE kTypes[] = {kTypeOf<Parameters>...};
    if (given.cArgs != kCount) return DISP_E_BADPARAMCOUNT;

    // Owns the converted values until Dispatch has returned, as arguments may point into it.
    std::array<Variant, kCount> converted;
    std::array<const VARIANT*, kCount> arguments;
    for (UINT i = 0; i < kCount; ++i) {
        // IDispatch callers store arguments last to first. With three arguments, the first
        // parameter is at position 2 and the third at 0.
        const UINT position = kCount - 1 - i;
        arguments[i] = &Dereferenced(given.rgvarg[position]);
        // A VARIANT parameter takes what comes, and an argument of the right type is used in place
        // without a copy.
        if (kTypes[i] == VT_VARIANT || kTypes[i] == arguments[i]->vt) continue;
        if (FAILED(VariantChangeType(&converted[i], &given.rgvarg[position], 0, kTypes[i]))) {
            // The caller expects the index within its own reversed array, not the number of the
            // parameter.
            if (badArgument) *badArgument = position;
            return DISP_E_TYPEMISMATCH;
        }
        arguments[i] = &converted[i];
    }
    return [&]<size_t... i>(std::index_sequence<i...>)
    {
        return sink.Dispatch(event, ValueOf<Parameters>(*arguments[i])...);
    }
    (std::index_sequence_for<Parameters...>());
}

// Taking the event as a template argument gives each instance the same plain signature, so events
// with different parameter types fit in one table.
template <const auto& event>
HRESULT Deliver(EventSink& sink, const DISPPARAMS& given, UINT* badArgument)
{
    return Unpack(event, sink, given, badArgument);
}

struct Row {
    const wchar_t* name;
    HRESULT (*deliver)(EventSink&, const DISPPARAMS&, UINT*);
};

// The position in the table is the dispatch ID, counted from 1: OnBeginDraw is 1, OnMouseMove 3
// and OnExecuteCommandEx 30. A row put in the middle would shift the IDs after it and send callers
// to the wrong event, so the order must stay as it is.
constexpr Row kEvents[] = {
    {L"OnBeginDraw", Deliver<OnBeginDraw>},
    {L"OnEndDraw", Deliver<OnEndDraw>},
    {L"OnMouseMove", Deliver<OnMouseMove>},
    {L"OnLButtonDown", Deliver<OnLButtonDown>},
    {L"OnLButtonUp", Deliver<OnLButtonUp>},
    {L"OnLButtonDblClick", Deliver<OnLButtonDblClick>},
    {L"OnMButtonDown", Deliver<OnMButtonDown>},
    {L"OnMButtonUp", Deliver<OnMButtonUp>},
    {L"OnMButtonDblClick", Deliver<OnMButtonDblClick>},
    {L"OnRButtonDown", Deliver<OnRButtonDown>},
    {L"OnRButtonUp", Deliver<OnRButtonUp>},
    {L"OnRButtonDblClick", Deliver<OnRButtonDblClick>},
    {L"OnMouseWheel", Deliver<OnMouseWheel>},
    {L"OnExecuteURL", Deliver<OnExecuteURL>},
    {L"OnOverURL", Deliver<OnOverURL>},
    {L"OnLeaveURL", Deliver<OnLeaveURL>},
    {L"OnKeyDown", Deliver<OnKeyDown>},
    {L"OnKeyUp", Deliver<OnKeyUp>},
    {L"OnOverObject", Deliver<OnOverObject>},
    {L"OnLeaveObject", Deliver<OnLeaveObject>},
    {L"OnSelectObject", Deliver<OnSelectObject>},
    {L"OnBeginLoadItem", Deliver<OnBeginLoadItem>},
    {L"OnEndLoadItem", Deliver<OnEndLoadItem>},
    {L"OnShowUiItem", Deliver<OnShowUiItem>},
    {L"OnUpdateUiItem", Deliver<OnUpdateUiItem>},
    {L"OnCommand", Deliver<OnCommand>},
    {L"OnInitLoadItem", Deliver<OnInitLoadItem>},
    {L"OnUnloadItem", Deliver<OnUnloadItem>},
    {L"OnEventGroup", Deliver<OnEventGroup>},
    {L"OnExecuteCommandEx", Deliver<OnExecuteCommandEx>},
};

class Impl_IVnViewerEvents : public ComObject<Chain<IVnViewerEvents, IDispatch>>, public EventSink {
public:
    using EventSink::EventSink;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        return Boundary([&] { return Return(OwnTypeInfo(DIID_IVnViewerEvents) ? 1u : 0u, count); });
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        // There is one type description at most, so 0 is the only valid index.
        return index == 0 ? ReturnTypeInfo(DIID_IVnViewerEvents, info) : DISP_E_BADINDEX;
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return Boundary([&] {
            for (UINT i = 0; i < count; ++i) {
                const auto named = [&](const Row& row) { return EqualsIgnoringCase(row.name, names[i]); };
                // Letter case is ignored, so "onmousemove" also finds the third row and gets ID 3.
                const Row* row = std::find_if(std::begin(kEvents), std::end(kEvents), named);
                if (row == std::end(kEvents)) return DISP_E_UNKNOWNNAME;
                ids[i] = static_cast<DISPID>(row - kEvents + 1);
            }
            return S_OK;
        });
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* given, VARIANT* result, EXCEPINFO*,
                        UINT* badArgument) override
    {
        return Boundary([&] {
            if (!given) return DISP_E_BADVARTYPE;
            // Comes before the ID is looked at, so five arguments give this error even with an
            // unknown ID. The exact count is checked in Unpack.
            if (given->cArgs > kMostArguments) return DISP_E_BADPARAMCOUNT;
            // Events have no return value, so the caller finds an empty VARIANT.
            if (result) VariantInit(result);
            // Named arguments are not supported; the one let through is the marker that COM adds
            // to a property assignment.
            if (given->cNamedArgs > 1 || (given->cNamedArgs == 1 && given->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
                return DISP_E_NONAMEDARGS;
            // Guards the table access below, where ID 1 is row 0. Zero and negative IDs are
            // refused too.
            if (id < 1 || id > std::ssize(kEvents)) return DISP_E_MEMBERNOTFOUND;
            return kEvents[id - 1].deliver(*this, *given, badArgument);
        });
    }
};

} // namespace

// The count comes from the table itself and follows when a row is added.
const EventInterface kInterface{DIID_IVnViewerEvents, std::size(kEvents), MakeSink<Impl_IVnViewerEvents>};

} // namespace mivra::ViewerEvents
