#include "control/page_viewer.h"

#include "control/record_queue.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/viewer_events.h"
#include "support/viewer_state.h"
#include "ui/error_text.h"
#include "ui/page_viewer_ui.h"

#include <climits>

namespace mivra {
namespace {

using Entry = RecordQueue::Entry;

bool IsUpdateOf(const Entry& entry, ConstBstr name)
{
    return entry.message == WM_VIEWER_UPDATEUIITEM && entry.record.name.View() == name;
}

// Tells of a sheet that the document has, whether or not it is displayed.
bool AnnouncesSheet(const Entry& entry)
{
    return entry.message == WM_VIEWER_PAGEAVAILABLE || IsUpdateOf(entry, UiItem::kSheet);
}

// The command table has changed already; without the report the host's menus would disagree with it for good.
bool ReportsCommand(const Entry& entry)
{
    return entry.record.name.View() == UiItem::kCommand;
}

bool IsReportAbout(const UiItemRecord& record, LONG subject)
{
    const std::wstring_view name = record.name.View();
    return (name == UiItem::kError || name == UiItem::kWarning) && IntegerOf(record.state) == subject;
}

bool ConcernsWholeDocument(const Entry& entry)
{
    return AnnouncesSheet(entry) || IsUpdateOf(entry, UiItem::kSheets) || IsUpdateOf(entry, UiItem::kBookmarks) ||
           IsReportAbout(entry.record, kReportAboutDocument);
}

bool IsWaiting(HWND window, UINT message)
{
    MSG waiting;
    return PeekMessageW(&waiting, window, message, message, PM_NOREMOVE | PM_NOYIELD) && waiting.message == message;
}

ComPtr<IRecentFilesList> OpenRecentFiles(IOleClientSite* site)
{
    const auto list = CreateInstance<IRecentFilesList>(CLSID_RecentFilesList);
    if (const auto object = list.As<IOleObject>()) object->SetClientSite(site);
    return list;
}

} // namespace

bool CVnPageViewer::CanPost() const
{
    return !InState(VIEWER_STATE_SHUTTING_DOWN) && Exists() && ui_ && ui_->Handle();
}

bool CVnPageViewer::PostRecord(UINT message, UiItemRecord record)
{
    return CanPost() && PostRecordToWindow(message, std::move(record));
}

bool CVnPageViewer::PostRecordToWindow(UINT message, UiItemRecord record)
{
    if (!Exists()) return false;
    // Should the thread's queue be full, the record goes out with the next ticket that gets through.
    PostMessageW(Handle(), message, records_->Add(message, std::move(record)), 0);
    return true;
}

bool CVnPageViewer::PostToUiWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CanPost() && PostMessageW(ui_->Handle(), message, wParam, lParam);
}

// Sent through the window like a posted record, so that whatever watches the window's messages sees it too; the
// sender keeps its handled flag and reads it once the send returns.
void CVnPageViewer::SendRecord(UINT message, const UiItemRecord& record)
{
    if (!Exists()) return;
    const RecordQueue::Ticket ticket = records_->Add(message, record);
    SendMessageW(Handle(), message, ticket, kSentRecord);
    // A send that did not arrive leaves no record for a later message to deliver.
    records_->Take(message, ticket);
}

HRESULT CVnPageViewer::ForwardUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, HWND focus)
{
    if (InState(VIEWER_STATE_SHUTTING_DOWN)) return E_FAIL;
    if (ui_ && ui_->Handle()) ui_->PostShowUiItem(name, state, data, focus);
    return S_OK;
}

HRESULT CVnPageViewer::ForwardUpdateUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data)
{
    if (InState(VIEWER_STATE_SHUTTING_DOWN)) return E_FAIL;
    if (ui_) ui_->PostUpdateUiItem(name, state, data);
    return S_OK;
}

HRESULT CVnPageViewer::ShowUiItem(std::wstring_view name, bool shown)
{
    return ForwardUiItem(name, Variant(shown), Variant(0));
}

void CVnPageViewer::SetCommandEnabled(std::wstring_view name, bool enabled)
{
    if (ui_) ui_->SetCommandEnabled(name, enabled);
}

void CVnPageViewer::DeliverUpTo(WPARAM ticket)
{
    while (const auto entry = records_->TakeOldest(0, UINT_MAX, ticket)) Deliver(entry->message, entry->record);
}

// A sent record has its turn now, and those posted before it keep theirs.
void CVnPageViewer::DeliverSent(UINT message, WPARAM ticket)
{
    if (const auto entry = records_->Take(message, ticket)) Deliver(entry->message, entry->record);
}

// Delivers the oldest record of a range of messages ahead of its turn; false when there is none.
bool CVnPageViewer::DeliverEarly(UINT first, UINT last)
{
    const auto entry = records_->TakeOldest(first, last);
    if (entry) Deliver(entry->message, entry->record);
    return entry.has_value();
}

// Each kind of record lets some that still wait go first, so that a host hears that a load has begun
// before it hears anything about it, and everything about it before it hears that it has ended.
void CVnPageViewer::DeliverPredecessors(UINT message, const UiItemRecord& record)
{
    const auto deliverThrough = [this](UINT last) {
        while (DeliverEarly(WM_VIEWER_BEGINLOADITEM, last)) continue;
    };
    switch (message) {
    case WM_VIEWER_BEGINLOADITEM:
        // A sheet's begin waits only for its document's: another sheet that begins later keeps its turn.
        if (record.name.View() == UiItem::kSheet) {
            while (const auto document = records_->TakeOldestNamed(WM_VIEWER_BEGINLOADITEM, UiItem::kDocument.View()))
                Deliver(document->message, document->record);
        }
        break;
    case WM_VIEWER_SHOWUIITEM:
        do deliverThrough(WM_VIEWER_BEGINLOADITEM);
        while (DeliverEarly(WM_VIEWER_UPDATEUIITEM, WM_VIEWER_UPDATEUIITEM));
        break;
    case WM_VIEWER_UPDATEUIITEM: deliverThrough(WM_VIEWER_BEGINLOADITEM); break;
    case WM_VIEWER_EVENTGROUP:
    case WM_VIEWER_EXECUTECOMMANDEX: deliverThrough(WM_VIEWER_SHOWUIITEM); break;
    case WM_VIEWER_ENDLOADITEM: deliverThrough(WM_VIEWER_PAGEAVAILABLE); break;
    }
}

void CVnPageViewer::Deliver(UINT message, const UiItemRecord& record)
{
    DeliverPredecessors(message, record);
    if (!Exists()) return;
    switch (message) {
    case WM_VIEWER_BEGINLOADITEM: OnBeginLoadItemMessage(record); break;
    case WM_VIEWER_SHOWUIITEM: OnShowUiItemMessage(record); break;
    case WM_VIEWER_UPDATEUIITEM: OnUpdateUiItemMessage(record); break;
    case WM_VIEWER_PAGEAVAILABLE: OnPageAvailableMessage(record); break;
    case WM_VIEWER_EVENTGROUP: OnEventGroupMessage(record); break;
    case WM_VIEWER_EXECUTECOMMANDEX: OnExecuteCommandExMessage(record); break;
    case WM_VIEWER_ENDLOADITEM: OnEndLoadItemMessage(record); break;
    }
}

void CVnPageViewer::OnBeginLoadItemMessage(const UiItemRecord& record)
{
    if (record.name.View() == UiItem::kDocument && commandReceiver_) {
        if (const auto reset = CreateInstance<IDataChangeCommand>(L"Commands.ResetCommand.1"))
            commandReceiver_->Receive(reset);
    }
    Announce(ViewerEvents::OnBeginLoadItem, record.name, record.data);
}

void CVnPageViewer::OnShowUiItemMessage(const UiItemRecord& record)
{
    Fire(ViewerEvents::OnShowUiItem, record.name, record.state, record.data, record.handled);
}

void CVnPageViewer::OnUpdateUiItemMessage(const UiItemRecord& record)
{
    Announce(ViewerEvents::OnUpdateUiItem, record.name, record.state, record.data);
}

void CVnPageViewer::OnEventGroupMessage(const UiItemRecord& record)
{
    Fire(ViewerEvents::OnEventGroup, record.data);
}

void CVnPageViewer::OnExecuteCommandExMessage(const UiItemRecord& record)
{
    Fire(ViewerEvents::OnExecuteCommandEx, record.name, record.state, record.data, record.handled);
}

void CVnPageViewer::OnEndLoadItemMessage(const UiItemRecord& record)
{
    Announce(ViewerEvents::OnEndLoadItem, record.name, record.data, record.result);
    if (record.name.View() == UiItem::kDocument) AddToRecentFiles(TextOf(record.data));
}

void CVnPageViewer::OnPageAvailableMessage(const UiItemRecord& record)
{
    const auto page = ObjectOf<IVnPage>(record.data);
    if (!page.As<IVnMivraPage>() || IsAborting() || InState(VIEWER_STATE_SHUTTING_DOWN)) return;
    Bstr name;
    if (FAILED(page->get_Name(name.Put()))) return;

    ApplyMarkupSettings(*page);
    PostRecord(WM_VIEWER_UPDATEUIITEM, {.name = Bstr(UiItem::kSheet.View()), .data = page, .state = -1});
    PostToUiWindow(WM_VIEWERUI_SHEETS);
    if (!page_ && kept_.page.vt == VT_EMPTY) _DisplayPage(name);
}

// An aborted load still ends, so the host hears its begin as well: no end-load without one.
void CVnPageViewer::DiscardPostedMessages(Aborted what)
{
    if (!CanPost()) return;
    const bool documentStays = what == Aborted::kPage;
    records_->DiscardIf([&](const Entry& entry) {
        return entry.message <= WM_VIEWER_PAGEAVAILABLE && entry.message != WM_VIEWER_BEGINLOADITEM &&
               !ReportsCommand(entry) && !(documentStays && ConcernsWholeDocument(entry));
    });

    // These refreshes look at the state when they arrive, so they cannot be stale.
    std::vector<UINT> refreshes{WM_VIEWERUI_ABORTSTATE, WM_VIEWERUI_RELOADSTATE};
    if (documentStays) refreshes.insert(refreshes.end(), {WM_VIEWERUI_SHEETS, WM_VIEWERUI_BOOKMARKS});
    CVnPageViewerUI& ui = *ui_;
    std::erase_if(refreshes, [&](UINT message) { return !IsWaiting(ui.Handle(), message); });
    ui.DrainPostedUiMessages();
    for (const UINT message : refreshes) PostToUiWindow(message);
}

void CVnPageViewer::DetachRecordsFromDocument()
{
    records_->DiscardIf(AnnouncesSheet);
    // The user still learns why the document failed, but closing that dialog must not abort its successor.
    records_->ForEach(WM_VIEWER_SHOWUIITEM, [](UiItemRecord& record) {
        if (IsReportAbout(record, kReportAboutDocument) || IsReportAbout(record, kReportAboutPage))
            record.state = kReportAboutNothing;
    });
}

void CVnPageViewer::AddToRecentFiles(std::wstring_view path)
{
    const auto list = OpenRecentFiles(ClientSite());
    if (!list) return;
    list->Add(Bstr(path));
    PostRecentFilesItems(*list);
}

void CVnPageViewer::RefreshRecentFiles()
{
    if (const auto list = OpenRecentFiles(ClientSite())) PostRecentFilesItems(*list);
}

} // namespace mivra
