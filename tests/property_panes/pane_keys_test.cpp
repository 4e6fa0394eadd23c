/*
 * Drives panes by keyboard and checks what their host is told. A RecordingHost supplies the viewer
 * and logs its events, and a HostedPane bound to that viewer hosts one control by its class id.
 * One test takes a table of panes through the menu keys, and the other sends Alt+F straight to
 * property lists. Both veto OnExecuteCommandEx first and count the requests afterwards.
 */
#include "tests/property_panes/pane_fixture.h"

namespace mivra {
namespace {

struct KeyedPane {
    const char* name;
    const CLSID& classId;
    int child;
    const char* band;
};

const KeyedPane kKeyedPanes[] = {
    {"SheetProperties", CLSID_CSheetPropertiesCtrl, IDC_PROPERTY_LIST, "PROPERTIESBAND"},
    {"ObjectProperties", CLSID_CObjectPropertiesCtrl, IDC_PROPERTY_LIST, "PROPERTIESBAND"},
    {"MarkupProperties", CLSID_CMarkupPropertiesCtrl, IDC_PROPERTY_LIST, "PROPERTIESBAND"},
    {"Markups", CLSID_CMarkupsCtrl, IDC_MARKUPS_TREE, "MARKUPSBAND"},
};

TEST(PropertyAndMarkupPanes, ReportTheFocusAndForwardTheMenuKeys)
{
    RecordingHost host(kPaneHost);
    host.Veto("OnExecuteCommandEx");
    for (const KeyedPane& keyed : kKeyedPanes) {
        SCOPED_TRACE(keyed.name);
        HostedPane pane(keyed.classId);
        ASSERT_EQ(pane.Bind(host.Viewer()), S_OK);
        ASSERT_TRUE(host.Open(kReview));
        ComPtr<IDispatch> document;
        host->get_Document(document.Put());
        const auto markups = document.As<IVnMarkupEditor>();
        ASSERT_TRUE(markups);
        // Every pane has something to show then, and so a child to take the keys.
        markups->SelectMarkup(SheetEntry(host, L"one", L"OBJECTS", L"q"), Bstr(L"one"));
        pane.UseMenuKeys(host, keyed.child);
        const EventLog focus = host.Log({"OnUpdateUiItem FOCUSBAND"});
        ASSERT_FALSE(focus.empty());
        // The first report must be a gain (1) and the last a loss (0); what comes between is not
        // compared.
        EXPECT_EQ(focus.front(), "OnUpdateUiItem FOCUSBAND 1 " + std::string(keyed.band));
        EXPECT_EQ(focus.back(), "OnUpdateUiItem FOCUSBAND 0 " + std::string(keyed.band));
        for (const std::string command : {"OPEN", "PRINT", "HELPMENU"})
            EXPECT_EQ(host.Count("OnExecuteCommandEx " + command), 1u) << command;
    }
}

TEST(PropertyPanes, OnlyTheMarkupPropertiesListPassesAltKeysToItsPane)
{
    RecordingHost host(kPaneHost);
    host.Veto("OnExecuteCommandEx");
    for (const auto& [classId, passes] : {std::pair{&CLSID_CSheetPropertiesCtrl, false},
                                          {&CLSID_CObjectPropertiesCtrl, false},
                                          {&CLSID_CMarkupPropertiesCtrl, true}}) {
        HostedPane pane(*classId);
        ASSERT_EQ(pane.Bind(host.Viewer()), S_OK);
        host.ClearEvents();
        BYTE keys[256]{};
        GetKeyboardState(keys);
        // SendMessageW leaves the key state alone, so Alt is marked as held by hand; the high bit
        // means that a key is down.
        keys[VK_MENU] = 0x80;
        SetKeyboardState(keys);
        // Bit 29 of a WM_SYSKEYDOWN's lParam says that Alt was down at the key press.
        constexpr LPARAM kAltHeld = 1 << 29;
        SendMessageW(pane.Item(IDC_PROPERTY_LIST), WM_SYSKEYDOWN, 'F', kAltHeld);
        // Left set, Alt would still count as held on this thread in the next pass and in later
        // tests.
        keys[VK_MENU] = 0;
        SetKeyboardState(keys);
        EXPECT_EQ(host.Count("OnExecuteCommandEx FILEMENU"), passes ? 1u : 0u) << passes;
    }
}

} // namespace
} // namespace mivra
