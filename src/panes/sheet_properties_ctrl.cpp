/*
 * Lists the name, paper size and visible properties of one sheet and follows the viewer's events
 * to keep the rows current. SetSheet takes a sheet on: it stores the name, the property source and
 * the whole-document flag, and ReadMappedProperties later builds the property rows from those
 * members. The event handlers call SetSheet, reread the stored source or drop it. Once the source
 * is null, ReadProperties does nothing until SetSheet finds one again.
 */
#include "panes/sheet_properties_ctrl.h"

#include "panes/sheet_text.h"
#include "resources/ids/panes.h"
#include "resources/ids/property_panes.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/page_content.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

const PaneDescription kDescription = DescribePropertyPane(CLSID_CSheetPropertiesCtrl, IDD_PROPERTY_LIST);

constexpr struct {
    const wchar_t* name;
    UINT textId;
} kDocumentProperties[] = {
    {L"author", IDS_DOCUMENT_AUTHOR},
    {L"comments", IDS_DOCUMENT_COMMENTS},
    {L"company", IDS_DOCUMENT_COMPANY},
    {L"creationtime", IDS_DOCUMENT_CREATED},
    {L"creator", IDS_DOCUMENT_CREATOR},
    {L"copyright", IDS_DOCUMENT_COPYRIGHT},
    {L"description", IDS_DOCUMENT_DESCRIPTION},
    {L"keywords", IDS_DOCUMENT_KEYWORDS},
    {L"modificationtime", IDS_DOCUMENT_MODIFIED},
    {L"title", IDS_DOCUMENT_TITLE},
    {L"sourcefilename", IDS_DOCUMENT_SOURCE_FILE},
    {L"sourcecreationtime", IDS_DOCUMENT_SOURCE_CREATED},
    {L"sourcemodificationtime", IDS_DOCUMENT_SOURCE_MODIFIED},
    {L"subject", IDS_DOCUMENT_SUBJECT},
};

// Taken by value because the lower-casing is done in place. The table must therefore hold
// lower-case names: "Title" is compared as "title" and gives the resource text, while a name
// outside the table, such as "Project", comes back as "project".
std::wstring MapPropertyName(std::wstring name)
{
    CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
    for (const auto& property : kDocumentProperties)
        if (name == property.name) return LoadResourceString(property.textId);
    return name;
}

void AddLeadingRow(PropertyRows& rows, UINT captionId, const std::optional<std::wstring>& value)
{
    // A page that did not answer and an empty text are treated alike, so no caption stands without
    // a value.
    if (!value || value->empty()) return;
    PropertyRow& row = rows.emplace_back();
    row.name = LoadResourceString(captionId);
    row.value = *value;
}

} // namespace

CSheetPropertiesCtrl::CSheetPropertiesCtrl() : PropertyPaneObject(kDescription) {}

STDMETHODIMP CSheetPropertiesCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        // A failed Bind leaves the lambda here, before a current page is asked of the viewer.
        ThrowIfFailed(Bind(viewer));
        // A page that places the pane is often slower to load than the first sheet.
        if (ViewerIsIn(VIEWER_STATE_PAGE_LOADED)) SetSheet(GetCurrentPage(Viewer()));
    });
}

void CSheetPropertiesCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CSheetPropertiesCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CSheetPropertiesCtrl::OnBeginLoadItem);
    events.Hook(viewer, ViewerEvents::OnEndLoadItem, this, &CSheetPropertiesCtrl::OnEndLoadItem);
    events.Hook(viewer, ViewerEvents::OnUnloadItem, this, &CSheetPropertiesCtrl::OnUnloadItem);
}

void CSheetPropertiesCtrl::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    const bool renamed = IsSameName(TextOf(name), UiItem::kSheet) && IsSameName(TextOf(state), UiItem::kRename);
    if ((!renamed && !IsSameName(TextOf(name), UiItem::kSheetProperties)) || ViewerIsAborting()) return;
    const auto page = ObjectOf<IVnPage>(data);
    // A properties event hands its page straight to SetSheet. A rename does so only for the listed
    // sheet: with "A1" in sheet_, renaming the page named "A1" rebuilds the name row too, while
    // renaming "A2" only rereads the properties.
    if (!renamed || IsSameName(GetText(page, &IVnPage::get_Name), sheet_))
        SetSheet(page);
    else
        ReadProperties();
}

void CSheetPropertiesCtrl::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    if (!IsSameName(TextOf(name), UiItem::kSheet) && !IsSameName(TextOf(name), UiItem::kDocument)) return;
    // Dropped before the list is emptied, so that a later ReadProperties cannot bring back rows of
    // the sheet that is being replaced.
    source_ = nullptr;
    ShowProperties({});
}

void CSheetPropertiesCtrl::OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT&)
{
    if (IsSameName(TextOf(name), UiItem::kSheet)) SetSheet(ObjectOf<IVnPage>(data));
}

void CSheetPropertiesCtrl::OnUnloadItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch* handled)
{
    // An unload already marked as handled leaves both the rows and the source as they are.
    if (!IsSameName(TextOf(name), UiItem::kSheet) || HandledFlag::IsHandled(handled)) return;
    source_ = nullptr;
    Clear();
}

void CSheetPropertiesCtrl::SetSheet(IVnPage* page)
{
    if (!page) return;
    // These three members are set before ShowProperties, since the callback given to it reads
    // source_ and standsForDocument_ through this, not through the page.
    sheet_ = GetText(page, &IVnPage::get_Name);
    source_ = GetPageEntry(page, kPropertiesEntry);
    standsForDocument_ = StandsForDocument(*page);

    PropertyRows leading;
    AddLeadingRow(leading, IDS_SHEET_NAME, SheetDisplayName(*page, Viewer()));
    AddLeadingRow(leading, IDS_SHEET_SIZE, SheetPaperText(*page));
    ShowProperties([this] { return ReadMappedProperties(); }, std::move(leading));
}

void CSheetPropertiesCtrl::ReadProperties()
{
    if (source_) ShowProperties([this] { return ReadMappedProperties(); }, LeadingRows());
}

PropertyRows CSheetPropertiesCtrl::ReadMappedProperties() const
{
    PropertyRows properties = ReadVisibleProperties(source_);
    // Only the captions are translated, and only for a sheet that stands for the document; values
    // and row order stay as they were read.
    if (standsForDocument_)
        for (PropertyRow& property : properties) property.name = MapPropertyName(std::move(property.name));
    return properties;
}

} // namespace mivra
