#pragma once

#include "framework/control_site.h"
#include "tests/support/recording_host.h"

#include <string>
#include <utility>
#include <vector>

namespace mivra {

using Texts = std::vector<std::wstring>;

/// A host with a navigator of its own, so that the control has no panes beside those of the test.
inline constexpr HostOptions kPaneHost{.services = true, .frameHandler = true};

/// A pane of the built library in a visible window of its own.
///
///     RecordingHost host(kPaneHost);
///     HostedPane pane(CLSID_CLayersCtrl);
///     ASSERT_EQ(pane.Bind(host.Viewer()), S_OK);
///     ClickRow(pane.Item(IDC_LAYER_LIST), 0);
class HostedPane {
public:
    /// The result that the pane's host window gives every key message.
    static constexpr LRESULT kHostKeyResult = 42;
    using KeyLog = std::vector<std::pair<UINT, WPARAM>>;

    /// Without `activate` the pane has no window until the test calls Activate.
    explicit HostedPane(REFCLSID classId, bool activate = true, SIZE size = {420, 300});

    HRESULT Activate();
    /// Calls SetViewer as a script would, shows the pane as its host must and lets the messages settle.
    HRESULT Bind(IDispatch* viewer);
    void Resize(SIZE size);

    template <class Interface>
    ComPtr<Interface> As() const
    {
        return pane_.As<Interface>();
    }
    HWND Handle() const { return site_.ControlWindow(); }
    HWND Item(int id) const { return GetDlgItem(Handle(), id); }

    /// Types a key, with VK_SHIFT or VK_CONTROL held when one is given, into the pane's child that has the focus
    /// (it is given the focus first). A host that `translates` offers the key to the pane before dispatching it.
    void Press(WPARAM key, int modifier = 0, bool translates = false);
    /// The key messages that the pane has passed on to its host window.
    const KeyLog& HostKeys() const { return top_.keys; }
    /// Gives the child the focus, takes it back to the host's view, and in between asks for "OPEN" and "PRINT" by
    /// key, once offered by the host, and for "HELPMENU" by command. The host's events start with these.
    void UseMenuKeys(RecordingHost& host, int child);

private:
    struct TopWindow : Window {
        Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
        KeyLog keys;
    };

    ComPtr<IDispatch> pane_;
    TopWindow top_;
    ControlSite site_;
};

/// The rows of a list view, with "|" between the columns.
Texts ListRows(HWND list);
Texts ListColumn(HWND list, int column);
std::vector<int> ListImages(HWND list);
std::vector<int> SelectedRows(HWND list);
/// The items of a tree view, depth first, indented by two spaces a level.
Texts TreeItems(HWND tree);

// These work the mouse through window messages and let the messages settle.
void ClickAt(HWND window, POINT point, int modifier = 0);
void DoubleClickAt(HWND window, POINT point);
/// A point in a list's cell, or in the middle of an icon.
POINT CellPoint(HWND list, int row, int column = 0);
void ClickRow(HWND list, int row, int column = 0, int modifier = 0);
void ClickHeader(HWND list, int column, int modifier = 0);
/// Clicks the first item with this text, after bringing it into view.
void ClickTreeItem(HWND tree, const std::wstring& text);

/// The colour at a point of a window's client area, once pending painting is done.
COLORREF PixelOf(HWND window, POINT point);

} // namespace mivra
