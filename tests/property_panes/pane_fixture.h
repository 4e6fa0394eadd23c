/*
 * Gives the pane tests a common document and a fixture with a recording host and one pane bound to
 * its viewer. The helpers look up sheets, markups and nodes by name in whatever document is open
 * at the time of the call, change the selection through its editor and pump the messages that
 * follow. Most tests therefore act and check without waiting, except where a sheet has to load.
 */
#pragma once

#include "idl/panes.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"

#include <commctrl.h>

namespace mivra {

/// "one" has the nodes 1 (object "Door"), 2 (markup "q") and 3 (markup "d"); "a&b" has the node 1 (markup "r").
inline constexpr std::string_view kReview = R"(<zpx version="1">
  <property name="AUTHOR" value="Ada"/>
  <sheet id="one" name="First" width="11" height="8.5" units="in">
    <property name="Scale" value="1:50" category="Drawing"/>
    <property name="Author" value="Bo, Jr." category="Issue"/>
    <property name="Depth" value="5" suffix="mm" category="Drawing"/>
    <property name="_Private" value="x"/>
    <property name="Secret" value="x" category="hidden"/>
    <object id="Door"><property name="Width" value="950" suffix="mm"/></object>
    <node object="Door"><path d="M1,1 h1 v1 z"/></node>
    <markup id="q" label="Why&#10;here?  " status="Question" x="1" y="1" width="4" height="3">
      <property name="Author" value="Cy, Sr."/>
      <property name="History">raised
answered</property>
      <property name="Notes">[Cy]
Too narrow.</property>
      <property name="Pen" value="2&quot;" category="Markup"/>
      <property name="Priority" value="High" category="Review"/>
      <path d="M3,3 h1 v1 z"/>
    </markup>
    <markup id="d" label="Moved" status="Done"><path d="M5,5 h1 v1 z"/></markup>
  </sheet>
  <sheet id="a&amp;b" name="Second" width="400" height="300">
    <markup id="r" label="Check" status="Postponed" x="100" y="100" width="40" height="30">
      <property name="Priority" value="Low" category="Review"/>
      <path d="M110,110 h9 v9 z"/>
    </markup>
  </sheet>
  <sheet id="whole" width="400" height="300" document="true"/>
</zpx>)";

inline std::wstring ClipboardText()
{
    // Failures come back as texts of their own, so that the comparison in a test shows what went
    // wrong.
    if (!OpenClipboard(nullptr)) return L"no clipboard";
    // Declared before the lock, so the memory is unlocked first and the clipboard closed after
    // that.
    const ScopeExit close(CloseClipboard);
    // The handle still belongs to the clipboard: it is locked for reading and not freed, and the
    // text is copied into the result before the lock ends.
    const LockedGlobal<wchar_t> text(GetClipboardData(CF_UNICODETEXT));
    return text ? text.Get() : L"no text";
}

inline bool IsShown(HWND window)
{
    // Reads the window's own style bit. IsWindowVisible would also depend on the parents and give
    // false in a hidden host.
    return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

inline ComPtr<IVnPage> SheetOf(const RecordingHost& host, const wchar_t* sheet)
{
    return ComCollection::GetItemByName<IVnPage>(GetPagesCollection(host.Viewer()), sheet);
}

/// An entry of one of the sheet's collections, such as a markup of "OBJECTS".
inline ComPtr<IDispatch> SheetEntry(const RecordingHost& host, const wchar_t* sheet, const wchar_t* collection,
                                    const wchar_t* key)
{
    ComPtr<IDispatch> items;
    SheetOf(host, sheet)->get_Items(items.Put());
    return ComCollection::GetItemByName(
        ComCollection::GetItemByName<IVnItemCollection>(AsItemCollection(items), collection), key);
}

/// One pane, bound before its viewer opens kReview.
template <const CLSID& classId>
class PaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Binding comes first, so the pane hears the document and its markups arrive. A failed
        // ASSERT here keeps the test body from running.
        ASSERT_EQ(pane.Bind(host.Viewer()), S_OK);
        ASSERT_TRUE(host.Open(kReview));
    }

    HWND List() const { return pane.Item(IDC_PROPERTY_LIST); }

    ComPtr<IVnPage> Page(const wchar_t* sheet) const { return SheetOf(host, sheet); }
    ComPtr<IDispatch> Entry(const wchar_t* sheet, const wchar_t* collection, const wchar_t* key) const
    {
        return SheetEntry(host, sheet, collection, key);
    }
    ComPtr<IDispatch> Markup(const wchar_t* sheet, const wchar_t* id) const { return Entry(sheet, L"OBJECTS", id); }
    ComPtr<IDispatch> Node(const wchar_t* sheet, const wchar_t* id) const { return Entry(sheet, L"OBJECTNODES", id); }
    // A selected node gives VARIANT_TRUE, which is -1, so the test is for anything but 0.
    bool IsSelected(IDispatch* node) const { return IntegerOf(GetProperty(node, L"Selected")) != 0; }

    // Asks the viewer anew at each call, so the editor is that of the present document. A test
    // that needs the former one has to keep it before opening the next.
    ComPtr<IVnMarkupEditor> Editor() const
    {
        ComPtr<IDispatch> document;
        host->get_Document(document.Put());
        return document.As<IVnMarkupEditor>();
    }

    // A null id clears the selection, but the sheet is still passed along.
    void Select(const wchar_t* sheet, const wchar_t* id) const
    {
        Editor()->SelectMarkup(id ? Markup(sheet, id) : nullptr, Bstr(sheet));
        PumpMessages();
    }

    void Update(const wchar_t* name, const Variant& state, const Variant& data) const
    {
        host->_CndUpdateUiItem(Bstr(name), state, data);
        PumpMessages();
    }

    // A refused or failed change of sheet gives false at once, since there would be no load to
    // wait for.
    bool Show(const wchar_t* sheet) { return host->put_Page(Variant(sheet)) == S_OK && host.WaitUntilLoaded(); }

    void VetoAnotherDocument()
    {
        // Marking the event as handled refuses the change: the viewer answers S_FALSE and keeps
        // its document. The handler serves one event, so later changes go through again.
        host.Once("OnUnloadItem DOCUMENT", &RecordedEvent::MarkHandled);
        EXPECT_EQ(host->put_SourcePath(Bstr(host.WriteFile(kThreeSheets))), S_FALSE);
        PumpMessages();
    }

    // Declared before the pane and so destroyed after it: the viewer is still there when the pane
    // goes.
    RecordingHost host{kPaneHost};
    HostedPane pane{classId};
};

} // namespace mivra
