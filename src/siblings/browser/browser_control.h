#pragma once

#include "framework/control.h"
#include "siblings/browser/page.h"

namespace mivra {

/// The control that stands in for the WebBrowser control. It shows one local page.
class BrowserControl : public ComObject<ScriptObject<BrowserControl>, ActiveXControl> {
public:
    BrowserControl();

    static std::span<const ScriptMember<BrowserControl>> Members();

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    Reply OnPageMessage(Page& page, UINT message, LPARAM lParam);
    HRESULT OnDraw(const DrawInfo& info) override;

    void Navigate(std::wstring path);
    void LoadPage();

    std::wstring path_;
    READYSTATE state_ = READYSTATE_UNINITIALIZED;
    std::shared_ptr<Page> page_;
};

} // namespace mivra
