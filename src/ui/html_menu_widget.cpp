#include "ui/html_menu_widget.h"

#include "resources/ids/shell.h"
#include "support/viewer_access.h"

namespace mivra {
namespace {

constexpr int kLongestTitle = 1024;
const ControlDescription kDescription{.classId = CLSID_CHtmlMenuWidget, .windowOnly = false};

} // namespace

std::wstring UnderlineMnemonics(std::wstring title)
{
    for (size_t at; (at = title.find(L'&')) != title.npos;)
        title.replace(at, 2, L"<u>" + title.substr(at + 1, 1) + L"</u>");
    return title;
}

CHtmlMenuWidget::CHtmlMenuWidget() : ComObject(kDescription), menuId_(IDR_DEFAULT_MENU) {}

STDMETHODIMP CHtmlMenuWidget::get_MenuText(int subMenu, BSTR* text)
{
    return Boundary([&] {
        if (!text) return E_POINTER;
        *text = nullptr;
        wchar_t title[kLongestTitle];
        if (!menu_ || !GetMenuStringW(menu_.get(), subMenu, title, kLongestTitle, MF_BYPOSITION)) return S_OK;
        return ReturnText(UnderlineMnemonics(title), text);
    });
}

STDMETHODIMP CHtmlMenuWidget::get_MenuCount(long* count)
{
    return Return(menu_ ? GetMenuItemCount(menu_.get()) : 0, count);
}

STDMETHODIMP CHtmlMenuWidget::Show(int subMenu, int x, int y)
{
    Boundary([&] {
        menu_ = LoadMenuBar();
        const HMENU popup = GetSubMenu(menu_.get(), subMenu);
        FindCommandWindow();
        const auto viewer = viewer_.Lock();
        if (!popup || !viewer || !IsWindow(commandWindow_)) return;

        // The menu's loop runs the page's script, which may use this widget again or let go of it.
        const auto self = KeepAlive();
        const UniqueMenu shown = std::move(menu_);
        viewer->_SetupMenu(Variant(static_cast<long long>(reinterpret_cast<LONG_PTR>(popup))));
        const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        TrackPopupMenu(popup, 0, x, y, 0, commandWindow_, nullptr);
        SetCursor(previous);
        SetFocus(commandWindow_);
    });
    return S_OK;
}

STDMETHODIMP CHtmlMenuWidget::SetViewerMenu(int menuId, VARIANT viewer)
{
    return Boundary([&] {
        menuId_ = menuId;
        viewer_ = GetDocumentHandler(UnknownOf(viewer)).As<IVnMivraViewer>().Get();
        if (!viewer_) return E_FAIL;
        FindCommandWindow();
        menu_ = LoadMenuBar();
        return S_OK;
    });
}

UniqueMenu CHtmlMenuWidget::LoadMenuBar() const
{
    return UniqueMenu(LoadMenuW(ResourceInstance(), MAKEINTRESOURCEW(menuId_)));
}

void CHtmlMenuWidget::FindCommandWindow()
{
    if (!IsWindow(commandWindow_)) commandWindow_ = GetViewerClientWindow(viewer_.Lock());
}

} // namespace mivra
