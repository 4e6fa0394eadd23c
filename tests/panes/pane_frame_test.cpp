/*
 * Runs the panes as hosted controls and checks what they have in common: binding to a viewer,
 * making their window again, answering keys and focus, and outliving the viewer. Most tests walk
 * the table of pane classes, whose rows say which child window to count and which band name to
 * expect. The fixture opens its document before the test body runs, so a pane has to fill itself
 * while it is being bound. The host records the viewer's events, and the tests compare that record
 * with the windows' state.
 */
#include "idl/panes.h"
#include "resources/ids/navigator.h"
#include "resources/ids/panes.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

#include <commctrl.h>

#include <map>

namespace mivra {
namespace {

// Holds at least one item for each pane of the table, including a font name meant to be missing,
// so a count above zero proves that the pane has read the document. Sheet b is the one that tests
// navigate to.
constexpr char kDocument[] = R"(<zpx version="1">
  <bookmark title="Second" href="#,b"/>
  <sheet id="a" width="100" height="100">
    <layer name="Walls"/><view name="Corner" width="10" height="10"/>
    <text y="20" font-family="No Such Font">A</text>
  </sheet>
  <sheet id="b" width="100" height="100"/>
</zpx>)";

// One row of the table that the tests share. The class id is a reference, so it has to name an
// object that outlives the table, as the CLSID constants do.
struct PaneClass {
    const char* name;
    const CLSID& classId;
    int child;
    /// Null for a pane that reports no focus and forwards no commands.
    const char* band;
};

const PaneClass kPanes[] = {
    {"SheetList", CLSID_CSheetListCtrl, IDC_SHEET_LIST, "CONTENTBROWSERBAND"},
    {"Thumbnails", CLSID_CThumbnailCtrl, IDC_THUMBNAIL_LIST, "CONTENTBROWSERBAND"},
    {"Bookmarks", CLSID_CBookmarksCtrl, IDC_BOOKMARK_TREE, "BOOKMARKSBAND"},
    {"Views", CLSID_CViewsCtrl, IDC_VIEW_LIST, "VIEWSBAND"},
    {"Layers", CLSID_CLayersCtrl, IDC_LAYER_LIST, "LAYERSBAND"},
    {"MissingFonts", CLSID_CMissingFontsCtrl, IDC_FONT_LIST, nullptr},
};

// The child is a list box, a tree or a list view, and each kind has its own message for the count.
// If the pane has no such child, the message goes to a null window and the result is 0.
LRESULT ItemCount(HWND pane, const PaneClass& paneClass)
{
    const int id = paneClass.child;
    const UINT message = id == IDC_FONT_LIST ? LB_GETCOUNT : id == IDC_BOOKMARK_TREE ? TVM_GETCOUNT : LVM_GETITEMCOUNT;
    return SendMessageW(GetDlgItem(pane, id), message, 0, 0);
}

LRESULT ItemCount(const HostedPane& pane, const PaneClass& paneClass)
{
    return ItemCount(pane.Handle(), paneClass);
}

/// A control in the system's own container, which shares no code with ours.
class ForeignSite {
public:
    // Creates the control by its ProgID, so the class has to be registered. If the export or the
    // ProgID cannot be had, it returns early and control_ stays empty.
    explicit ForeignSite(REFCLSID classId)
    {
        using CreateControl = HRESULT WINAPI(LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*);
        // Static, so the library stays loaded from the first site to the end of the process,
        // whatever windows of its classes come and go.
        static const UniqueLibrary containers(LoadLibraryW(L"atl.dll"));
        const auto createControl = FindExport<CreateControl>(containers.get(), "AtlAxCreateControlEx");
        wchar_t* name = nullptr;
        if (!createControl || FAILED(ProgIDFromCLSID(classId, &name))) return;
        // A child counts as visible only if its ancestors are, so the top window is shown first,
        // without being activated.
        ShowWindow(top_.get(), SW_SHOWNA);
        ComPtr<IUnknown> container;
        createControl(name, top_.get(), nullptr, container.Put(), control_.Put(), IID_NULL, nullptr);
        CoTaskMemFree(name);
    }

    ComPtr<IDispatch> Control() const { return control_.As<IDispatch>(); }
    HWND Handle() const
    {
        HWND window = nullptr;
        if (const auto site = control_.As<IOleWindow>()) site->GetWindow(&window);
        return window;
    }

private:
    // Declared before control_, so that the control is released while the window that contains it
    // still exists.
    UniqueWindow top_{
        CreateWindowW(L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 420, 300, nullptr, nullptr, nullptr, nullptr)};
    ComPtr<IUnknown> control_;
};

class PaneFrame : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_.Open(kDocument)); }

    RecordingHost host_{kPaneHost};
};

TEST_F(PaneFrame, BindsOnlyToAViewerAndLeavesShowingToItsHost)
{
    // The missing fonts pane, the one without a band, is visible from the start. The others stay
    // hidden before and after binding, because showing them is left to the host.
    for (const PaneClass& paneClass : kPanes) {
        SCOPED_TRACE(paneClass.name);
        HostedPane pane(paneClass.classId);
        const bool showsItself = !paneClass.band;
        EXPECT_EQ(IsWindowVisible(pane.Handle()), showsItself);
        // Neither null nor an object that is no viewer is accepted, and a refusal must not spoil
        // the valid binding that follows.
        EXPECT_EQ(pane.Bind(nullptr), E_FAIL);
        EXPECT_EQ(pane.Bind(CreateItemCollection(false)), E_FAIL);
        EXPECT_EQ(ItemCount(pane, paneClass), 0);

        EXPECT_EQ(CallMethod(pane.As<IDispatch>(), L"SetViewer", {host_.Viewer()}), S_OK);
        EXPECT_EQ(IsWindowVisible(pane.Handle()), showsItself);
        EXPECT_GT(ItemCount(pane, paneClass), 0);
    }
}

TEST_F(PaneFrame, WorksInAContainerOfAnotherMake)
{
    // Binding does not show the pane, so the site shows it as a host would, and then lets the
    // posted messages run.
    const auto bind = [&](const ForeignSite& site) {
        const HRESULT bound = CallMethod(site.Control(), L"SetViewer", {host_.Viewer()});
        ShowWindow(site.Handle(), SW_SHOWNA);
        PumpMessages();
        return bound;
    };
    for (const PaneClass& paneClass : kPanes) {
        SCOPED_TRACE(paneClass.name);
        const ForeignSite site(paneClass.classId);
        ASSERT_EQ(bind(site), S_OK);
        EXPECT_GT(ItemCount(site.Handle(), paneClass), 0);
    }

    const ForeignSite container(CLSID_CNavigationCtrl);
    ASSERT_EQ(bind(container), S_OK);
    ASSERT_EQ(CallMethod(container.Control(), L"ShowPane", {L"SHEETS"}), S_OK);
    // The window with the pane's id is a frame: its first child is the pane, and the list lies
    // inside that. Row 1 is sheet b.
    const HWND list =
        GetDlgItem(GetWindow(GetDlgItem(container.Handle(), IDC_SHEET_LIST_PANE), GW_CHILD), IDC_SHEET_LIST);
    ASSERT_TRUE(IsWindowVisible(list));
    ClickRow(list, 1, 1);
    EXPECT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET page:b"));

    const ForeignSite properties(CLSID_CPropertiesCtrl);
    ASSERT_EQ(bind(properties), S_OK);
    ASSERT_EQ(CallMethod(properties.Control(), L"ShowPane", {L"SHEETPROPERTIES"}), S_OK);
    const HWND pane = GetWindow(GetDlgItem(properties.Handle(), IDC_SHEET_PROPERTIES_PANE), GW_CHILD);
    EXPECT_TRUE(IsWindowVisible(pane));
    EXPECT_GT(ListView_GetItemCount(GetDlgItem(pane, IDC_PROPERTY_LIST)), 0) << "the sheet's name and size";
}

TEST_F(PaneFrame, ShowsItsContentAgainInANewWindow)
{
    for (const PaneClass& paneClass : kPanes) {
        SCOPED_TRACE(paneClass.name);
        HostedPane pane(paneClass.classId);
        ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
        const LRESULT count = ItemCount(pane, paneClass);
        // Deactivation destroys the window but not the control. The new window has to list the
        // same items without a second Bind.
        ASSERT_EQ(pane.As<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
        ASSERT_FALSE(pane.Handle());
        ASSERT_EQ(pane.As<IOleObject>()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
        EXPECT_EQ(ItemCount(pane, paneClass), count);
    }
}

// TRUE from WM_INITDIALOG invites the dialog manager to set the focus and FALSE declines. The
// answer differs by kind, but the edit window has to keep the focus either way.
TEST_F(PaneFrame, AnswersItsInitialisationAsItsKindDoesAndTakesNoFocusForIt)
{
    using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;
    // Static because a hook procedure has no context argument: the lambda may capture nothing if
    // it is to convert to a plain function pointer.
    static std::map<HWND, LRESULT> answers;
    const auto record = [](int code, WPARAM wParam, LPARAM lParam) CALLBACK -> LRESULT {
        if (const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam); call.message == WM_INITDIALOG)
            answers[call.hwnd] = call.lResult;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    };
    const struct {
        const char* name;
        const CLSID& classId;
        LRESULT answer;
    } kinds[] = {
        {"SheetList", CLSID_CSheetListCtrl, FALSE},
        {"Thumbnails", CLSID_CThumbnailCtrl, FALSE},
        {"SheetProperties", CLSID_CSheetPropertiesCtrl, FALSE},
        {"ObjectProperties", CLSID_CObjectPropertiesCtrl, FALSE},
        {"PageNavigator", CLSID_CPageNavigatorCtrl, FALSE},
        {"Bookmarks", CLSID_CBookmarksCtrl, TRUE},
        {"Views", CLSID_CViewsCtrl, TRUE},
        {"Layers", CLSID_CLayersCtrl, TRUE},
        {"MissingFonts", CLSID_CMissingFontsCtrl, TRUE},
        {"MarkupProperties", CLSID_CMarkupPropertiesCtrl, TRUE},
        {"Markups", CLSID_CMarkupsCtrl, TRUE},
        {"NavigationContainer", CLSID_CNavigationCtrl, TRUE},
        {"PropertiesContainer", CLSID_CPropertiesCtrl, TRUE},
    };
    const UniqueWindow focused(
        CreateWindowW(L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr));
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        SetFocus(focused.get());
        // Window handles are reused, so an answer left over from an earlier pane could pass for
        // this one's.
        answers.clear();
        // Set before the pane is made, since WM_INITDIALOG is sent during creation. This type of
        // hook runs after the window procedure and so sees its result.
        const UniqueHook hook(SetWindowsHookExW(WH_CALLWNDPROCRET, record, nullptr, GetCurrentThreadId()));
        HostedPane pane(kind.classId);
        // Checked first because operator[] would insert a 0 for an unknown window, which equals
        // the FALSE expected of several kinds.
        ASSERT_EQ(answers.count(pane.Handle()), 1u);
        EXPECT_EQ(answers[pane.Handle()], kind.answer);
        EXPECT_EQ(GetFocus(), focused.get());
    }
}

TEST_F(PaneFrame, ReportsTheFocusAndForwardsTheMenuKeys)
{
    // The commands are to be recorded, not carried out, or OPEN and PRINT would start their own
    // work in the middle of the test.
    host_.Veto("OnExecuteCommandEx");
    for (const PaneClass& paneClass : kPanes) {
        if (!paneClass.band) continue;
        SCOPED_TRACE(paneClass.name);
        HostedPane pane(paneClass.classId);
        ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
        pane.UseMenuKeys(host_, paneClass.child);
        const std::string band = paneClass.band;
        EXPECT_EQ(host_.Log({"OnUpdateUiItem FOCUSBAND"}),
                  (EventLog{"OnUpdateUiItem FOCUSBAND 1 " + band, "OnUpdateUiItem FOCUSBAND 0 " + band}));
        for (const std::string command : {"OPEN", "PRINT", "HELPMENU"})
            EXPECT_EQ(host_.Count("OnExecuteCommandEx " + command), 1u) << command;
    }
}

TEST_F(PaneFrame, PassesKeysThatItLacksToItsHostWindow)
{
    HostedPane pane(CLSID_CSheetListCtrl);
    ASSERT_EQ(pane.Bind(host_.Viewer()), S_OK);
    pane.Press(VK_F5);
    pane.Press(VK_DOWN);
    // F5 means nothing to the list, so both halves of it reach the host. Down is consumed by the
    // pane when pressed, and only its release is passed on.
    EXPECT_EQ(pane.HostKeys(), (HostedPane::KeyLog{{WM_KEYDOWN, VK_F5}, {WM_KEYUP, VK_F5}, {WM_KEYUP, VK_DOWN}}));

    MSG key{pane.Item(IDC_SHEET_LIST), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    const auto active = pane.As<IOleInPlaceActiveObject>();
    EXPECT_EQ(active->TranslateAccelerator(&key), HostedPane::kHostKeyResult);
    // The host window would answer 0 to a click, which reads as S_OK: the host would drop the click as translated.
    MSG click{pane.Item(IDC_SHEET_LIST), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {}};
    EXPECT_EQ(active->TranslateAccelerator(&click), S_FALSE);

    // Starts as a failure, so that a handler that never ran cannot pass. A key that arrives while
    // the pane is still forwarding Ctrl+O is declined with S_FALSE instead of being handed to the
    // host window.
    HRESULT nested = E_FAIL;
    host_.Once("OnExecuteCommandEx OPEN", [&](const RecordedEvent& event) {
        event.MarkHandled();
        nested = active->TranslateAccelerator(&key);
    });
    pane.Press('O', VK_CONTROL);
    EXPECT_EQ(nested, S_FALSE);
}

TEST_F(PaneFrame, TakesUpdatesWithDataOfAnyType)
{
    // A deque constructs each pane in place and does not move it when more are added.
    std::deque<HostedPane> panes;
    for (const PaneClass& paneClass : kPanes)
        ASSERT_EQ(panes.emplace_back(paneClass.classId).Bind(host_.Viewer()), S_OK);

    using namespace UiItem;
    // Each name is sent with an empty value, a number, a text and an unrelated object, in both
    // arguments.
    for (const ConstBstr name : {kSheet, kThumbnail, kView, kViews, kLayers, kBookmarks, kMissingFonts})
        for (const Variant& stranger : {Variant(), Variant(0x1234), Variant(L"text"), Variant(HandledFlag::Create())})
            host_->_CndUpdateUiItem(name, stranger, stranger);
    PumpMessages();

    std::vector<LRESULT> counts;
    for (size_t index = 0; index < panes.size(); ++index) counts.push_back(ItemCount(panes[index], kPanes[index]));
    // In the order of kPanes: the two sheet panes keep their rows, while the other four end up
    // empty.
    EXPECT_EQ(counts, (std::vector<LRESULT>{2, 2, 0, 0, 0, 0}));
}

TEST_F(PaneFrame, NeitherKeepsItsViewerAliveNorCallsItOnceItHasGone)
{
    // Release returns the remaining count. The reference in held is part of both readings and
    // cancels out, so equal numbers mean that binding added no lasting reference.
    const auto references = [&] {
        const ComPtr<IUnknown> held = host_.Viewer();
        held->AddRef();
        return held->Release();
    };
    const ULONG unbound = references();
    std::deque<HostedPane> panes;
    for (const PaneClass& paneClass : kPanes)
        ASSERT_EQ(panes.emplace_back(paneClass.classId).Bind(host_.Viewer()), S_OK);
    EXPECT_EQ(references(), unbound);
    host_.ClearEvents();
    host_.Close();

    // Any use of the freed viewer faults, which fails the test.
    for (size_t index = 0; index < panes.size(); ++index) {
        // A click, a move with Enter and Ctrl+O would each reach a live viewer. The panes still
        // have their windows, so they have to notice by themselves that it has gone.
        ClickAt(panes[index].Item(kPanes[index].child), {25, 25});
        for (const WPARAM key : {VK_DOWN, VK_RETURN}) panes[index].Press(key);
        panes[index].Press('O', VK_CONTROL);
    }
    EXPECT_EQ(host_.Log({"OnExecuteCommandEx", "OnUpdateUiItem FOCUSBAND"}), EventLog{});
}

TEST_F(PaneFrame, SurvivesBeingReleasedInsideTheNavigationThatItStarted)
{
    // On the heap, so that the event handler can destroy the pane while its own window procedure
    // is still on the stack.
    auto pane = std::make_unique<HostedPane>(CLSID_CSheetListCtrl);
    ASSERT_EQ(pane->Bind(host_.Viewer()), S_OK);
    host_.Once("OnUnloadItem SHEET", [&](const RecordedEvent&) { pane.reset(); });
    const HWND window = pane->Handle();
    // Sent straight to the window: a Press would be a member call on the HostedPane that is
    // destroyed halfway. Down makes row 1 hot, and Enter opens it as sheet b.
    SendMessageW(window, WM_COMMAND, ID_PANE_DOWN, 0);
    SendMessageW(window, WM_COMMAND, ID_PANE_ENTER, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET page:b"));
}

} // namespace
} // namespace mivra
