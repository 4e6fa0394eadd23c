#include "control/page_viewer.h"

#include "framework/text.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "ui/error_text.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

constexpr ULONG kStreamTooNewError = 13;
constexpr ULONG kStreamNewerWarning = 23;
constexpr int kStreamMajorVersion = 6;
constexpr int kStreamMinorVersion = 0;

// Only the version codes come with a detail: the stream's version, as a float whatever the type says.
Variant SceneDetail(bool isAboutVersion, const VARIANT& data)
{
    if (!isAboutVersion) return L"";
    return FormatText(L"QVGv%02.02f > %02d.%02d", double{data.fltVal}, kStreamMajorVersion, kStreamMinorVersion);
}

} // namespace

void CVnPageViewer::PostProgress(long documentPercent, long pagePercent)
{
    PostToUiWindow(WM_VIEWERUI_PROGRESS, 0, MAKELPARAM(pagePercent, documentPercent));
}

void CVnPageViewer::PostRefreshes(std::initializer_list<UINT> messages)
{
    for (const UINT message : messages) PostToUiWindow(message);
}

void CVnPageViewer::PostUpdateUnlessAborting(std::wstring_view name, IDispatch* data)
{
    if (!IsAborting()) PostRecord(WM_VIEWER_UPDATEUIITEM, {.name = Bstr(name), .data = data});
}

void CVnPageViewer::OnDocumentProgress(long percent)
{
    PostProgress(percent, kProgressUnchanged);
}

void CVnPageViewer::OnPageProgress(long percent)
{
    PostProgress(kProgressUnchanged, percent);
}

void CVnPageViewer::OnBookmarks()
{
    PostToUiWindow(WM_VIEWERUI_BOOKMARKS);
}

ComPtr<IDispatch> CVnPageViewer::GetBookmarkRoot() const
{
    ComPtr<IDispatch> items;
    if (const auto extended = document_.As<IVnMivraDocument>()) extended->get_Items(items.Put());
    return ComCollection::GetItemByName(items.As<IVnItemCollection>(), kBookmarksEntry);
}

void CVnPageViewer::OnDocumentProperties(IDispatch* properties)
{
    PostUpdateUnlessAborting(UiItem::kProperties, properties);
}

void CVnPageViewer::OnUpdatedThumbnail(IDispatch* page)
{
    PostUpdateUnlessAborting(UiItem::kThumbnail, page);
    // The collection goes to the control window whatever the state of the UI: the panes rebuild from it.
    if (!IsAborting()) PostRecordToWindow(WM_VIEWER_UPDATEUIITEM, {.name = Bstr(UiItem::kThumbnails), .data = Pages()});
}

void CVnPageViewer::OnPaperColorReceived()
{
    if (settings_.paperColor == PAPER_COLOR_NONE)
        ApplyColors(true);
    else if (paper_)
        paper_->put_Color(settings_.paperColor);
}

void CVnPageViewer::OnCollectionChanged(BSTR collectionName, BSTR item)
{
    ComPtr<IDispatch> entries;
    if (page_) page_->get_Items(entries.Put());
    const auto items = entries.As<IVnItemCollection>();
    if (!items) return;

    const std::wstring_view name = TextOf(collectionName);
    const auto collection = ComCollection::GetItemByName<IVnItemCollection>(items, name);
    ForwardUpdateUiItem(name, Variant(TextOf(item)), Variant(collection));
    SetCommandEnabled(name == UiItem::kObjectNodes ? UiItem::kSelect.View() : name,
                      ComCollection::GetCount(collection) > 0);
    if (name == UiItem::kLayers) SetHostDirty();
}

void CVnPageViewer::OnSetView(BSTR viewName)
{
    ForwardUpdateUiItem(UiItem::kView, Variant(0), Variant(TextOf(viewName)));
}

void CVnPageViewer::OnObjectDefinitionChanged()
{
    Variant first;
    if (ComCollection::GetCount(selection_) == 0 || FAILED(selection_->get_Item(Variant(1), first.Put()))) return;
    if (ui_) ui_->PostUpdateUiItem(UiItem::kObjectProperties, Variant(0), first);
}

void CVnPageViewer::OnPagePropertiesChanged()
{
    ForwardUpdateUiItem(UiItem::kSheetProperties, Variant(0), Variant(page_));
}

void CVnPageViewer::OnSceneWarning(ULONG code, const VARIANT& data)
{
    ReportPageWarning(kSceneErrorGroup, code, SceneDetail(code == kStreamNewerWarning, data));
}

void CVnPageViewer::OnSceneError(ULONG code, const VARIANT& data)
{
    ReportPageError(kSceneErrorGroup, code, SceneDetail(code == kStreamTooNewError, data));
}

} // namespace mivra
