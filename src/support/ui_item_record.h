#pragma once

#include "framework/variant.h"
#include "idl/helpers.h"

namespace mivra {

/// One UI item on its way between the control's windows.
struct UiItemRecord {
    Bstr name = {};
    Variant data = {};
    Variant state = short{-1};
    /// The outcome of a load, for the end-of-load record.
    HRESULT result = S_OK;
    ComPtr<IVnHandledFlag> handled = {};
};

/// The state of a "COMMAND" update.
enum CommandState : LONG {
    COMMAND_STATE_ENABLED = 1,
    COMMAND_STATE_DISABLED = 2,
    COMMAND_STATE_TOGGLED = 3,
    COMMAND_STATE_UNTOGGLED = 4,
};

/// The state of an "OPENBAND" update for the properties band: which of its panes to show.
enum PropertiesPage : long { PROPERTIES_OF_SHEET = 1, PROPERTIES_OF_OBJECT, PROPERTIES_OF_MARKUP };

/// Private messages of the control window.
enum : UINT {
    WM_VIEWER_BEGINLOADITEM = 0x40F,
    WM_VIEWER_SHOWUIITEM = 0x410,
    WM_VIEWER_UPDATEUIITEM = 0x411,
    WM_VIEWER_PAGEAVAILABLE = 0x412,
    WM_VIEWER_EVENTGROUP = 0x414,
    WM_VIEWER_EXECUTECOMMANDEX = 0x415,
    WM_VIEWER_ENDLOADITEM = 0x464,
};

/// Private messages of the UI window.
enum : UINT {
    WM_VIEWERUI_PRINTSTATE = 0x404,
    WM_VIEWERUI_COPYSTATE = 0x405,
    WM_VIEWERUI_ABORTSTATE = 0x406,
    WM_VIEWERUI_RELOADSTATE = 0x407,
    WM_VIEWERUI_CANVASREFRESH = 0x408,
    WM_VIEWERUI_PROGRESS = 0x409,
    WM_VIEWERUI_LAYERS = 0x40A,
    WM_VIEWERUI_VIEWS = 0x40B,
    WM_VIEWERUI_SHEETS = 0x40C,
    WM_VIEWERUI_BOOKMARKS = 0x40D,
    WM_VIEWERUI_MISSINGFONTS = 0x40E,
};

} // namespace mivra
