/*
 * Keeps the viewer's display options. Many are plain fields of settings_ that a setter stores
 * without further effect here. Others, such as the toolbar, the markups and the tiles, also pass
 * the change on to the user interface, the pages, the canvas or command listeners, and do so
 * inside Enter. Tiles are kept as two bits of the viewer state, one for enabled and one for shown,
 * and they can be turned on only while they are enabled.
 */
#include "control/page_viewer.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"

namespace mivra {

STDMETHODIMP CVnPageViewer::get_SingleClickHyperlink(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.singleClickHyperlink), value);
}

STDMETHODIMP CVnPageViewer::put_SingleClickHyperlink(VARIANT_BOOL value)
{
    // The comparison is exact. VARIANT_TRUE is -1, so a caller that passes 1 turns the option off;
    // the other setters that compare this way behave alike.
    settings_.singleClickHyperlink = value == VARIANT_TRUE;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_HyperlinkTooltipsVisible(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.hyperlinkTooltipsVisible), value);
}

STDMETHODIMP CVnPageViewer::put_HyperlinkTooltipsVisible(VARIANT_BOOL value)
{
    settings_.hyperlinkTooltipsVisible = value == VARIANT_TRUE;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_LinksEnabled(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.linksEnabled), value);
}

STDMETHODIMP CVnPageViewer::put_LinksEnabled(VARIANT_BOOL value)
{
    settings_.linksEnabled = value == VARIANT_TRUE;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_UserInterfaceEnabled(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.userInterfaceEnabled), value);
}

STDMETHODIMP CVnPageViewer::put_UserInterfaceEnabled(VARIANT_BOOL value)
{
    settings_.userInterfaceEnabled = value == VARIANT_TRUE;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_NotifyMissingFonts(VARIANT_BOOL* value)
{
    return Return(settings_.notifyMissingFonts, value);
}

STDMETHODIMP CVnPageViewer::put_NotifyMissingFonts(VARIANT_BOOL value)
{
    // Stored as it comes and returned the same way, without the comparison and ToVariantBool used
    // for the options above.
    settings_.notifyMissingFonts = value;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_ObjectHighlightingEnabled(VARIANT_BOOL* value)
{
    return Return(settings_.objectHighlightingEnabled, value);
}

STDMETHODIMP CVnPageViewer::put_ObjectHighlightingEnabled(VARIANT_BOOL value)
{
    settings_.objectHighlightingEnabled = value;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_PanIncrement(long* value)
{
    return Return(settings_.panIncrement, value);
}

STDMETHODIMP CVnPageViewer::put_PanIncrement(long value)
{
    // Narrowed to a short, so values from -32768 to 32767 survive; 40000 would read back as
    // -25536.
    settings_.panIncrement = static_cast<short>(value);
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_ZoomIncrement(long* value)
{
    return Return(settings_.zoomIncrement, value);
}

STDMETHODIMP CVnPageViewer::put_ZoomIncrement(long value)
{
    // Narrowed like the pan increment: 65537 is stored as 1.
    settings_.zoomIncrement = static_cast<short>(value);
    return S_OK;
}

STDMETHODIMP CVnPageViewer::_DisableToolSwitchingBetweenDocuments()
{
    // Takes no value, so a call can only turn tool switching off, and calling it twice changes
    // nothing more.
    settings_.toolSwitchingDisabled = true;
    return S_OK;
}

STDMETHODIMP CVnPageViewer::get_ToolbarVisible(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.toolbarVisible), value);
}

STDMETHODIMP CVnPageViewer::put_ToolbarVisible(VARIANT_BOOL value)
{
    return Enter([&] {
        settings_.toolbarVisible = value == VARIANT_TRUE;
        ShowUiItem(UiItem::kToolbar, settings_.toolbarVisible);
    });
}

STDMETHODIMP CVnPageViewer::get_MarkupsVisible(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.markupsVisible), value);
}

STDMETHODIMP CVnPageViewer::put_MarkupsVisible(VARIANT_BOOL value)
{
    return Enter([&] {
        const bool visible = settings_.markupsVisible = value == VARIANT_TRUE;
        ShowUiItem(UiItem::kMarkups, visible);
        // Goes to all pages and not just the one on display, so that a page shown later already
        // agrees with the setting.
        for (const auto& page : AllPages()) page->put_MarkupsVisible(ToVariantBool(visible));
        // Announced as a command with 1 or 0 as its value, so listeners can handle it. While the
        // window is not ready, ExecuteCommandEx keeps it for later.
        ExecuteCommandEx(L"MARKUPSVISIBLE"_bstr, visible);
        // Comes last, so the canvas draws pages that have already been switched.
        if (canvas_) canvas_->Refresh();
    });
}

STDMETHODIMP CVnPageViewer::get__MarkupStatusHighlightVisible(VARIANT_BOOL* value)
{
    return Return(ToVariantBool(settings_.markupStatusHighlightVisible), value);
}

STDMETHODIMP CVnPageViewer::put__MarkupStatusHighlightVisible(VARIANT_BOOL value)
{
    return Enter([&] {
        const bool visible = value == VARIANT_TRUE;
        // The exchange stores the new value and yields the old one. Setting true over true stops
        // here, with no call to the page and no command; false over true goes on.
        if (std::exchange(settings_.markupStatusHighlightVisible, visible) == visible) return;
        // A page that lacks IVnPageMarkups is passed over, yet the setting stays stored and the
        // command still goes out.
        if (const auto markups = page_.As<IVnPageMarkups>())
            markups->put_StatusHighlightVisible(ToVariantBool(visible));
        ExecuteCommandEx(L"SHOWMARKUPSTATUSHIGHLIGHT"_bstr, visible);
    });
}

STDMETHODIMP CVnPageViewer::get__TilesEnabled(VARIANT_BOOL* value)
{
    return Enter([&] { return Return(ToVariantBool(InState(VIEWER_STATE_TILES_ENABLED)), value); });
}

// Changes the enabled bit and the command's state, and leaves the shown bit as it is.
STDMETHODIMP CVnPageViewer::put__TilesEnabled(VARIANT_BOOL value)
{
    return Enter([&] {
        if (value == VARIANT_TRUE)
            SetState(VIEWER_STATE_TILES_ENABLED);
        else
            ClearState(VIEWER_STATE_TILES_ENABLED);
        SetCommandEnabled(UiItem::kTiles, value == VARIANT_TRUE);
    });
}

STDMETHODIMP CVnPageViewer::get_TilesVisible(VARIANT_BOOL* value)
{
    return Enter([&] { return Return(ToVariantBool(InState(VIEWER_STATE_TILES_SHOWN)), value); });
}

STDMETHODIMP CVnPageViewer::put_TilesVisible(VARIANT_BOOL value)
{
    return Enter([&] {
        const bool enabled = InState(VIEWER_STATE_TILES_ENABLED);
        // Showing is refused while tiles are disabled, but hiding is accepted at any time, so the
        // shown bit can always be cleared.
        if (value && !enabled) return S_FALSE;
        if (value)
            SetState(VIEWER_STATE_TILES_SHOWN);
        else
            ClearState(VIEWER_STATE_TILES_SHOWN);

        InvalidateCanvas();
        if (ui_) ui_->SetCommandToggle(UiItem::kTiles, value);
        // Sets the command to match the enabled bit again after the toggle. When tiles are hidden
        // while disabled, enabled is false here and the command stays disabled.
        SetCommandEnabled(UiItem::kTiles, enabled);
        return S_OK;
    });
}

void CVnPageViewer::SuspendLinksForPageLoad()
{
    settings_.linksSuspended = true;
    // The history is not saved now: for a new source this flag makes FireOnEndDraw save it once
    // drawing has ended.
    if (history_.newSource) history_.saveAfterDraw = true;
}

} // namespace mivra
