#pragma once

#include "framework/control_site.h"
#include "idl/control.h"
#include "panes/navigation_page.h"
#include "support/event_receiver.h"

namespace mivra {

/// What the navigation window's caption says of a document with this title: no folders and no query.
std::wstring_view CaptionName(std::wstring_view title);

/// The floating window with the navigation page and its panes, for hosts that bring no navigator. Create takes the
/// viewer's IDispatch as its parameter; from then on the window follows the viewer by itself.
class CNavigationDialog : public Dialog {
public:
    CNavigationDialog();
    ~CNavigationDialog() override;

private:
    struct WaitingMarkup {
        ComPtr<IDispatch> markup;
        Bstr sheet;
    };

    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(IUnknown* viewer);
    void OnSize(int width, int height);
    void OnActivate(bool active);
    LRESULT OnKeyDown(WPARAM key, LPARAM flags);
    void OnTimer();

    void HookViewer(IVnPageViewer2* viewer);
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnSheetUpdate(const VARIANT& state, const VARIANT& data);
    void OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT&, IDispatch* handled);
    void OnBeginLoadItem(BSTR name, const VARIANT& data);
    void OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT&);
    void OnUnloadItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch* handled);
    void OnInitLoadItem(BSTR name, const VARIANT&, const VARIANT& data, IDispatch*);

    /// Markups are collected here until the markups pane exists and follows the document itself.
    void HookDocument(IUnknown* document);
    HRESULT OnMarkupCreated(IDispatch* markup, BSTR sheet);
    void HandOverMarkups(IUnknown* pane, IVnPageViewer2* viewer);

    void OpenPage(IVnPageViewer2* viewer);
    void BindPage(const PageElement& document, IVnPageViewer2* viewer);
    void ShowAtPlacement();
    void Hide();
    void SavePlacement() const;

    WeakRef<IVnPageViewer2> viewer_;
    std::wstring baseCaption_;
    ControlSite browser_;
    NavigationPage page_;
    std::vector<WaitingMarkup> waitingMarkups_;
    bool markupsBound_ = false;
    bool navigationAllowed_ = false;
    int clientWidth_ = 0;
    EventReceiver viewerEvents_;
    EventReceiver documentEvents_;
};

} // namespace mivra
