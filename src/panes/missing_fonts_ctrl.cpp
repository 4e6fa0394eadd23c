#include "panes/missing_fonts_ctrl.h"

#include "resources/ids/panes.h"
#include "support/com_helpers.h"

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CMissingFontsCtrl},
                                   .templateId = IDD_MISSING_FONTS_PANE,
                                   .hidesWhenCreated = false,
                                   .hidesWhenBound = false};

} // namespace

CMissingFontsCtrl::CMissingFontsCtrl() : ComObject(kDescription) {}

STDMETHODIMP CMissingFontsCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        ThrowIfFailed(Bind(viewer));
        if (ComPtr<IDispatch> fonts; SUCCEEDED(Viewer()->get_MissingFonts(fonts.Put())))
            OnUpdateUiItem(UiItem::kMissingFonts, Variant(0), Variant(fonts));
    });
}

void CMissingFontsCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CMissingFontsCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CMissingFontsCtrl::OnBeginLoadItem);
}

HRESULT CMissingFontsCtrl::OnUpdateUiItem(BSTR name, const VARIANT&, const VARIANT& data)
{
    if (ViewerIsAborting()) return E_FAIL;
    return IsSameName(TextOf(name), UiItem::kMissingFonts) ? ListFonts(ObjectOf<IVnItemCollection>(data)) : S_OK;
}

HRESULT CMissingFontsCtrl::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    if (ViewerIsAborting()) return E_FAIL;
    return IsSameName(TextOf(name), UiItem::kSheet) ? ListFonts(nullptr) : S_OK;
}

void CMissingFontsCtrl::OnCreate()
{
    SendMessageW(Item(IDC_FONT_LIST), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ListFonts(fonts_);
}

Reply CMissingFontsCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: MoveTo(Item(IDC_FONT_LIST), ClientRectOf(Handle())); return 1;
    case WM_SETFOCUS: SetFocus(Item(IDC_FONT_LIST)); return 1;
    case WM_CONTEXTMENU: return 1;
    case WM_KEYDOWN: return SendMessageW(HostWindow(), message, wParam, lParam);
    default: return PaneControl::OnMessage(message, wParam, lParam);
    }
}

HRESULT CMissingFontsCtrl::ListFonts(ComPtr<IVnItemCollection> fonts)
{
    fonts_ = fonts;
    if (!Exists()) return S_OK;
    const HWND list = Item(IDC_FONT_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (long index = 1, count = ComCollection::GetCount(fonts); index <= count; ++index) {
        const auto font = ComCollection::GetItemByIndex<IVnInfoItem>(fonts, index);
        if (!font) continue;
        Bstr missing, substitute;
        HRESULT result = font->get_Name(missing.Put());
        if (SUCCEEDED(result)) result = font->get_Value(substitute.Put());
        if (FAILED(result)) return result;
        const std::wstring row = missing.Text() + L"    [" + substitute.Text() + L"]";
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    return S_OK;
}

} // namespace mivra
