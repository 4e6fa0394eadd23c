#include "idl/shell.h"
#include "resources/ids/commands.h"
#include "support/viewer_access.h"
#include "tests/support/missing_class.h"
#include "tests/ui/shell_host.h"

namespace mivra {
namespace {

class HostHandler : public ComObject<Chain<IVnMivraViewerCommandHandler, IDispatch>> {
public:
    explicit HostHandler(bool handles) : handles_(handles) {}

    STDMETHODIMP Execute(IDispatch*, VARIANT, VARIANT lParam, VARIANT_BOOL* handled) override
    {
        arguments.push_back(lParam.llVal);
        if (onExecute) onExecute();
        return Return(ToVariantBool(handles_), handled);
    }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    std::vector<long long> arguments;
    std::function<void()> onExecute;

private:
    bool handles_;
};

class CommandMap : public ShellTest {
protected:
    ComPtr<IVnMivraViewerCommandMapEntry> Entry(const Variant& index) const
    {
        Variant item;
        map->get_Item(index, item.Put());
        return ObjectOf<IVnMivraViewerCommandMapEntry>(item);
    }

    ComPtr<IVnMivraCmdHandlers> Handlers(const wchar_t* command) const
    {
        return ObjectOf<IVnMivraCmdHandlers>(GetProperty(Entry(command), L"Handlers"));
    }

    static ComPtr<IVnMivraViewerCommandMapEntry> NewEntry(long id)
    {
        const auto entry = CreateInstance<IVnMivraViewerCommandMapEntry>(L"MivraViewer.VnMivraViewerCmdMapEntry.1");
        entry->put_WindowMessageID(id);
        entry->put_Show(VARIANT_TRUE);
        entry->put_Enabled(VARIANT_TRUE);
        return entry;
    }

    ShellHost host;
    ComPtr<IVnMivraViewerCommandMap> map =
        ObjectOf<IVnMivraViewerCommandMap>(GetProperty(host.Viewer(), L"_CommandMap"));
};

TEST_F(CommandMap, FindsCommandsByNameAndPosition)
{
    long count = 0, position = 0;
    map->get_Count(&count);
    EXPECT_EQ(count, 70);
    EXPECT_EQ(GetText(map, &IVnMivraViewerCommandMap::get_itemName, 1), L"ABORT");
    ASSERT_EQ(map->get__Index(Bstr(L"PAN"), &position), S_OK);
    EXPECT_EQ(IntegerOf(GetProperty(Entry(static_cast<short>(position)), L"WindowMessageID")), 0xD1);
    long found = 0;
    EXPECT_EQ(map->get__Index(Bstr(L"PA\u00adN"), &found), S_OK);
    EXPECT_EQ(found, position);
    EXPECT_EQ(map->get__Index(Bstr(L"pan"), &found), E_FAIL);
    for (const Variant& index : {Variant(0), Variant(count + 1), Variant(1.0), Variant(L"pan"), Variant()}) {
        Variant item;
        EXPECT_EQ(map->get_Item(index, item.Put()), E_FAIL);
    }
}

TEST_F(CommandMap, EveryBuiltInCommandHasItsIdAndPicture)
{
    const struct {
        const wchar_t* name;
        long id;
        long bitmap;
    } rows[] = {
        {L"ABOUT", 0xE140, -1},
        {L"OPEN", 0x00A9, -1},
        {L"NAVIGATION", 0x0180, -1},
        {L"PROPERTIES", 0x8046, -1},
        {L"PREFERENCES", 0x00F1, -1},
        {L"PRINT", 0x00E0, 254},
        {L"LAYERS", 0x00DC, 252},
        {L"VIEWS", 0x00DD, 253},
        {L"LOGO", 0x00E1, -1},
        {L"UPDATE", 0x0072, -1},
        {L"COPY", 0x00DF, 255},
        {L"BOOKMARKS", 0x8077, -1},
        {L"THUMBNAILS", 0x807A, -1},
        {L"SHEETS", 0x8079, -1},
        {L"MARKUPSTAB", 0x807B, -1},
        {L"HELP", 0x0126, 342},
        {L"DOCKNAVIGATOR", 0x0127, -1},
        {L"NAVIGATIONPANE", 0x0150, -1},
        {L"PREVIOUSVIEW", 0x0108, 251},
        {L"NEXTVIEW", 0x00CB, 401},
        {L"OBJECTPROPERTIES", 0x8075, -1},
        {L"SHEETPROPERTIES", 0x8074, -1},
        {L"MARKUPPROPERTIES", 0x8076, -1},
        {L"MRU", 0x00F2, -1},
        {L"PANUP", 0x802F, -1},
        {L"PANDOWN", 0x8030, -1},
        {L"PANRIGHT", 0x8031, -1},
        {L"PANLEFT", 0x8032, -1},
        {L"ZOOMIN", 0x8035, -1},
        {L"ZOOMOUT", 0x8036, -1},
        {L"PAN", 0x00D1, 247},
        {L"ZOOM", 0x00D2, 248},
        {L"ZOOMRECT", 0x00D4, 249},
        {L"FITTOWINDOW", 0x00D7, 250},
        {L"SELECT", 0x803D, 399},
        {L"PREVIOUSPAGE", 0x8033, -1},
        {L"PREVIOUS", 0x802B, 344},
        {L"FIRST", 0x808A, -1},
        {L"NEXTPAGE", 0x8034, -1},
        {L"NEXT", 0x802C, 345},
        {L"LAST", 0x8089, -1},
        {L"QUIT", 0x8057, 343},
        {L"CLOSEUIDIALOGS", 0x02E4, -1},
        {L"RELOAD", 0x803B, 400},
        {L"MARKUPS", 0x018B, -1},
        {L"HYPERLINKS", 0x010C, -1},
        {L"TILES", 0x010E, -1},
        {L"PAPER", 0x010D, -1},
        {L"TOOLBAR", 0x0151, -1},
        {L"ABORT", 0x802E, 346},
        {L"ABORTPAGE", 0x8038, -1},
        {L"VIEWNEWWINDOW", 0x012F, -1},
        {L"SUPPRESSSTARTUPPAGE", 0x8062, -1},
        {L"CLOSEFILE", 0xE102, -1},
        {L"MARKUPSELL", 0x00E3, -1},
        {L"SAVEAS", 0x019E, -1},
        {L"MISSINGFONTS", 0x040E, -1},
        {L"FILEMENU", 0x807C, -1},
        {L"EDITMENU", 0x807D, -1},
        {L"VIEWMENU", 0x807E, -1},
        {L"TOOLSMENU", 0x807F, -1},
        {L"HELPMENU", 0x8080, -1},
        {L"CONTEXTMENU", 0x00A5, -1},
        {L"CM_ROLLOVER", 0x00A6, -1},
        {L"STANDARDTOOLS", 0x0104, -1},
        {L"HPIP", 0x80A4, -1},
        {L"FULLVIEW", 0x808B, -1},
        {L"ACCEL_PANTOOL", 0x033D, -1},
        {L"CLOSEPOPUPS", 0x033E, -1},
        {L"SHOWDROPDOWN", 0x033F, -1},
    };
    for (const auto& [name, id, bitmap] : rows) {
        SCOPED_TRACE(Narrow(name, CP_UTF8));
        const auto entry = Entry(name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(IntegerOf(GetProperty(entry, L"WindowMessageID")), id);
        EXPECT_EQ(IntegerOf(GetProperty(entry, L"BitmapResourceID")), bitmap);
    }
}

TEST_F(CommandMap, EveryPictureThatItNamesCanBeLoaded)
{
    int pictures = 0;
    for (long position = 1; const auto entry = Entry(position); ++position) {
        const long id = IntegerOf(GetProperty(entry, L"BitmapResourceID")).value();
        if (id == -1) continue;
        const auto module = static_cast<HMODULE>(HandleOf(GetProperty(entry, L"ResourceInstance")));
        EXPECT_TRUE(UniqueBitmap(LoadBitmapW(module, MAKEINTRESOURCEW(id)))) << id;
        ++pictures;
    }
    EXPECT_EQ(pictures, 17);
}

TEST_F(CommandMap, HandlersRunInOrderUntilOneHandlesTheCommand)
{
    const auto passes = Make<HostHandler>(false), takes = Make<HostHandler>(true), late = Make<HostHandler>(true);
    const auto handlers = Handlers(L"MISSINGFONTS");
    for (const auto& handler : {passes, passes, takes, late}) ASSERT_EQ(handlers->AddHandler(handler), S_OK);
    EXPECT_EQ(handlers->AddHandler(map), E_NOINTERFACE);

    passes->onExecute = [&] { handlers->RemoveHandler(passes); };
    host.Run(L"MISSINGFONTS", -5);
    EXPECT_EQ(passes->arguments, (std::vector<long long>{-5, -5}));
    EXPECT_EQ(takes->arguments.size(), 1u);
    EXPECT_TRUE(late->arguments.empty());
    EXPECT_EQ(handlers->RemoveHandler(passes), E_FAIL);
}

TEST_F(CommandMap, ABuiltInCommandLeavesToTheNextHandlerWhatOnlyTheHostCanDo)
{
    const struct {
        const wchar_t* command;
        HostOptions options;
        bool reachesNext;
    } cases[] = {
        {L"SAVEAS", {.services = true, .frameHandler = true}, true},
        {L"PROPERTIES", {.services = true, .frameHandler = true}, true},
        {L"PROPERTIES", {.services = true}, false},
        {L"ABOUT", {}, true},
        {L"MRU", {.services = true}, true},
        {L"CM_ROLLOVER", {}, false},
    };
    for (const auto& [command, options, reachesNext] : cases) {
        const RecordingHost other(options);
        map = ObjectOf<IVnMivraViewerCommandMap>(GetProperty(other.Viewer(), L"_CommandMap"));
        const auto next = Make<HostHandler>(true);
        Handlers(command)->AddHandler(next);
        Entry(command)->put_Enabled(VARIANT_TRUE);
        other->ExecuteCommand(Bstr(command));
        PumpMessages();
        EXPECT_EQ(next->arguments.size(), size_t{reachesNext}) << command;
    }
}

TEST_F(CommandMap, FullViewAnswersWhyTheHostCouldNotBeAsked)
{
    Variant item;
    ASSERT_EQ(Handlers(L"FULLVIEW")->get_Item(Variant(1), item.Put()), S_OK);
    const auto builtIn = ObjectOf<IVnMivraViewerCommandHandler>(item);
    ASSERT_TRUE(builtIn);
    const auto missing = MissingClass::Install(CLSID_HostHelper);
    VARIANT_BOOL handled = VARIANT_FALSE;
    EXPECT_EQ(builtIn->Execute(host.Viewer(), Variant(0), Variant(0), &handled), REGDB_E_CLASSNOTREG);
}

TEST_F(CommandMap, AHostAddsAndReplacesCommands)
{
    const auto handler = Make<HostHandler>(true);
    const auto oldEntry = Entry(L"ABOUT");
    const auto oldHandlers = Handlers(L"ABOUT");
    ASSERT_EQ(map->AddCommand(Bstr(L"ABOUT"), NewEntry(0x7001), handler), S_OK);
    host.Run(L"ABOUT");
    SendMessageW(host.ViewWindow(), WM_COMMAND, COMMAND_ID_ABOUT, 0);
    EXPECT_EQ(handler->arguments.size(), 1u);
    EXPECT_EQ(host.Services().Count(HOST_SERVICE_ABOUT), 0u);
    EXPECT_EQ(oldEntry->put_state(1), E_FAIL);
    EXPECT_EQ(oldHandlers->AddHandler(handler), E_FAIL);

    // An id stays with the command that had it first.
    ASSERT_EQ(map->AddCommand(Bstr(L"MINE"), NewEntry(COMMAND_ID_UPDATE), handler), S_OK);
    host.Run(L"MINE");
    EXPECT_EQ(host.Services().Count(HOST_SERVICE_UPDATE), 1u);

    // A command's own entry describes its replacement.
    ASSERT_EQ(map->AddCommand(Bstr(L"HELP"), Entry(L"HELP"), handler), S_OK);
    host.Run(L"HELP");
    EXPECT_EQ(handler->arguments.size(), 2u);

    ASSERT_EQ(map->AddCommand(Bstr(L"CLIPBOARD"), NewEntry(COMMAND_ID_CLIPBOARD_CHANGED), handler), S_OK);
    SendMessageW(host.ViewWindow(), WM_DRAWCLIPBOARD, 0, 0);
    EXPECT_EQ(handler->arguments.size(), 3u);
}

TEST_F(CommandMap, ARecordDeletesTheBitmapItHasWhenItGoes)
{
    const HBITMAP replaced = CreateBitmap(4, 4, 1, 32, nullptr), kept = CreateBitmap(4, 4, 1, 32, nullptr);
    auto entry = Entry(L"ABOUT");
    // Any number may be named; only a bitmap is taken.
    EXPECT_EQ(entry->put_BitmapHandle(Variant::Handle(GetStockObject(BLACK_BRUSH))), E_INVALIDARG);
    ASSERT_EQ(entry->put_BitmapHandle(Variant::Handle(replaced)), S_OK);
    ASSERT_EQ(entry->put_BitmapHandle(Variant::Handle(kept)), S_OK);
    EXPECT_EQ(GetObjectType(replaced), static_cast<DWORD>(OBJ_BITMAP)) << "a replaced bitmap goes back to the host";
    DeleteObject(replaced);

    ASSERT_EQ(map->AddCommand(Bstr(L"ABOUT"), NewEntry(0x7001), Make<HostHandler>(true)), S_OK);
    entry.Reset();
    EXPECT_EQ(GetObjectType(kept), 0u);
}

TEST_F(CommandMap, WithoutItsRowTheNavigationPaneCountsAsHidden)
{
    ShellHost navigating({}, {{HOST_SERVICE_HAS_NAVIGATOR, true}});
    const auto commands = ObjectOf<IVnMivraViewerCommandMap>(GetProperty(navigating.Viewer(), L"_CommandMap"));
    const auto handler = Make<HostHandler>(true);
    Variant item;
    ASSERT_EQ(commands->get_Item(Variant(Bstr(L"ABOUT")), item.Put()), S_OK);
    ASSERT_EQ(commands->AddCommand(Bstr(L"ABOUT"), NewEntry(0x7001), handler), S_OK);
    // An entry of a record that has gone cannot be read, and the row it was to replace goes.
    EXPECT_EQ(commands->AddCommand(Bstr(L"NAVIGATIONPANE"), ObjectOf<IUnknown>(item), handler), E_FAIL);

    navigating.Forget();
    navigating.Run(L"NAVIGATION", kSwitchOn);
    EXPECT_EQ(navigating.Log({"OnShowUiItem NAVIGATIONPANE"}), EventLog{"OnShowUiItem NAVIGATIONPANE false 0"});
}

TEST_F(CommandMap, WhatAScriptKeepsFailsCleanly)
{
    const auto entry = Entry(L"ABOUT");
    const auto handlers = Handlers(L"ABOUT");
    Variant item;
    handlers->get_Item(Variant(1), item.Put());
    const auto builtIn = ObjectOf<IVnMivraViewerCommandHandler>(item);
    const ComPtr<IDispatch> viewer = host.Viewer();

    VARIANT_BOOL handled = VARIANT_FALSE;
    EXPECT_EQ(builtIn->Execute(nullptr, {}, {}, &handled), E_INVALIDARG);
    EXPECT_EQ(builtIn->Execute(map, {}, {}, &handled), E_INVALIDARG);
    EXPECT_EQ(builtIn->Execute(Make<HostHandler>(true), {}, {}, &handled), E_INVALIDARG);

    host.Close();
    long number = 0;
    EXPECT_EQ(builtIn->Execute(viewer, {}, {}, &handled), E_FAIL);
    EXPECT_EQ(map->get_Count(&number), E_FAIL);
    EXPECT_EQ(entry->get_state(&number), E_FAIL);
    EXPECT_EQ(handlers->get_Count(&number), E_FAIL);
    EXPECT_EQ(handled, VARIANT_FALSE);
}

} // namespace
} // namespace mivra
