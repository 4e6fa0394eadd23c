#include "control/page_viewer.h"

#include "framework/text.h"
#include "siblings/model/mivra_model.h"
#include "ui/error_text.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

constexpr HRESULT kPasswordDeclined = -1;

/// The model gives a version as 100 times its number.
std::wstring VersionText(const VARIANT& data)
{
    const long version = IntegerOf(data).value_or(0);
    return FormatText(L"%ld.%02ld", version / 100, version % 100);
}

/// Gives the document the password that the user types; false when the user declines.
bool AskForPassword(CVnPageViewerUI& ui, const ComPtr<IVnDocument>& document)
{
    if (!document) return false;
    VARIANT_BOOL rejected = VARIANT_FALSE;
    document->get_PasswordRejected(&rejected);
    if (rejected == VARIANT_TRUE) ui.ShowMessage();

    const std::optional<Bstr> password = ui.PromptPassword();
    if (!password) return false;
    const ScopeExit wipe([&] { SecureZeroMemory(password->Get(), SysStringByteLen(*password)); });
    document->put_Password(*password);
    return true;
}

} // namespace

HRESULT CVnPageViewer::ReportError(LONG group, LONG code, const VARIANT& data)
{
    const ViewerScope scope(*this);
    if (group == kLoadErrorGroup && code == kLoadNeedsPassword) {
        const ComPtr<IVnDocument> document = document_;
        // The host may have opened another document while the prompt was up.
        if (!ui_ || !AskForPassword(*ui_, document) || document.Get() != document_.Get()) return kPasswordDeclined;
        document->Reload();
        return S_OK;
    }
    const bool aboutVersion = group == kVersionErrorGroup && code == kNewerVersionError;
    if (ui_) ui_->ReportError(group, code, aboutVersion ? VersionText(data) : TextOf(data), kReportAboutDocument);
    return S_OK;
}

void CVnPageViewer::ReportWarning(LONG group, LONG code, const VARIANT& data)
{
    if (!reportedWarnings_.emplace(group, code).second || !ui_) return;
    if (group == kVersionErrorGroup && code == kNewerVersionWarning)
        ui_->ReportWarning(group, code, VersionText(data), kReportAboutNothing);
    else if (data.vt == VT_BSTR)
        ui_->ReportWarning(group, code, TextOf(data), kReportAboutDocument);
}

void CVnPageViewer::ReportPageError(LONG group, LONG code, const VARIANT& data)
{
    if (ui_) ui_->ReportError(group, code, TextOf(data), kReportAboutPage);
}

void CVnPageViewer::ReportPageWarning(LONG group, LONG code, const VARIANT& data)
{
    if (reportedWarnings_.emplace(group, code).second && ui_)
        ui_->ReportWarning(group, code, TextOf(data), kReportAboutPage);
}

STDMETHODIMP CVnPageViewer::_ShowErrorDialog(long group, long code, BSTR function, long line)
{
    return Enter([&] {
        if (!ui_) return E_FAIL;
        ui_->ReportError(group, code, TextOf(function), line);
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::_ShowWarningDialog(long group, long code, BSTR function, long line)
{
    return Enter([&] {
        if (!ui_) return E_FAIL;
        ui_->ReportWarning(group, code, TextOf(function), line);
        return S_OK;
    });
}

} // namespace mivra
