/*
 * Declares one namespace for each event interface, holding the interface's descriptor and an Event
 * constant for each of its events. The template arguments of an Event are the parameter types of
 * the event, and its number is the position within that interface, starting again at 0 in each
 * namespace. The sinks in model_events.cpp pass these constants to Dispatch, so the types here
 * must accept what the COM methods there receive.
 */
#pragma once

#include "support/event_receiver.h"

// The events of the document model, for EventReceiver::Hook.
namespace mivra {

namespace DocumentEvents {
// The definition is in model_events.cpp. Without extern, a const object at namespace level would
// be private to each source. The constants below can still be constexpr because they need only the
// address of kInterface, not its contents.
extern const EventInterface kInterface;
inline constexpr Event<IDispatch*> OnDocumentLoadBegin{kInterface, 0};
inline constexpr Event<IDispatch*, long> OnDocumentLoadEnd{kInterface, 1};
inline constexpr Event<IDispatch*> OnVnPageAvailable{kInterface, 2};
} // namespace DocumentEvents

namespace MivraDocumentEvents {
extern const EventInterface kInterface;
inline constexpr Event<IDispatch*> OnPageAvailable{kInterface, 0};
inline constexpr Event<long> OnDocumentProgress{kInterface, 1};
// The COM method has a plain VARIANT here; the const reference spares a bitwise copy that would
// not own its contents.
inline constexpr Event<ULONG, long, const VARIANT&, VARIANT_BOOL> OnDocumentError{kInterface, 2};
inline constexpr Event<ULONG, long, const VARIANT&> OnDocumentWarning{kInterface, 3};
inline constexpr Event<IDispatch*> OnBookmarks{kInterface, 4};
inline constexpr Event<IDispatch*> OnDocumentProperties{kInterface, 5};
// The last parameter is a pointer so that a handler can give an answer back.
inline constexpr Event<long, BSTR, VARIANT_BOOL*> OnDocumentVersion{kInterface, 6};
} // namespace MivraDocumentEvents

namespace MarkupEvents {
extern const EventInterface kInterface;
inline constexpr Event<IDispatch*, BSTR> OnMarkupCreated{kInterface, 0};
inline constexpr Event<IDispatch*, BSTR> OnDeletingMarkup{kInterface, 1};
inline constexpr Event<IDispatch*, BSTR> OnMarkupModified{kInterface, 2};
inline constexpr Event<IDispatch*, BSTR> OnMarkupSelected{kInterface, 3};
} // namespace MarkupEvents

namespace PageEvents {
extern const EventInterface kInterface;
inline constexpr Event<ULONG, IDispatch*> OnBeginCanvasUpdate{kInterface, 0};
inline constexpr Event<ULONG> OnEndCanvasUpdate{kInterface, 1};
inline constexpr Event<long> OnPageProgress{kInterface, 2};
inline constexpr Event<IDispatch*> OnPageLoadBegin{kInterface, 3};
inline constexpr Event<IDispatch*, long> OnPageLoadEnd{kInterface, 4};
inline constexpr Event<IDispatch*> OnUpdatedThumbnail{kInterface, 5};
inline constexpr Event<BSTR, BSTR> OnCollectionChanged{kInterface, 6};
inline constexpr Event<BSTR> OnSetView{kInterface, 7};
inline constexpr Event<OLE_COLOR> OnPaperColorReceived{kInterface, 8};
inline constexpr Event<ULONG, const VARIANT&> OnSceneWarning{kInterface, 9};
inline constexpr Event<ULONG, const VARIANT&> OnSceneError{kInterface, 10};
inline constexpr Event<IDispatch*, VARIANT_BOOL*> OnResourceLoadBegin{kInterface, 11};
inline constexpr Event<IDispatch*, long> OnPageLoadPrivateData{kInterface, 12};
inline constexpr Event<IDispatch*> OnPaperChanged{kInterface, 13};
} // namespace PageEvents

namespace MivraPageEvents {
extern const EventInterface kInterface;
inline constexpr Event<ULONG, long, const VARIANT&, VARIANT_BOOL> OnPageError{kInterface, 0};
inline constexpr Event<ULONG, long, const VARIANT&> OnPageWarning{kInterface, 1};
inline constexpr Event<> OnObjectDefinitionChanged{kInterface, 2};
inline constexpr Event<> OnPagePropertiesChanged{kInterface, 3};
} // namespace MivraPageEvents

} // namespace mivra
