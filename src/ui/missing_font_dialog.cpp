#include "ui/missing_font_dialog.h"

#include "control/page_viewer.h"
#include "framework/user_text.h"
#include "idl/panes.h"
#include "resources/ids/shell.h"
#include "support/host_services.h"
#include "support/registry.h"
#include "support/viewer_events.h"
#include "ui/item_state.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

constexpr wchar_t kSuppressValue[] = L"Suppress Missing Font Dialog";

} // namespace

CMissingFontDialog::CMissingFontDialog(CVnPageViewer& control, CVnPageViewerUI& ui)
    : Dialog(IDD_MISSING_FONTS_NOTICE), control_(control), ui_(ui),
      productName_(GetHostProductName(control.Automation()))
{
    IUnknown* source = control.Automation();
    events_.Hook(source, ViewerEvents::OnShowUiItem, this, &CMissingFontDialog::OnShowUiItem);
    events_.Hook(source, ViewerEvents::OnEndLoadItem, this, &CMissingFontDialog::OnEndLoadItem);
    events_.Hook(source, ViewerEvents::OnBeginLoadItem, this, &CMissingFontDialog::OnBeginLoadItem);
    events_.Hook(source, ViewerEvents::OnUpdateUiItem, this, &CMissingFontDialog::OnUpdateUiItem);
}

void CMissingFontDialog::OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT&, IDispatch* handled)
{
    if (!TakeItem(UiItem::kMissingFonts == name, handled)) return;
    if (!IsOn(state) || !commandEnabled_ || IsSuppressed()) return Close();
    if (Exists()) return;
    ui_.RunModal(*this);
    ui_.Focus();
}

void CMissingFontDialog::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    FollowCommandEnabled(UiItem::kMissingFonts, name, state, data, commandEnabled_);
}

void CMissingFontDialog::OnBeginLoadItem(BSTR type, const VARIANT& data)
{
    if (UiItem::kDocument == type) documentFileName_ = WithoutFolders(TextOf(data));
}

void CMissingFontDialog::OnEndLoadItem(BSTR name, const VARIANT&, const VARIANT&)
{
    if (UiItem::kSheet != name || !Exists()) return;
    ComPtr<IDispatch> fonts;
    ui_.GetMissingFonts(fonts.Put());
    if (fonts && ComCollection::GetCount(fonts.As<IVnItemCollection>()) == 0) Close();
}

Reply CMissingFontDialog::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(); return TRUE;
    case WM_CLOSE: return OnClose(wParam != 0);
    case WM_KEYDOWN: return wParam == VK_ESCAPE ? OnClose(false) : -1;
    case WM_COMMAND:
        if (wParam == MAKEWPARAM(IDOK, BN_CLICKED)) return OnClose(true);
        if (wParam == MAKEWPARAM(IDCANCEL, BN_CLICKED)) return WasEscapePressed() ? OnClose(false) : -1;
        return kUnhandled;
    default: return kUnhandled;
    }
}

void CMissingFontDialog::OnInitDialog()
{
    if (!documentFileName_.empty()) SetWindowTextW(Handle(), (WindowText(Handle()) + L"-" + documentFileName_).c_str());
    pane_.HostInPlaceOf(Handle(), IDC_MISSING_FONTS_PANE, CLSID_CMissingFontsCtrl);
    if (const auto list = pane_.Control<IMissingFontsCtrl>()) list->SetViewer(control_.Automation());
    CenterOverOwner(Handle());
}

LSTATUS CMissingFontDialog::OnClose(bool confirmed)
{
    ui_.PostShowUiItem(UiItem::kMissingFonts, Variant(false), Variant(0));
    if (!confirmed || !IsChecked(IDC_MISSING_FONTS_SUPPRESS)) return ERROR_SUCCESS;
    RegistryKey key;
    const LSTATUS status = RegistryStore::OpenUserInterfaceKey(key, productName_);
    return status == ERROR_SUCCESS ? key.SetDword(kSuppressValue, 1) : status;
}

void CMissingFontDialog::Close()
{
    if (Exists()) End(0);
}

bool CMissingFontDialog::IsSuppressed() const
{
    RegistryKey key;
    DWORD suppressed = 0;
    return RegistryStore::OpenUserInterfaceKey(key, productName_) == ERROR_SUCCESS &&
           key.ReadDword(kSuppressValue, suppressed) && suppressed != 0;
}

} // namespace mivra
