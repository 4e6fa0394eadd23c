/*
 * Answers the private messages that ask for a command or list to be brought up to date, by reading
 * the control's state and posting the result to the host. Most lists go through ReportList, which
 * also enables the command that belongs to the list. DrainPostedUiMessages removes waiting
 * messages of the private range without carrying them out.
 */
#include "ui/page_viewer_ui.h"

#include "control/page_viewer.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

// The bounds of what DrainPostedUiMessages throws away, both ends included. A private message
// outside them stays in the queue.
constexpr UINT kFirstPrivateMessage = WM_USER + 1;
constexpr UINT kLastPrivateMessage = WM_USER + 19;

/// Reports a list, and enables the command of its name while the list has entries.
bool ReportList(CVnPageViewerUI& ui, ConstBstr name, const Variant& state, IVnItemCollection* list)
{
    const bool any = ComCollection::GetCount(list) > 0;
    ui.PostUpdateUiItem(name, state, Variant(list));
    // The list is posted first, so the host has the entries by the time it hears that the command
    // is enabled.
    ui.SetCommandEnabled(name, any);
    return any;
}

} // namespace

Reply CVnPageViewerUI::OnRefreshMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With a wParam, a state message brings the state along and a list message asks for an empty list.
    const auto givenOr = [&](bool computed) { return wParam ? lParam != 0 : computed; };
    const bool cleared = wParam != 0;

    switch (message) {
    case WM_VIEWERUI_PRINTSTATE:
        for (const ConstBstr name : {UiItem::kPrint, UiItem::kHpip})
            SetCommandEnabled(name, givenOr(ViewerState::AllowsPrinting(control_.Automation())));
        break;
    case WM_VIEWERUI_COPYSTATE:
        // With wParam 1 and lParam 0 the command is disabled whatever the page's state; with
        // wParam 0 the page decides. The state is read in both cases, since the argument is
        // evaluated before givenOr runs.
        SetCommandEnabled(UiItem::kCopy, givenOr(control_.InState(VIEWER_STATE_PAGE_LOADED) &&
                                                 !control_.InState(VIEWER_STATE_ABORTING_PAGE)));
        break;
    case WM_VIEWERUI_ABORTSTATE:
        SetCommandEnabled(UiItem::kAbort,
                          givenOr(control_.InState(VIEWER_STATE_LOADING_DOCUMENT | VIEWER_STATE_LOADING_PAGE)));
        break;
    case WM_VIEWERUI_RELOADSTATE:
        SetCommandEnabled(UiItem::kReload, givenOr(!control_.InState(VIEWER_STATE_LOADING_PAGE)));
        break;
    case WM_VIEWERUI_CANVASREFRESH:
        if (canvas_) canvas_->Refresh();
        break;
    // The two halves become signed shorts, so a half of 0xFFFF arrives as -1 and means no change.
    // A low word of 40 with 0xFFFF above it moves only the sheet's progress.
    case WM_VIEWERUI_PROGRESS: OnProgress(LOWORD(lParam), HIWORD(lParam)); break;
    case WM_VIEWERUI_LAYERS:
        ReportList(*this, UiItem::kLayers, {}, cleared ? CreateItemCollection(true) : control_.GetPageLayers());
        break;
    case WM_VIEWERUI_VIEWS: OnViewsChanged(cleared); break;
    case WM_VIEWERUI_SHEETS: OnSheetsChanged(cleared); break;
    case WM_VIEWERUI_BOOKMARKS:
        PostUpdateUiItem(UiItem::kBookmarks, Variant(), cleared ? Variant(0) : Variant(control_.GetBookmarkRoot()));
        break;
    case WM_VIEWERUI_MISSINGFONTS: OnMissingFontsChanged(cleared); break;
    // Also the answer for any message that OnMessage has no case for.
    default: return kUnhandled;
    }
    return 1;
}

void CVnPageViewerUI::DrainPostedUiMessages()
{
    if (!Exists()) return;
    MSG message;
    // Messages are taken out and not dispatched, so a refresh still waiting here is lost and must
    // be asked for again if it is needed.
    while (PeekMessageW(&message, Handle(), kFirstPrivateMessage, kLastPrivateMessage, PM_REMOVE | PM_NOYIELD)) {
        // The range does not keep a quit request out, and that one is the host's.
        if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
    }
}

void CVnPageViewerUI::OnProgress(short sheetPercent, short documentPercent)
{
    const int sheet = sheetPercent < 0 ? sheetPercent_ : sheetPercent;
    const int document = documentPercent < 0 ? documentPercent_ : documentPercent;
    // Progress that changes neither number is not reported.
    if (sheet == sheetPercent_ && document == documentPercent_) return;
    sheetPercent_ = sheet;
    documentPercent_ = document;
    // The sheet's percentage is the low byte and the document's the high one: 40 and 75 give 75 *
    // 256 + 40 = 19240. Even 100 and 100 give 25700, which still fits a short.
    control_.PostRecord(WM_VIEWER_UPDATEUIITEM, {.name = Bstr(UiItem::kProgress.View()),
                                                 .data = static_cast<short>(MAKEWORD(sheet, document))});
}

void CVnPageViewerUI::OnViewsChanged(bool cleared)
{
    ComPtr<IDispatch> view;
    // The current view's name goes along as the list's state, so the host can mark it among the
    // named views.
    control_.get_View(view.Put());
    ReportList(*this, UiItem::kViews, GetText(view.As<IVnPageView>(), &IVnPageView::get_Name),
               cleared ? CreateItemCollection(true) : control_.GetPageNamedViews());
}

void CVnPageViewerUI::OnSheetsChanged(bool cleared)
{
    const bool any = ReportList(*this, UiItem::kSheets, {}, cleared ? CreateItemCollection(true) : control_.Pages());
    for (const ConstBstr name : {UiItem::kThumbnails, UiItem::kHyperlinks, UiItem::kPaper})
        SetCommandEnabled(name, any);
    // Depends on the control's state and not on whether there are sheets.
    SetCommandEnabled(UiItem::kTiles, control_.InState(VIEWER_STATE_TILES_ENABLED));
    // With sheets present, the paging commands are left to the control. Without any, all four are
    // switched off here.
    if (any) return control_.UpdateSheetCommands();
    for (const ConstBstr name : {UiItem::kNext, UiItem::kPrevious, UiItem::kLast, UiItem::kFirst})
        SetCommandEnabled(name, false);
}

void CVnPageViewerUI::OnMissingFontsChanged(bool cleared)
{
    ComPtr<IDispatch> fonts;
    if (!cleared) GetMissingFonts(fonts.Put());
    const bool any = ReportList(*this, UiItem::kMissingFonts, {}, fonts.As<IVnItemCollection>());
    const bool notify = any && control_.Settings().notifyMissingFonts == VARIANT_TRUE;
    // Posted even when notify is false: the item is then reported as hidden and its command is
    // untoggled by PostShowUiItem.
    PostShowUiItem(UiItem::kMissingFonts, Variant(notify), Variant(fonts));
}

HRESULT CVnPageViewerUI::GetMissingFonts(IDispatch** out)
{
    const auto fonts = CreateItemCollection(false);
    // The caller gets its reference before the list is filled, and entries added later show up in
    // the same object. Having no page, scene or embedded fonts is no error: the list stays empty
    // and the result is S_OK.
    ThrowIfFailed(fonts.CopyTo(out));
    if (!fonts) return E_OUTOFMEMORY;

    const auto page = control_.CurrentPage();
    Variant answer;
    if (page) page->get_Scene(answer.Put());
    // The scene arrives as a bare pointer inside the Variant, and page is kept in a local while it
    // is read.
    const auto* scene = static_cast<const MivraScene*>(PointerOf(answer));
    const CEmbeddedFonts* embedded = scene ? scene->GetEmbeddedFonts() : nullptr;
    if (!embedded) return S_OK;

    for (const auto& [wanted, substitute] : embedded->GetMissingFontMap()) {
        const auto item = CreateInfoItem();
        if (!item) return E_OUTOFMEMORY;
        // Each entry pairs the font asked for, as its name, with the one used in its place, as its
        // value.
        if (FAILED(item->put_Name(Bstr(wanted))) || FAILED(item->put_Value(Bstr(substitute)))) return E_FAIL;
        fonts->Add(Variant(item), nullptr);
    }
    return S_OK;
}

} // namespace mivra
