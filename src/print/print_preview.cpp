/*
 * Loads a copy of the chosen page and switches the pane's dialog items to match the state of that
 * load. Changes of page or settings only set pagePending_ or relayoutPending_; CatchUp acts on
 * them, and only while the pane is shown. LoadPage loads at once or in the background, and either
 * way the load finishes in EndLoad, whether it succeeds, fails or is stopped. EndLoad gives the
 * canvas its scene and calls CatchUp again for the layout. The dialog must pass its messages to
 * OnDialogMessage, which drives the animation and the clicks on the stop and retry pictures.
 */
#include "print/print_preview.h"

#include "framework/text.h"
#include "print/dialog_items.h"
#include "resources/ids/print.h"
#include "siblings/model/mivra_model.h"
#include "support/model_events.h"
#include "support/viewer_state.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationPeriodMs = 100;

} // namespace

// Item reads dialog_, so dialog_ must stay declared before pictureArea_ in the class.
MivraPrintPreview::MivraPrintPreview(PrintedViewer& viewer, HWND dialog)
    : viewer_(viewer), dialog_(dialog), pictureArea_(PlaceInParent(Item(IDC_PREVIEW_PICTURE))), pages_(viewer.Pages()),
      stopImage_(LoadDialogPicture(IDB_PREVIEW_STOP)), retryImage_(LoadDialogPicture(IDB_PREVIEW_RETRY))
{
    // The six frame pictures need consecutive resource ids, from IDB_PREVIEW_FRAME0 to
    // IDB_PREVIEW_FRAME0 + 5.
    for (UINT frame = 0; frame < frames_.size(); ++frame)
        frames_[frame] = LoadDialogPicture(IDB_PREVIEW_FRAME0 + frame);
    ShowPicture(Item(IDC_PREVIEW_STOP), stopImage_.get());
    ShowPicture(Item(IDC_PREVIEW_RETRY), retryImage_.get());
    canvas_.SetBackgroundColor(RGB(255, 255, 255));
    canvas_.Initialize(Item(IDC_PREVIEW_PICTURE));
}

MivraPrintPreview::~MivraPrintPreview()
{
    StopLoading();
}

void MivraPrintPreview::Show(bool show)
{
    if (std::exchange(shown_, show) == show) return;
    if (!show) return StopLoading();
    // Hiding the pane stops a running load, so showing it again has to start that load afresh. A
    // load that the user stopped is also retried this way.
    if (phase_ == Phase::Stopped) pagePending_ = true;
    CatchUp();
}

void MivraPrintPreview::Update(const PageList& pageList, const CPrintSettings& settings)
{
    // The comparison must come before settings_ is overwritten. CatchUp runs once at the end, so a
    // change of both settings and page leads to a single load.
    if (settings != settings_) relayoutPending_ = true;
    settings_ = settings;
    // SetPageList takes an element of the list without a check, so an empty list is replaced by
    // the current page.
    SetPageList(pageList.empty() ? PageList{kCurrentPage} : pageList);
    CatchUp();
}

void MivraPrintPreview::GoTo(int position)
{
    // The cast turns a negative position into a huge one, so this one comparison rejects both
    // ends, and everything while the list is still empty.
    if (static_cast<size_t>(position) >= pageList_.size()) return;
    SetPage(pageList_[position], position);
    CatchUp();
}

void MivraPrintPreview::SetPageList(const PageList& pageList)
{
    if (pageList == pageList_) return;
    pageList_ = pageList;
    // Stays on the page being shown if the new list has it: with page 3 shown, {3, 5} gives
    // position 0 and no reload, while {1, 2} falls back to page 1. If a page occurs twice, its
    // first place is taken.
    const auto kept = std::ranges::find(pageList_, pageNumber_);
    const int position = kept == pageList_.end() ? 0 : static_cast<int>(kept - pageList_.begin());
    SetPage(pageList_[position], position);
}

void MivraPrintPreview::SetPage(int number, int position)
{
    // Only another page number calls for a load; the same page at another position just updates
    // the counter and buttons.
    if (std::exchange(pageNumber_, number) != number) pagePending_ = true;
    position_ = position;
    UpdateNavigation();
}

void MivraPrintPreview::UpdateNavigation()
{
    const int count = static_cast<int>(pageList_.size());
    EnableItems(dialog_, {IDC_PREVIEW_FIRST, IDC_PREVIEW_PREVIOUS}, position_ > 0);
    EnableItems(dialog_, {IDC_PREVIEW_NEXT, IDC_PREVIEW_LAST}, position_ + 1 < count);
    SetDlgItemTextW(dialog_, IDC_PREVIEW_COUNTER,
                    FormatText(LoadResourceString(IDS_PREVIEW_COUNTER).c_str(), position_ + 1, count).c_str());
}

void MivraPrintPreview::CatchUp()
{
    if (!shown_) return;
    // A load goes first because it asks for a new layout itself. While a page is loading, a layout
    // stays pending until EndLoad calls here again.
    if (pagePending_)
        LoadPage();
    else if (relayoutPending_ && phase_ == Phase::Ready)
        Layout();
}

void MivraPrintPreview::LoadPage()
{
    StopLoading();
    // Cleared before the load starts, since EndLoad may call CatchUp before this method returns
    // and would otherwise load the page again.
    pagePending_ = false;
    relayoutPending_ = true;
    // The scene belongs to page_, so the canvas must let go of it before the copy is deleted.
    canvas_.SetScene(nullptr);
    page_.reset();
    // Set directly rather than through EnterPhase: the loading items appear only with
    // OnPageLoadBegin, yet StopLoading can already end the load.
    phase_ = Phase::Loading;
    viewer_.SetState(VIEWER_STATE_NO_INIT_LOAD_EVENT);

    bool inBackground = false;
    const HRESULT result = Boundary([&] {
        const ComPtr<IVnPage> original = viewer_.Resolve(pageNumber_, pages_);
        page_ = std::make_unique<PageCopy>(original);
        // The copy of a page that is ready has nothing to wait for.
        long loadState = PAGE_LOAD_STATE_UNLOADED;
        original->get_LoadState(&loadState);
        inBackground = loadState != PAGE_LOAD_STATE_READY;
        // The events are hooked before _LoadPage, so that none raised during the call is missed.
        if (inBackground) {
            events_.Hook(page_->Get(), PageEvents::OnPageLoadBegin, this, &MivraPrintPreview::OnPageLoadBegin);
            events_.Hook(page_->Get(), PageEvents::OnPageLoadEnd, this, &MivraPrintPreview::OnPageLoadEnd);
            viewer_.Owner().NoteSheetInUse(GetText(original, &IVnPage::get_Name));
        }
        return viewer_->_LoadPage(page_->Get(), ToVariantBool(inBackground));
    });
    // A background load that has started is finished later by OnPageLoadEnd.
    if (FAILED(result) || !inBackground) EndLoad(FAILED(result) ? Phase::Failed : Phase::Ready);
}

void MivraPrintPreview::OnPageLoadBegin(IDispatch*)
{
    frameIndex_ = 0;
    ShowPicture(Item(IDC_PREVIEW_ANIMATION), frames_[0].get());
    SetTimer(dialog_, kAnimationTimer, kAnimationPeriodMs, nullptr);
    EnterPhase(Phase::Loading);
}

void MivraPrintPreview::OnPageLoadEnd(IDispatch*, long result)
{
    EndLoad(result < 0 ? Phase::Failed : Phase::Ready);
}

void MivraPrintPreview::StopLoading()
{
    if (phase_ != Phase::Loading) return;
    // Unhooked before the abort, so that an end event caused by it cannot turn Stopped into
    // Failed.
    events_.UnhookAll();
    if (page_) {
        (*page_)->Abort(kLoadAborted);
        (*page_)->PostAbort();
    }
    EndLoad(Phase::Stopped);
}

void MivraPrintPreview::EndLoad(Phase phase)
{
    events_.UnhookAll();
    viewer_.ClearState(VIEWER_STATE_NO_INIT_LOAD_EVENT);
    KillTimer(dialog_, kAnimationTimer);
    // The scene is set before EnterPhase shows the picture item, and the layout that LoadPage left
    // pending follows in CatchUp.
    if (phase == Phase::Ready) canvas_.SetScene(&page_->Scene());
    EnterPhase(phase);
    if (phase == Phase::Ready) CatchUp();
}

void MivraPrintPreview::EnterPhase(Phase phase)
{
    phase_ = phase;
    // A page that cannot be read leaves the pane without a picture, and the print reports it.
    const bool waiting = phase == Phase::Loading || phase == Phase::Stopped;
    const UINT status = phase == Phase::Loading ? IDS_PREVIEW_LOADING : IDS_PREVIEW_STOPPED;
    SetDlgItemTextW(dialog_, IDC_PREVIEW_STATUS, waiting ? LoadResourceString(status).c_str() : L"");
    ShowItems(dialog_, {IDC_PREVIEW_STATUS}, waiting);
    ShowItems(dialog_, {IDC_PREVIEW_ANIMATION, IDC_PREVIEW_STOP}, phase == Phase::Loading);
    ShowItems(dialog_, {IDC_PREVIEW_RETRY}, phase == Phase::Stopped);
    ShowItems(dialog_, {IDC_PREVIEW_PICTURE, IDC_PREVIEW_DIMENSIONS}, phase == Phase::Ready);
}

Reply MivraPrintPreview::OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam != kAnimationTimer) return kUnhandled;
        frameIndex_ = (frameIndex_ + 1) % frames_.size();
        ShowPicture(Item(IDC_PREVIEW_ANIMATION), frames_[frameIndex_].get());
        return 0;
    case WM_LBUTTONDOWN:
        // Equality, not a bit test: a press with Shift, Ctrl or another button held is not
        // recorded.
        if (wParam == MK_LBUTTON) mouseDown_ = PointOf(lParam);
        return kUnhandled;
    case WM_LBUTTONUP:
        if (wParam == 0) OnMouseUp(PointOf(lParam));
        return kUnhandled;
    case WM_DRAWITEM: {
        if (wParam != IDC_PREVIEW_PICTURE && wParam != IDC_PREVIEW_DIMENSIONS) return kUnhandled;
        const HDC dc = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC;
        if (shown_ && phase_ == Phase::Ready) wParam == IDC_PREVIEW_PICTURE ? PaintPicture(dc) : DrawDimensions(dc);
        return TRUE;
    }
    default: return kUnhandled;
    }
}

void MivraPrintPreview::OnMouseUp(POINT point)
{
    // A click needs both press and release inside the same item, so dragging off the picture
    // cancels it.
    const auto clicked = [&](int id) {
        const RECT place = PlaceInParent(Item(id));
        return PtInRect(&place, mouseDown_) && PtInRect(&place, point);
    };
    // A hidden item still has its rectangle, so the phase must be checked as well as the place.
    if (phase_ == Phase::Loading && clicked(IDC_PREVIEW_STOP))
        StopLoading();
    else if (phase_ == Phase::Stopped && clicked(IDC_PREVIEW_RETRY))
        LoadPage();
}

} // namespace mivra
