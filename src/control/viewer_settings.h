#pragma once

#include <windows.h>

#include <olectl.h>

namespace mivra {

// One above the largest COLORREF: the sheet keeps its own paper colour.
inline constexpr OLE_COLOR PAPER_COLOR_NONE = 0x1000000;

// What the control's display properties store. Window creation replaces the colours and the
// first four switches with the user's preferences.
struct ViewerSettings {
    OLE_COLOR backColor = 0x787878;
    OLE_COLOR paperColor = 0xFFFFFF;
    OLE_COLOR hyperlinkColor = 0xFE8700;
    OLE_COLOR objectHighlightColor = 0x0000FE;
    OLE_COLOR objectSelectedColor = 0xFE0000;

    bool singleClickHyperlink = true;
    bool hyperlinkTooltipsVisible = true;
    bool markupStatusHighlightVisible = true;
    // These two answer whatever value the host put.
    VARIANT_BOOL objectHighlightingEnabled = VARIANT_TRUE;
    VARIANT_BOOL notifyMissingFonts = VARIANT_TRUE;

    bool highlightLinks = false;
    bool linksEnabled = true;
    // Links do not react between the begin and the end of a sheet's load.
    bool linksSuspended = false;
    bool markupsVisible = true;
    bool paperVisible = true;
    bool toolbarVisible = true;
    bool userInterfaceEnabled = true;
    bool toolSwitchingDisabled = false;

    // In percent of the view.
    short panIncrement = 33;
    short zoomIncrement = 43;
};

// Decides whether the next view is recorded in the host's history.
struct HistoryRecording {
    // Set by a new source or a navigation; cleared by a step through the history.
    bool newSource = true;
    // Armed by a sheet's load while newSource is set; cleared once the view has been recorded.
    bool saveAfterDraw = false;
};

} // namespace mivra
