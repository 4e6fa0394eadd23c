/*
 * Hosts one pane in a popup window and drives it as a user would, then reads back what its lists
 * and trees show. The constructor creates the pane and, unless told otherwise, activates it in the
 * popup; Bind then connects it to a viewer. Mouse input is posted and pumped, while keys are
 * dispatched directly to the window with the focus. The free functions work on plain window
 * handles, so they also serve windows outside a HostedPane.
 */
#include "tests/support/hosted_pane.h"

#include "framework/dispatch.h"
#include "resources/ids/commands.h"
#include "tests/support/test_environment.h"

#include <commctrl.h>

namespace mivra {
namespace {

constexpr WindowClass kHostClass{L"PaneTestHost"};
/// Beside the recording host's window.
constexpr POINT kHostOrigin{660, 0};
// In characters, with the terminator; longer texts are cut.
constexpr int kLongestText = 8192;

// Marks a key as down in this thread's keyboard table for as long as the object lives, which is
// where GetKeyState looks. Key 0 stands for no modifier and leaves the table alone.
class HeldKey : Immovable {
public:
    explicit HeldKey(int key) : key_(key) { Set(0x80); }
    ~HeldKey() { Set(0); }

private:
    void Set(BYTE state) const
    {
        BYTE keys[256];
        if (!key_ || !GetKeyboardState(keys)) return;
        // The high bit, 0x80, means down.
        keys[key_] = state;
        SetKeyboardState(keys);
    }

    int key_;
};

/// Posted, because a control that is pressed waits for the release in a message loop of its own.
void PostClick(HWND window, UINT press, POINT point, int modifier)
{
    const WPARAM keys = modifier == VK_SHIFT ? MK_SHIFT : modifier == VK_CONTROL ? MK_CONTROL : 0;
    // Older messages go first, so that they are not handled with the modifier held.
    PumpMessages();
    // Has to outlive the second PumpMessages, since the posted messages are handled there.
    const HeldKey held(modifier);
    PostMessageW(window, press, keys | MK_LBUTTON, MAKELPARAM(point.x, point.y));
    PostMessageW(window, WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    PumpMessages();
}

POINT Centre(const RECT& area)
{
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

std::wstring CellText(HWND list, int row, int column)
{
    std::wstring text(kLongestText, L'\0');
    ListView_GetItemText(list, row, column, text.data(), kLongestText);
    // Going through c_str drops the unused rest of the buffer after the first NUL.
    return text.c_str();
}

// Walks the item and its later siblings, and each one's children right after it, one level deeper.
// A null item ends the recursion, so an empty tree gives no visits.
void VisitTree(HWND tree, HTREEITEM item, int depth, const std::function<void(HTREEITEM, int, std::wstring)>& visit)
{
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        std::wstring text(kLongestText, L'\0');
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = text.data();
        query.cchTextMax = kLongestText;
        TreeView_GetItem(tree, &query);
        visit(item, depth, text.c_str());
        VisitTree(tree, TreeView_GetChild(tree, item), depth + 1, visit);
    }
}

} // namespace

HostedPane::HostedPane(REFCLSID classId, bool activate, SIZE size) : pane_(CreateInstance<IDispatch>(classId))
{
    EXPECT_TRUE(pane_) << "the pane cannot be created";
    top_.Create(kHostClass, nullptr, {kHostOrigin.x, kHostOrigin.y, kHostOrigin.x + size.cx, kHostOrigin.y + size.cy},
                WS_POPUP | WS_CLIPCHILDREN);
    ShowWindow(top_.Handle(), SW_SHOWNA);
    if (activate) {
        EXPECT_EQ(Activate(), S_OK);
    }
}

HRESULT HostedPane::Activate()
{
    return site_.Host(top_.Handle(), ClientRectOf(top_.Handle()), pane_.Get());
}

HRESULT HostedPane::Bind(IDispatch* viewer)
{
    const HRESULT result = CallMethod(pane_, L"SetViewer", {viewer});
    // Runs even when SetViewer fails; a pane that is not activated has no window to show.
    if (Handle()) ShowWindow(Handle(), SW_SHOWNA);
    PumpMessages();
    return result;
}

void HostedPane::Resize(SIZE size)
{
    SetWindowPos(top_.Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The popup does not pass its new size on, so the site's window is moved to fill it.
    MoveTo(site_.Handle(), ClientRectOf(top_.Handle()));
    PumpMessages();
}

void HostedPane::Press(WPARAM key, int modifier, bool translates)
{
    // A child that already has the focus keeps it, so a test can choose the target with SetFocus
    // before the call.
    if (!IsChild(Handle(), GetFocus())) SetFocus(Handle());
    {
        const HeldKey held(modifier);
        for (const UINT type : {WM_KEYDOWN, WM_KEYUP}) {
            // The focus is read again for the release, because the press may have moved it.
            // Without TranslateMessage no WM_CHAR follows.
            MSG message{GetFocus(), type, key, 0, 0, {}};
            if (!translates || !site_.PreTranslateMessage(message)) DispatchMessageW(&message);
        }
    }
    PumpMessages();
}

void HostedPane::UseMenuKeys(RecordingHost& host, int child)
{
    // Starting from the view and clearing the log afterwards makes the child's gain of focus the
    // first thing that can be recorded.
    SetFocus(host.ViewWindow());
    PumpMessages();
    host.ClearEvents();

    SetFocus(Item(child));
    Press('O', VK_CONTROL);
    Press('P', VK_CONTROL, true);
    SendMessageW(Handle(), WM_COMMAND, COMMAND_ID_HELPMENU, 0);
    SetFocus(host.ViewWindow());
    PumpMessages();
}

Reply HostedPane::TopWindow::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    // Logs key messages and answers them with a result of its own, by which a test can tell that a
    // key came through here. The range takes in characters and system keys too.
    if (message < WM_KEYFIRST || message > WM_KEYLAST) return kUnhandled;
    keys.emplace_back(message, wParam);
    return kHostKeyResult;
}

Texts ListRows(HWND list)
{
    // The first column sets the number of rows, and the others are appended to it: cells "a" and
    // "b" become "a|b".
    Texts rows = ListColumn(list, 0);
    for (int column = 1; column < Header_GetItemCount(ListView_GetHeader(list)); ++column)
        for (int row = 0; row < std::ssize(rows); ++row) rows[row] += L'|' + CellText(list, row, column);
    return rows;
}

Texts ListColumn(HWND list, int column)
{
    Texts cells;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) cells.push_back(CellText(list, row, column));
    return cells;
}

std::vector<int> ListImages(HWND list)
{
    std::vector<int> images;
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    // Stops at the first item that cannot be read, so the result may be shorter than the list.
    for (; item.iItem < ListView_GetItemCount(list) && ListView_GetItem(list, &item); ++item.iItem)
        images.push_back(item.iImage);
    return images;
}

std::vector<int> SelectedRows(HWND list)
{
    std::vector<int> rows;
    for (int row = 0; row < ListView_GetItemCount(list); ++row)
        if (ListView_GetItemState(list, row, LVIS_SELECTED)) rows.push_back(row);
    return rows;
}

Texts TreeItems(HWND tree)
{
    Texts items;
    VisitTree(tree, TreeView_GetRoot(tree), 0,
              [&](HTREEITEM, int depth, std::wstring text) { items.push_back(std::wstring(2 * depth, L' ') + text); });
    return items;
}

void ClickAt(HWND window, POINT point, int modifier)
{
    PostClick(window, WM_LBUTTONDOWN, point, modifier);
}

void DoubleClickAt(HWND window, POINT point)
{
    // Windows sends a double click as press, release, double-click message, release; the plain
    // click supplies the first two.
    ClickAt(window, point);
    PostClick(window, WM_LBUTTONDBLCLK, point, 0);
}

POINT CellPoint(HWND list, int row, int column)
{
    constexpr int kInset = 8;
    RECT cell{};
    // Icons have no columns, so the column is ignored here.
    if ((GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_ICON) {
        ListView_GetItemRect(list, row, &cell, LVIR_ICON);
        return Centre(cell);
    }
    // For column 0 these bounds span the whole row, so the centre could lie in another column. A
    // point 8 pixels from the left edge stays in the wanted one: a cell from 100 to 500 gives x =
    // 108.
    ListView_GetSubItemRect(list, row, column, LVIR_BOUNDS, &cell);
    return {cell.left + kInset, Centre(cell).y};
}

void ClickRow(HWND list, int row, int column, int modifier)
{
    ClickAt(list, CellPoint(list, row, column), modifier);
}

void ClickHeader(HWND list, int column, int modifier)
{
    // The header is a window of its own, and both the rectangle and the click use its client
    // coordinates.
    const HWND header = ListView_GetHeader(list);
    RECT item{};
    Header_GetItemRect(header, column, &item);
    ClickAt(header, Centre(item), modifier);
}

void ClickTreeItem(HWND tree, const std::wstring& wanted)
{
    HTREEITEM found = nullptr;
    VisitTree(tree, TreeView_GetRoot(tree), 0, [&](HTREEITEM item, int, std::wstring text) {
        // The walk goes on after a match, so the check on found is what keeps the first one.
        if (!found && text == wanted) found = item;
    });
    ASSERT_TRUE(found) << "the tree has no such item";
    TreeView_EnsureVisible(tree, found);
    // The message takes the item in the place of the rectangle that it answers.
    union {
        HTREEITEM item;
        RECT label;
    } query{found};
    // TRUE asks for the rectangle of the text alone, not of the whole line.
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&query));
    ClickAt(tree, Centre(query.label));
}

COLORREF PixelOf(HWND window, POINT point)
{
    // Nothing is invalidated here, so only areas that were already waiting for a repaint are
    // painted.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return GetPixel(WindowDc(window), point.x, point.y);
}

} // namespace mivra
