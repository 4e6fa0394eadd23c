#include "framework/com_server.h"
#include "framework/dispatch.h"
#include "framework/text.h"
#include "idl/registrar.h"
#include "support/registry.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

constexpr wchar_t kViewerKey[] = L"CLSID\\{715941D4-1AC2-4545-8185-BC40E053B551}";
constexpr wchar_t kPanToolKey[] = L"CLSID\\{A83D0CE1-FF83-4F5F-BBC4-EDC7B7505C23}";
constexpr wchar_t kNoKey[] = L"(no key)";

std::wstring Registered(const std::wstring& path, const wchar_t* value = L"")
{
    RegistryKey key;
    if (key.Open(HKEY_CLASSES_ROOT, path, KEY_READ)) return kNoKey;
    std::wstring text = L"(no value)";
    key.ReadString(value, text);
    return text;
}

DWORD RunProgram(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        const DWORD error = GetLastError();
        ADD_FAILURE() << "cannot start " << Narrow(commandLine, CP_UTF8) << ": error " << error;
        return ~DWORD{0};
    }
    const UniqueHandle process(started.hProcess), thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.get(), &status);
    return status;
}

DWORD Regsvr32(const std::wstring& options = {})
{
    return RunProgram(L"regsvr32 /s " + options + L" \"" + ViewerPath(L"MivraViewer.dll") + L'"');
}

std::vector<std::wstring> AllClassIds()
{
    Variant ids, descriptions;
    ids.vt = descriptions.vt = VT_ARRAY | VT_BSTR;
    const auto registrar = CreateInstance<IComponentRegistrar>(L"CCompReg.CCompReg");
    if (!registrar || FAILED(registrar->GetComponents(&ids.parray, &descriptions.parray))) return {};
    return TextsOf(ids);
}

/// Passes on every request for an interface to the object that it aggregates.
class Aggregator : public ComObject<IUnknown> {
public:
    ComPtr<IUnknown> inner;

private:
    void* FindInterface(REFIID iid) override
    {
        ComPtr<IUnknown> found;
        inner->QueryInterface(iid, found.PutVoid());
        return found;
    }
};

TEST(Registration, WritesTheEntriesOfControlsAndOfPlainObjects)
{
    const std::wstring viewer = kViewerKey, panTool = kPanToolKey, library = ViewerPath(L"MivraViewer.dll");
    RegistryKey stale;
    ASSERT_EQ(stale.Create(HKEY_CLASSES_ROOT, viewer + L"\\Stale", KEY_WRITE), ERROR_SUCCESS);
    stale.Close();
    ASSERT_EQ(Regsvr32(), 0u);

    const struct {
        std::wstring key;
        std::wstring text;
        const wchar_t* value = L"";
    } expected[] = {
        {L"MivraViewer.VnPageViewer\\CurVer", L"MivraViewer.VnPageViewer.1"},
        {L"MivraViewer.VnPageViewer.1\\CLSID", L"{715941D4-1AC2-4545-8185-BC40E053B551}"},
        {viewer, L"Vantreel Mivra Viewer Control"},
        {viewer, L"", L"AppID"},
        {viewer + L"\\InprocServer32", library},
        {viewer + L"\\InprocServer32", L"apartment", L"ThreadingModel"},
        {viewer + L"\\Control", L"(no value)"},
        {viewer + L"\\ToolboxBitmap32", library + L", 1"},
        {viewer + L"\\MiscStatus\\1", L"131473"},
        {viewer + L"\\TypeLib", L"{95633C07-3C7B-4F83-9FC7-9BFE25F9CD4E}"},
        {viewer + L"\\Version", L"1.0"},
        {viewer + L"\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}", L"(no value)"},
        {viewer + L"\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}", L"(no value)"},
        {viewer + L"\\Stale", kNoKey},
        {panTool + L"\\Programmable", L"(no value)"},
        {panTool + L"\\Control", kNoKey},
        {panTool + L"\\Implemented Categories", kNoKey},
        {L"CLSID\\{1A2D5E5D-B87E-423B-8729-532869B8BC4B}\\InprocServer32", L"", L"ThreadingModel"},
    };
    for (const auto& entry : expected) EXPECT_EQ(Registered(entry.key, entry.value), entry.text) << entry.key;
}

TEST(Registration, TheToolboxBitmapIsInTheLibrary)
{
    const UniqueLibrary library(
        LoadLibraryExW(ViewerPath(L"MivraViewer.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(library);
    EXPECT_TRUE(UniqueBitmap(LoadBitmapW(library.get(), MAKEINTRESOURCEW(1))));
}

TEST(Registration, UnregisteringRemovesEveryClassAndTheTypeLibrary)
{
    const std::vector<std::wstring> classIds = AllClassIds();
    ASSERT_FALSE(classIds.empty());
    // Another program's key below one of ours.
    const std::wstring foreign = L"MivraViewer.ZoomTool\\Shell";
    RegistryKey added;
    ASSERT_EQ(added.Create(HKEY_CLASSES_ROOT, foreign, KEY_WRITE), ERROR_SUCCESS);
    added.Close();

    EXPECT_EQ(Regsvr32(L"/u"), 0u);
    for (const std::wstring& id : classIds) EXPECT_EQ(Registered(L"CLSID\\" + id), kNoKey) << id;
    for (const wchar_t* key : {L"MivraViewer.PanTool", L"MivraViewer.PanTool.1", L"MivraViewer.ZoomTool\\CLSID",
                               L"MivraViewer.ZoomTool\\CurVer", L"MivraViewer.ZoomTool.1",
                               L"TypeLib\\{95633C07-3C7B-4F83-9FC7-9BFE25F9CD4E}\\1.0"})
        EXPECT_EQ(Registered(key), kNoKey) << Narrow(key, CP_UTF8);
    EXPECT_EQ(Registered(foreign), L"(no value)");
    EXPECT_EQ(Regsvr32(L"/u"), 0u) << "with nothing left to remove";
    EXPECT_EQ(Registered(foreign), L"(no value)");
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, L"MivraViewer.ZoomTool"), ERROR_SUCCESS);
    ASSERT_EQ(Regsvr32(), 0u);
}

TEST(Registration, AScriptUsesTheViewState)
{
    const TemporaryFolder folder;
    const std::wstring script = folder.Write(L"state.js", R"(
        var state = new ActiveXObject("MivraViewer.VnPageViewerState");
        state.setState(0x33);
        state.clearState(0x11);
        WScript.Quit(state.isInState(0x30) + state.getState());)");
    EXPECT_EQ(RunProgram(L"cscript //nologo \"" + script + L'"'), 0x20u + 0x22u);
}

TEST(Registration, AScriptIndexesAListWithItsLoopVariable)
{
    // The script language hands a variable to a member by reference.
    const TemporaryFolder folder;
    const std::wstring script = folder.Write(L"loop.vbs", R"(
        Set menu = CreateObject("MivraViewer.VnMivraContextMenu")
        menu.InsertNewItem -1, "first", "", "", "", "", "", ""
        menu.InsertNewItem -1, "second", "", "", "", "", "", ""
        For i = 0 To menu.Count - 1
            ids = ids & menu.Item(i).id & " "
        Next
        If ids = "first second " Then WScript.Quit 42)");
    EXPECT_EQ(RunProgram(L"cscript //nologo \"" + script + L'"'), 42u);
}

TEST(Registration, AllFortyClassesAreCreatedAloneAndAggregated)
{
    const std::vector<std::wstring> classIds = AllClassIds();
    EXPECT_EQ(classIds.size(), 40u);
    for (const std::wstring& text : classIds) {
        SCOPED_TRACE(Narrow(Registered(L"CLSID\\" + text), CP_UTF8));
        CLSID classId;
        ASSERT_EQ(CLSIDFromString(text.c_str(), &classId), S_OK);
        EXPECT_TRUE(CreateInstance<IUnknown>(Registered(L"CLSID\\" + text + L"\\ProgID").c_str()));

        const auto outer = Make<Aggregator>();
        ASSERT_EQ(CoCreateInstance(classId, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, outer->inner.PutVoid()), S_OK);
        if (const auto dispatch = outer.As<IDispatch>()) {
            EXPECT_TRUE(IsSameObject(dispatch, outer));
        }
        ComPtr<IDispatch> refused;
        EXPECT_EQ(CoCreateInstance(classId, outer, CLSCTX_INPROC_SERVER, IID_IDispatch, refused.PutVoid()),
                  CLASS_E_NOAGGREGATION);
    }
    const HMODULE library = GetModuleHandleW(L"MivraViewer.dll");
    EXPECT_EQ(FindExport<decltype(DllCanUnloadNow)>(library, "DllCanUnloadNow")(), S_OK);
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(FindExport<decltype(DllGetClassObject)>(library, "DllGetClassObject")(GUID_NULL, IID_IClassFactory,
                                                                                    factory.PutVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
}

} // namespace
} // namespace mivra
