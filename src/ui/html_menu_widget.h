#pragma once

#include "framework/control.h"
#include "framework/dispatch.h"
#include "idl/control.h"
#include "idl/shell.h"

namespace mivra {

/// A menu title with the letter after each "&" underlined in HTML.
std::wstring UnderlineMnemonics(std::wstring title);

/// Lets a web page draw the viewer's menu bar: it names the menus and pops them up.
class CHtmlMenuWidget : public ComObject<Dual<IHtmlMenuWidget>, ActiveXControl> {
public:
    CHtmlMenuWidget();

    STDMETHODIMP get_MenuText(int subMenu, BSTR* text) override;
    STDMETHODIMP get_MenuCount(long* count) override;
    STDMETHODIMP Show(int subMenu, int x, int y) override;
    STDMETHODIMP SetViewerMenu(int menuId, VARIANT viewer) override;

private:
    UniqueMenu LoadMenuBar() const;
    void FindCommandWindow();

    int menuId_;
    WeakRef<IVnMivraViewer> viewer_;
    HWND commandWindow_ = nullptr;
    UniqueMenu menu_;
};

} // namespace mivra
