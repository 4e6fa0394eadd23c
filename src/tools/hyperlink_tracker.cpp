#include "tools/hyperlink_tracker.h"

#include "control/page_viewer.h"
#include "framework/user_text.h"
#include "resources/ids/tools.h"
#include "tools/hyperlink_tooltip.h"
#include "tools/view_canvas.h"

#include <algorithm>

namespace mivra {
namespace {

/// The menu item of URL n has the id kMenuIdBase + n.
constexpr int kMenuIdBase = 1002;

/// A plain click follows links in single-click mode, a Ctrl+click otherwise.
bool ClickFollowsLinks(CVnPageViewer& viewer, bool ctrlDown)
{
    return viewer.Settings().singleClickHyperlink != ctrlDown;
}

bool LinksActive(CVnPageViewer& viewer)
{
    return viewer.Settings().linksEnabled && !viewer.Settings().linksSuspended;
}

std::wstring LabelOf(IVnPageLink& link, short index)
{
    const std::wstring description = GetText(&link, &IVnPageLink::get_Description, index);
    return description.empty() ? GetText(&link, &IVnPageLink::get_Url, index) : description;
}

} // namespace

HyperlinkTracker::HyperlinkTracker(ViewerLink viewer) : viewer_(std::move(viewer)) {}

HyperlinkTracker::~HyperlinkTracker() = default;

void HyperlinkTracker::Attach(HMODULE resources, IViewCanvas* canvas)
{
    linkCursor_ = LoadCursorW(resources, MAKEINTRESOURCEW(IDC_CURSOR_LINK));
    canvas_ = canvas;
}

void HyperlinkTracker::Detach()
{
    HideTooltip();
    selectCanvas_.Kill();
    canvas_.Reset();
}

void HyperlinkTracker::TrackMouse(POINT point)
{
    const ViewerScope viewer = viewer_.Lock();
    if (!viewer) return;
    pointer_ = point;
    // Copies, because the host's handlers may track again or unload the sheet.
    const auto link = current_ = HitTest(*viewer, point);
    const auto left = previous_;
    if (link.Get() == left.Get()) return;

    if (left) viewer->DoLeaveURL(point.x, point.y, left);
    const bool handled = link && viewer->DoOverURL(point.x, point.y, link);
    if (handled) return;
    if (left) {
        HideTooltip();
        if (MivraDisplayCanvas* display = DisplayOf(canvas_)) display->Invalidate(true);
    }
    if (link && canvas_ && viewer->Settings().hyperlinkTooltipsVisible) ShowTooltip(*viewer, *link);
    previous_ = link;
}

bool HyperlinkTracker::OnLeftButtonDown(bool ctrlDown)
{
    const ViewerScope viewer = viewer_.Lock();
    if (!viewer || !ClickFollowsLinks(*viewer, ctrlDown)) return false;
    // A key or the wheel may have changed the sheet or the view under a resting pointer.
    if (current_) current_ = HitTest(*viewer, pointer_);
    pressed_ = current_;
    return pressed_;
}

void HyperlinkTracker::OnLeftButtonUp(bool ctrlDown)
{
    const ViewerScope viewer = viewer_.Lock();
    // A button-up ends the press. The second press of a double click reaches the host alone, and its release must
    // not find the first press and follow the link again.
    const auto link = std::exchange(pressed_, nullptr);
    if (!viewer || !ClickFollowsLinks(*viewer, ctrlDown) || !link || link.Get() != current_.Get()) return;

    HideTooltip();
    if (const auto canvas = canvas_) canvas->Update();
    long count = 0;
    if (FAILED(link->get_Count(&count))) return;
    if (count == 1) {
        // A link of one URL is announced only when that URL can be had.
        Bstr url;
        if (SUCCEEDED(link->get_Url(1, url.Put())) && !viewer->DoExecuteURL(link.Get(), 1))
            Navigate(*viewer, url.View());
    } else if (const short index = ShowLinkMenu(*viewer, *link, count)) {
        // A URL chosen from the menu is announced first, and read only for the control's own navigation.
        Bstr url;
        if (!viewer->DoExecuteURL(link.Get(), index) && SUCCEEDED(link->get_Url(index, url.Put())))
            Navigate(*viewer, url.View());
    }
}

HCURSOR HyperlinkTracker::LinkCursor(bool ctrlDown) const
{
    const ViewerScope viewer = viewer_.Lock();
    return current_ && viewer && (ctrlDown || viewer->Settings().singleClickHyperlink) ? linkCursor_ : nullptr;
}

ComPtr<IVnPageLink> HyperlinkTracker::HitTest(CVnPageViewer& viewer, POINT point)
{
    MivraDisplayCanvas* display = DisplayOf(canvas_);
    if (!display || !display->GetScene() || !LinksActive(viewer)) return nullptr;
    selectCanvas_.SetFontEngine(display->GetFontEngine());
    selectCanvas_.SetSize(display->GetWidth(), display->GetHeight());
    selectCanvas_.SetScene(display->GetScene());
    // Leaving the scene makes the display its canvas again.
    const ScopeExit leave([&] { selectCanvas_.SetScene(nullptr); });
    return selectCanvas_.SelectLink(point.x, point.y);
}

void HyperlinkTracker::ShowTooltip(CVnPageViewer& viewer, IVnPageLink& link)
{
    long count = 0;
    const bool several = SUCCEEDED(link.get_Count(&count)) && count > 1;
    const std::wstring text = several ? LoadResourceString(IDS_LINK_SEVERAL_URLS) : LabelOf(link, 1);
    if (text.empty()) return;
    if (!tooltip_) tooltip_ = std::make_unique<CHyperlinkTooltip>(viewer_);
    const UINT hint = viewer.Settings().singleClickHyperlink ? IDS_LINK_HINT_CLICK : IDS_LINK_HINT_CTRL_CLICK;
    tooltip_->Show(PointerOnScreen(), text, LoadResourceString(hint));
}

void HyperlinkTracker::HideTooltip()
{
    if (tooltip_) tooltip_->Hide();
}

short HyperlinkTracker::ShowLinkMenu(CVnPageViewer& viewer, IVnPageLink& link, long count) const
{
    const UniqueMenu menu(CreatePopupMenu());
    for (int index = 1; index <= std::min<long>(count, SHRT_MAX); ++index)
        if (const std::wstring label = LabelOf(link, static_cast<short>(index)); !label.empty())
            AppendMenuW(menu.get(), MF_STRING, kMenuIdBase + index, label.c_str());
    const POINT at = PointerOnScreen();
    const int chosen = TrackPopupMenuEx(menu.get(), TPM_RETURNCMD, at.x, at.y, viewer.GetClientWindow(), nullptr);
    return static_cast<short>(std::max(chosen - kMenuIdBase, 0));
}

void HyperlinkTracker::Navigate(CVnPageViewer& viewer, std::wstring_view url)
{
    current_.Reset();
    previous_.Reset();
    viewer.NavigateAndSaveHistory(url);
}

POINT HyperlinkTracker::PointerOnScreen() const
{
    POINT point = pointer_;
    ClientToScreen(WindowOf(canvas_), &point);
    return point;
}

} // namespace mivra
