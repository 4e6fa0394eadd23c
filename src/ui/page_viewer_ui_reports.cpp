/*
 * Posts errors and warnings to the host as items, and shows a dialog for those that come back
 * unhandled. The two halves belong together: PostErrorItem may put a hold on the document or page
 * it reports on, and HandleShownItem resumes it when the same item returns. The rest are modal
 * questions to the user, among them the password prompt.
 */
#include "ui/page_viewer_ui.h"

#include "control/page_viewer.h"
#include "resources/ids/shell.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_state.h"
#include "ui/error_dialog.h"
#include "ui/error_text.h"
#include "ui/password_dialog.h"

namespace mivra {

void CVnPageViewerUI::ReportError(LONG group, LONG code, std::wstring_view source, LONG line)
{
    PostErrorItem(false, WithSource(ErrorText(group, code), source, line), line);
}

void CVnPageViewerUI::ReportWarning(LONG group, LONG code, std::wstring_view source, LONG line)
{
    PostErrorItem(true, WithSource(ErrorText(group, code), source, line), line);
}

// The line number doubles as the subject: kReportAboutDocument and kReportAboutPage select what is
// held. It travels as the record's state, from which HandleShownItem reads it back.
void CVnPageViewerUI::PostErrorItem(bool isWarning, const std::wstring& text, LONG line)
{
    if (!Exists()) return;
    const auto report = CreateInfoItem();
    if (report) {
        // The heading goes in the name and the message in the value, which is where
        // HandleShownItem looks for them.
        report->put_Name(Bstr(LoadResourceString(isWarning ? IDS_WARNING_HEADING : IDS_ERROR_HEADING)));
        report->put_Value(Bstr(text));
    }
    // Only the item's handler ends a hold, so there must be none without an item.
    if (!control_.PostRecord(WM_VIEWER_SHOWUIITEM,
                             {.name = Bstr((isWarning ? UiItem::kWarning : UiItem::kError).View()),
                              .data = report,
                              .state = line,
                              .handled = HandledFlag::Create()}))
        return;

    if (const auto document = control_.Document(); document && line == kReportAboutDocument) document->Hold();
    if (const auto page = control_.CurrentPage(); page && line == kReportAboutPage) {
        // A page is held only while it loads, whereas a document is held whatever its state.
        if (control_.InState(VIEWER_STATE_LOADING_PAGE)) page->Hold();
    }
}

void CVnPageViewerUI::HandleShownItem(std::wstring_view name, const VARIANT& state, const VARIANT& data,
                                      IDispatch* handled)
{
    if (UiItem::kHelp == name && !HandledFlag::IsHandled(handled)) control_._ShowHelp(nullptr);
    const bool isWarning = UiItem::kWarning == name;
    if (!isWarning && UiItem::kError != name) return;

    const ViewerScope scope(control_);
    // A state that is no number counts as a report about nothing, so that no document or page is
    // resumed or aborted for it.
    const long line = IntegerOf(state).value_or(kReportAboutNothing);
    // Taken before the dialog opens, because its message loop lets the host load something else.
    // These references are then the ones compared with the current objects and resumed.
    const auto document = line == kReportAboutDocument ? control_.Document() : nullptr;
    const auto page = line == kReportAboutPage ? control_.CurrentPage() : nullptr;

    // A handled report, or one that arrives during an abort, skips the dialog but still reaches
    // the Resume calls at the end. Without them the load would stay held.
    if (!HandledFlag::IsHandled(handled) && !control_.IsAborting()) {
        const auto report = ObjectOf<IVnInfoItem>(data);
        CErrorDialog dialog({.isWarning = isWarning,
                             .offersToStop = isWarning && (line == kReportAboutDocument || line == kReportAboutPage),
                             .heading = GetText(report, &IVnInfoItem::get_Name),
                             .message = GetText(report, &IVnInfoItem::get_Value)});
        // Only a warning confirmed with OK lets the load go on; after an error it is aborted
        // whichever button closed the dialog.
        const bool goOn = RunModal(dialog) == IDOK && isWarning;
        // What the host has opened while the dialog was up is not the load that failed. Where there was nothing
        // to abort and still is, the abort runs all the same.
        if (!goOn && line == kReportAboutDocument && document.Get() == control_.Document().Get())
            control_.ExecuteCommand(UiItem::kAbort);
        if (!goOn && line == kReportAboutPage && page.Get() == control_.CurrentPage().Get())
            control_.ExecuteCommand(UiItem::kAbortPage);
    }
    // Comes last, so that an abort has been ordered before the load is let go.
    if (document) document->Resume();
    if (page) page->Resume();
}

void CVnPageViewerUI::ShowMessage()
{
    if (Exists()) ShowMessageBox(IDS_PASSWORD_WRONG, IDS_PASSWORD_REQUIRED, MB_ICONEXCLAMATION);
}

std::optional<Bstr> CVnPageViewerUI::PromptPassword()
{
    CPasswordDialog dialog;
    // The member points to a local dialog only while it is open. Declared after the dialog, this
    // is destroyed first and puts the old value back before the dialog is gone.
    const ScopedValue<const Dialog*> open(passwordDialog_, &dialog);
    const bool confirmed = RunModal(dialog) == IDOK;
    Focus();
    // Cancelling gives no value at all, which keeps it apart from an empty password that was
    // confirmed.
    if (!confirmed) return std::nullopt;
    return dialog.TakePassword();
}

bool CVnPageViewerUI::AskOkCancel(std::wstring_view first, std::wstring_view second)
{
    const std::wstring question = FillPlaceholders(LoadResourceString(IDS_ERR_OUTSIDE_CONTENT), first, second);
    return MessageBoxW(Handle(), question.c_str(), LoadResourceString(IDS_CONFIRM_CAPTION).c_str(), MB_OKCANCEL) !=
           IDCANCEL;
}

} // namespace mivra
