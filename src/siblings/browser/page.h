#pragma once

#include "framework/control_site.h"
#include "siblings/browser/layout.h"
#include "siblings/browser/script_engine.h"

namespace mivra {

/// A loaded page: its elements, its script and its controls, shown in a window that is not its own.
///
/// A script can close the browser. Whoever calls in holds a shared pointer, so the page ends after the call.
class Page final : public ElementOwner, public std::enable_shared_from_this<Page> {
public:
    /// Posted to the window when Arrange is due.
    static constexpr UINT kArrangeMessage = WM_APP;

    /// Throws when the file cannot be read or the script cannot be started.
    static std::shared_ptr<Page> Load(HWND window, const std::wstring& path);
    Page(HWND window, const std::wstring& path);

    ComPtr<IDispatch> Document();
    Element* FindElement(std::wstring_view id) const;
    int ClientHeight() const { return ClientRectOf(window_).bottom; }

    void Arrange();
    void Paint(HDC dc);
    void Resize();
    void Click(POINT point);
    bool IsClickable(POINT point) const { return ClickTarget(point) != nullptr; }
    /// Gives the focus to the first control on show.
    void FocusControl() const;

private:
    void OnElementChanged() override;
    void OnIdChanged(Element& element, const std::wstring& before) override;
    void RunScript(const std::wstring& script) override { engine_->Run(script); }
    int WidthOf(const Element& element) override;
    ComPtr<IDispatch> ControlOf(const Element& element) override;

    void Adopt(const ComPtr<Element>& element, std::wstring& script);
    Element* ClickTarget(POINT point) const;
    void PaintPicture(HDC dc, const Box& box);

    HWND window_;
    std::wstring folder_;
    UniqueFont font_;
    /// Has the font selected.
    UniqueDc measuring_;
    StyleSheet styles_;
    ComPtr<Element> body_;
    std::map<std::wstring, ComPtr<Element>, std::less<>> byId_;
    std::map<ComPtr<Element>, ControlSite, std::less<const Element*>> sites_;
    std::map<std::wstring, ComPtr<IPicture>> pictures_;
    std::vector<Box> boxes_;
    bool arrangeDue_ = false;
    std::optional<ScriptEngine> engine_;
};

} // namespace mivra
