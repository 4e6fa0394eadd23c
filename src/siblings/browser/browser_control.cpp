#include "siblings/browser/browser_control.h"

#include "idl/browser.h"

namespace mivra {
namespace {

constexpr UINT kLoadMessage = Page::kArrangeMessage + 1;
const ControlDescription kDescription{CLSID_MivraBrowser};

} // namespace

BrowserControl::BrowserControl() : ComObject(kDescription) {}

std::span<const ScriptMember<BrowserControl>> BrowserControl::Members()
{
    static constexpr ScriptMember<BrowserControl> kMembers[] = {
        {L"Navigate",
         [](BrowserControl& self, ScriptArguments given) {
             self.Navigate(AsText(given[0]));
             return Variant();
         }},
        {L"ReadyState",
         [](BrowserControl& self, ScriptArguments) -> Variant { return static_cast<long>(self.state_); }},
        {L"Document",
         [](BrowserControl& self, ScriptArguments) -> Variant {
             return self.page_ ? self.page_->Document() : nullptr;
         }},
    };
    return kMembers;
}

void BrowserControl::Navigate(std::wstring path)
{
    if (!Exists()) throw ComError{E_UNEXPECTED};
    path_ = std::move(path);
    state_ = READYSTATE_LOADING;
    PostMessageW(Handle(), kLoadMessage, 0, 0);
}

void BrowserControl::LoadPage()
{
    // A page that fails is complete too, without a document.
    state_ = READYSTATE_COMPLETE;
    page_.reset();
    page_ = Page::Load(Handle(), path_);
    page_->Arrange();
}

Reply BrowserControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kLoadMessage: LoadPage(); return 0;
    case WM_DESTROY: page_.reset(); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // The page has no use for keys, its own or those that its controls pass on: they go to the container.
        return SendMessageW(GetParent(GetParent(Handle())), message, wParam, lParam);
    default: break;
    }
    if (const auto page = page_)
        if (const Reply reply = OnPageMessage(*page, message, lParam)) return reply;
    return ActiveXControl::OnMessage(message, wParam, lParam);
}

Reply BrowserControl::OnPageMessage(Page& page, UINT message, LPARAM lParam)
{
    switch (message) {
    case Page::kArrangeMessage: page.Arrange(); return 0;
    case WM_SIZE: page.Resize(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: page.FocusControl(); return 0;
    case WM_LBUTTONUP: page.Click(PointOf(lParam)); return 0;
    case WM_MOUSEMOVE:
        SetCursor(LoadCursorW(nullptr, page.IsClickable(PointOf(lParam)) ? IDC_HAND : IDC_ARROW));
        return 0;
    default: return kUnhandled;
    }
}

HRESULT BrowserControl::OnDraw(const DrawInfo& info)
{
    if (!page_) return ActiveXControl::OnDraw(info);
    page_->Paint(info.dc);
    return S_OK;
}

} // namespace mivra
