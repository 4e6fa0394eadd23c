#include "idl/shell.h"
#include "resources/ids/commands.h"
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
    for (const Variant& index : {Variant(0), Variant(count + 1), Variant(1.0), Variant(L"pan"), Variant()}) {
        Variant item;
        EXPECT_EQ(map->get_Item(index, item.Put()), E_FAIL);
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
