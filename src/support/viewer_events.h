/*
 * Gives each viewer event a compile-time descriptor that ties its argument types to the event
 * interface and a zero-based position. The template arguments are the parameters a handler
 * receives, in order, and the number selects the event. OnMouseWheel, for instance, has position
 * 12 and so DISPID 13. The positions are written by hand, so a changed number silently describes
 * another event.
 */
#pragma once

#include "support/event_receiver.h"

/// The events of IVnViewerEvents, for EventReceiver::Hook. An event's DISPID is its position plus 1.
namespace mivra::ViewerEvents {

// Only declared here. The constexpr events below can still refer to it, because the address of an
// object with static storage is a constant even where its contents are not known.
extern const EventInterface kInterface;

inline constexpr Event<long, IDispatch*> OnBeginDraw{kInterface, 0};
inline constexpr Event<long, const VARIANT&> OnEndDraw{kInterface, 1};
// Has a long in front that the button events lack, so the two kinds cannot share a handler
// signature.
inline constexpr Event<long, int, int, IDispatch*> OnMouseMove{kInterface, 2};
// The nine button events run left, middle, right, each as down, up, double click. The position is
// 3 + 3 * button + action: OnRButtonUp is 3 + 3 * 2 + 1 = 10.
inline constexpr Event<int, int, IDispatch*> OnLButtonDown{kInterface, 3};
inline constexpr Event<int, int, IDispatch*> OnLButtonUp{kInterface, 4};
inline constexpr Event<int, int, IDispatch*> OnLButtonDblClick{kInterface, 5};
inline constexpr Event<int, int, IDispatch*> OnMButtonDown{kInterface, 6};
inline constexpr Event<int, int, IDispatch*> OnMButtonUp{kInterface, 7};
inline constexpr Event<int, int, IDispatch*> OnMButtonDblClick{kInterface, 8};
inline constexpr Event<int, int, IDispatch*> OnRButtonDown{kInterface, 9};
inline constexpr Event<int, int, IDispatch*> OnRButtonUp{kInterface, 10};
inline constexpr Event<int, int, IDispatch*> OnRButtonDblClick{kInterface, 11};
inline constexpr Event<int, int, int, IDispatch*> OnMouseWheel{kInterface, 12};
inline constexpr Event<IDispatch*, int, IDispatch*> OnExecuteURL{kInterface, 13};
inline constexpr Event<int, int, IDispatch*, IDispatch*> OnOverURL{kInterface, 14};
inline constexpr Event<int, int, IDispatch*> OnLeaveURL{kInterface, 15};
inline constexpr Event<long, IDispatch*> OnKeyDown{kInterface, 16};
inline constexpr Event<long, IDispatch*> OnKeyUp{kInterface, 17};
inline constexpr Event<IDispatch*, IDispatch*> OnOverObject{kInterface, 18};
inline constexpr Event<IDispatch*> OnLeaveObject{kInterface, 19};
inline constexpr Event<IDispatch*, IDispatch*> OnSelectObject{kInterface, 20};
inline constexpr Event<BSTR, const VARIANT&> OnBeginLoadItem{kInterface, 21};
inline constexpr Event<BSTR, const VARIANT&, const VARIANT&> OnEndLoadItem{kInterface, 22};
// Takes an IDispatch* at the end that OnUpdateUiItem, the next event, does not have.
inline constexpr Event<BSTR, const VARIANT&, const VARIANT&, IDispatch*> OnShowUiItem{kInterface, 23};
inline constexpr Event<BSTR, const VARIANT&, const VARIANT&> OnUpdateUiItem{kInterface, 24};
inline constexpr Event<int, long, long, IDispatch*> OnCommand{kInterface, 25};
inline constexpr Event<BSTR, const VARIANT&, const VARIANT&, IDispatch*> OnInitLoadItem{kInterface, 26};
inline constexpr Event<BSTR, const VARIANT&, const VARIANT&, IDispatch*> OnUnloadItem{kInterface, 27};
inline constexpr Event<const VARIANT&> OnEventGroup{kInterface, 28};
inline constexpr Event<BSTR, const VARIANT&, const VARIANT&, IDispatch*> OnExecuteCommandEx{kInterface, 29};

} // namespace mivra::ViewerEvents
