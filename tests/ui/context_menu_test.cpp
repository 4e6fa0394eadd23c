/*
 * Drives the viewer's context menu through its COM interfaces and checks which rows it holds, how
 * they are found and moved, and what the host is told when it opens. Ids turns the rows into one
 * string without separators, and ShownGroup does the same for each member of the event group that
 * showing the menu raises. One test needs no viewer and creates the menu by its class name.
 */
#include "idl/shell.h"
#include "tests/ui/shell_host.h"

namespace mivra {
namespace {

using ContextMenu = ShellTest;

ComPtr<IVnContextMenu> MenuOf(const RecordingHost& host)
{
    return ObjectOf<IVnContextMenu>(GetProperty(host.Viewer(), L"ContextMenu"));
}

std::wstring Ids(IVnContextMenu* menu)
{
    std::wstring ids;
    for (long row = 0; row < IntegerOf(GetProperty(menu, L"Count")); ++row)
        ids += GetText(menu, &IVnContextMenu::get_itemName, row);
    return ids;
}

/// The members of the last event group, as a script would read them.
std::vector<std::wstring> ShownGroup(const RecordingHost& host)
{
    std::vector<std::wstring> lines;
    const RecordedEvent* event = host.Last("OnEventGroup");
    const auto group = event ? ObjectOf<IVnItemCollection>(event->arguments[0]) : nullptr;
    for (long index = 1; const auto member = ComCollection::GetItemByIndex(group, index); ++index) {
        std::wstring& line = lines.emplace_back(TextOf(GetProperty(member, L"EventType")));
        for (const wchar_t* name : {L"itemName", L"state", L"data", L"id", L"command", L"image", L"text", L"mnemonic",
                                    L"shortcut", L"Rollover", L"Enabled"}) {
            // A property that comes back as neither a string nor a long adds nothing, not even a
            // bar, while an empty string adds a bare bar and so stays visible.
            const Variant value = GetProperty(member, name);
            if (value.vt == VT_BSTR) line.append(L"|").append(TextOf(value));
            if (value.vt == VT_I4) line.append(L"|").append(std::to_wstring(value.lVal));
        }
    }
    return lines;
}

TEST_F(ContextMenu, LeavesOutWhatTheHostDoesItself)
{
    const auto rows = [](const RecordingHost& host) { return IntegerOf(GetProperty(MenuOf(host), L"Count")); };
    EXPECT_EQ(rows(RecordingHost()), 32);
    EXPECT_EQ(rows(ShellHost({}, {{HOST_SERVICE_HAS_NAVIGATOR, true}})), 30);
    EXPECT_EQ(rows(ShellHost({.frameHandler = true})), 27);
}

TEST_F(ContextMenu, ReachesTheHostAsOneGroupWithTheCommandsStates)
{
    ShellHost host;
    host->ShowCommand(Bstr(L"SELECT"), VARIANT_FALSE);
    host->SetCommandToggle(Bstr(L"PAN"), VARIANT_TRUE);
    // The emptied menu still shows the 32 default rows below, so showing a menu without rows fills
    // it again.
    MenuOf(host)->ClearAllItems();
    host.Run(L"CONTEXTMENU", 0x00200010);

    const auto group = ShownGroup(host);
    // 32 rows less the hidden SELECT, plus the opening and the closing SHOWUIITEM, make 33. The
    // number before the last in a row's line is its place in the menu: Copy has 0, the separator
    // 1, and Pan already 3, because the hidden row keeps place 2. 2097168 is the 0x00200010 given
    // to Run.
    ASSERT_EQ(group.size(), 33u);
    const std::pair<size_t, const wchar_t*> expected[] = {
        {0, L"SHOWUIITEM|CONTEXTMENU|0|2097168"},
        {1, L"CREATEUIMENUITEM|Root.Copy|COPY|_CM_CopyI|_CM_Copy|_CM_CopyM|_CM_CopyS|0|1"},
        {2, L"CREATEUIMENUITEM|Root.4_Separator||||||1|0"},
        {3, L"CREATEUIMENUITEM|Root.Pan|PAN|_CM_PanI|_CM_Pan|_CM_PanM|_CM_PanS|3|1"},
        {10, L"CREATEUIMENUITEM|Root.Go|CASCADE||_CM_Go|_CM_GoM||10|1"},
        {17, L"CREATEUIMENUITEM|Root.Show.Toolbar_CHECKMENU|TOOLBAR||_CM_Toolbar|_CM_ToolbarM|_CM_ToolbarS|17|3"},
        {23, L"CREATEUIMENUITEM|Root.Print|PRINT|_CM_PrintI|_CM_Print|_CM_PrintM|_CM_PrintS|23|0"},
        {32, L"SHOWUIITEM|CONTEXTMENU|1|0"},
    };
    for (const auto& [index, line] : expected) EXPECT_EQ(group[index], line);
}

TEST_F(ContextMenu, OpensOnAPlainRightClickOnly)
{
    ShellHost host;
    const auto opens = [&](WPARAM keys) {
        host.Forget();
        SendMessageW(host.ViewWindow(), WM_RBUTTONUP, keys, 0);
        PumpMessages();
        return host.Count("OnEventGroup") == 1;
    };
    EXPECT_TRUE(opens(0));
    EXPECT_FALSE(opens(MK_LBUTTON));
    host->put_UserInterfaceEnabled(VARIANT_FALSE);
    EXPECT_FALSE(opens(0));
}

TEST_F(ContextMenu, RowsAreMovedRemovedAndEditedInPlace)
{
    const auto menu = CreateInstance<IVnContextMenu>(L"MivraViewer.VnMivraContextMenu");
    const auto insert = [&](long position, const wchar_t* id) {
        menu->InsertNewItem(position, Bstr(id), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e"}) insert(-1, id);
    // An id that is already present moves: a leaves the front, and position 2 is counted in the
    // remaining bcde.
    insert(2, L"a");
    EXPECT_EQ(Ids(menu), L"bcade");
    // The number 0 wins over the id d and takes out b. Next, a goes by its id although row 3 is e
    // by then. The last call removes nothing, because -1 asks for the id and C differs from c in
    // case.
    menu->RemoveItem(Bstr(L"d"), 0);
    menu->RemoveItem(Bstr(L"a"), 3);
    menu->RemoveItem(Bstr(L"C"), -1);
    EXPECT_EQ(Ids(menu), L"cde");

    Variant item;
    EXPECT_EQ(menu->get_Item(Variant(-1), item.Put()), E_FAIL);
    ASSERT_EQ(menu->get_Item(Variant(L"d"), item.Put()), S_OK);
    const auto row = ObjectOf<IVnContextMenuListEntry>(item);
    // The entry is the menu's own row, so a new id shows in the menu at once.
    row->put_id(Bstr(L"x"));
    row->put_Rollover(Bstr(L"Hint"));
    EXPECT_EQ(Ids(menu), L"cxe");

    menu->ClearAllItems();
    EXPECT_EQ(menu->InsertItem(0, menu), E_NOINTERFACE);
    // The reference held here has kept the row through ClearAllItems. Position 7 in an empty menu
    // puts it at 0.
    EXPECT_EQ(menu->InsertItem(7, row), S_OK);
    EXPECT_EQ(GetText(menu, &IVnContextMenu::get__RolloverText, 0), L"Hint");
}

TEST_F(ContextMenu, MatchesIdsAndTheCascadeAsTheUsersLocaleReadsThem)
{
    ShellHost host;
    const auto menu = MenuOf(host);
    menu->ClearAllItems();
    const auto insert = [&](const wchar_t* id, const wchar_t* command) {
        menu->InsertNewItem(-1, Bstr(id), Bstr(command), nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    insert(L"Root.Caf\u00e9", L"COPY");
    insert(L"Root.Tea", L"COPY");
    // The same id written with a combining accent takes the row's place.
    insert(L"Root.Cafe\u0301", L"CAS\u00adCADE");
    EXPECT_EQ(Ids(menu), L"Root.TeaRoot.Cafe\u0301");

    // This is neither a row nor the -1 of a miss, so a call that writes nothing would show.
    long position = -2;
    menu->get__Index(Bstr(L"Root.Ca\u00adf\u00e9"), &position);
    EXPECT_EQ(position, 1);
    menu->get__Index(Bstr(L"root.caf\u00e9"), &position);
    EXPECT_EQ(position, -1);
    Variant item;
    EXPECT_EQ(menu->get_Item(Variant(L"Root.Caf\u00e9"), item.Put()), S_OK);

    host.Run(L"CONTEXTMENU", 0);
    const auto group = ShownGroup(host);
    ASSERT_EQ(group.size(), 4u);
    EXPECT_EQ(group[2], L"CREATEUIMENUITEM|Root.Cafe\u0301|CAS\u00adCADE|||||1|1");

    menu->RemoveItem(Bstr(L"Root.T\u00adea"), -1);
    EXPECT_EQ(Ids(menu), L"Root.Cafe\u0301");
}

TEST_F(ContextMenu, RefusesStrangersAndOutlivesItsControl)
{
    ShellHost host;
    const auto menu = MenuOf(host);
    EXPECT_EQ(menu->SetViewer(menu), E_INVALIDARG);
    // Closing the control from inside the first Show must not upset that call. The second finds a
    // menu that the reference in this test keeps alive without its control, and raises no further
    // group.
    host.On("OnEventGroup", [&](auto&) { host.Close(); });
    EXPECT_EQ(menu->Show(0), S_OK);
    EXPECT_EQ(menu->Show(0), S_OK);
    EXPECT_EQ(host.Count("OnEventGroup"), 1u);
}

} // namespace
} // namespace mivra
