#include "idl/control.h"
#include "idl/model.h"
#include "support/registry.h"
#include "tests/support/faults.h"
#include "tests/support/test_environment.h"

#include "framework/dispatch.h"
#include "framework/module.h"
#include "framework/text.h"

#include <regex>

namespace mivra {
namespace {

using namespace std::string_literals;

/// A page whose code faults as soon as it is asked anything.
class FaultyPage : public ComObject<PlainDispatch> {
public:
    explicit FaultyPage(void (*fault)()) : fault_(fault) {}

private:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IVnPage) fault_();
        return ComObject::FindInterface(iid);
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_FAIL;
    }

    void (*fault_)();
};

/// Collects what the library tells a debugger, which reaches the process as a first-chance exception.
class DebuggerOutput : Immovable {
public:
    DebuggerOutput() { Text().clear(); }
    ~DebuggerOutput() { RemoveVectoredExceptionHandler(handler_); }

    static std::wstring& Text()
    {
        static std::wstring text;
        return text;
    }

private:
    static LONG CALLBACK Record(EXCEPTION_POINTERS* pointers)
    {
        const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
        if (record.NumberParameters >= 2 && record.ExceptionCode == DBG_PRINTEXCEPTION_C)
            Text() += Widen(reinterpret_cast<const char*>(record.ExceptionInformation[1]), CP_ACP);
        if (record.NumberParameters >= 2 && record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C)
            Text() += reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
        return EXCEPTION_CONTINUE_SEARCH;
    }

    void* handler_ = AddVectoredExceptionHandler(1, Record);
};

class CrashDump : public testing::Test {
protected:
    static constexpr wchar_t kDebugKey[] = L"Software\\Vantreel\\ZPX Common\\Debug";
    static constexpr wchar_t kEnable[] = L"Enable Minidump";

    void SetUp() override
    {
        ASSERT_TRUE(viewer_) << "the control is not registered";
        ASSERT_EQ(settings_.Create(HKEY_CURRENT_USER, kDebugKey, KEY_WRITE), ERROR_SUCCESS);
        settings_.WriteString(L"Log Path", folder_.Path());
    }
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, kDebugKey); }

    /// Answers the names of the dumps so far.
    std::vector<std::wstring> Crash(void (*fault)() = FaultInAnotherLibrary)
    {
        const ExpectedFaults expected;
        EXPECT_EQ(viewer_->_LoadPage(Make<FaultyPage>(fault), VARIANT_FALSE), E_FAIL);
        VARIANT_BOOL loaded = VARIANT_TRUE;
        EXPECT_EQ(viewer_->get_DocumentLoaded(&loaded), S_OK) << "the viewer goes on";
        return folder_.FileNames();
    }

    TemporaryFolder folder_;
    RegistryKey settings_;
    ComPtr<IVnMivraViewer2> viewer_ = CreateInstance<IVnMivraViewer2>(CLSID_CVnPageViewer);
};

TEST_F(CrashDump, IsNotWrittenUnlessTheSettingIsTheNumberOne)
{
    EXPECT_TRUE(Crash().empty());
    settings_.WriteDword(kEnable, 2);
    EXPECT_TRUE(Crash().empty());
    settings_.WriteString(kEnable, L"1");
    EXPECT_TRUE(Crash().empty());
    EXPECT_TRUE(Crash(FaultInASystemLibrary).empty());
}

TEST_F(CrashDump, IsWrittenWhenAllowed)
{
    if (IsEmulated()) GTEST_SKIP() << "MiniDumpWriteDump fails under the emulator.";
    settings_.WriteDword(kEnable, 1);
    const std::vector<std::wstring> dumps = Crash();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(dumps[0], std::wregex(LR"(ZPXViewer\.6\.0\.0\.200_\d{4}(_\d\d){5}_\d{4}__[0-9a-f]+\.dmp)")))
        << dumps[0];
    EXPECT_TRUE(ReadWholeFile(folder_.Path() + dumps[0]).starts_with("MDMP"));
    EXPECT_EQ(Crash(FaultInASystemLibrary).size(), 2u);

    const TemporaryFolder preferred;
    settings_.WriteString(L"Minidump Path", preferred.Path());
    EXPECT_EQ(Crash().size(), 2u);
    EXPECT_EQ(preferred.FileNames().size(), 1u);
}

TEST_F(CrashDump, LeavesTheHostsOwnFaultsToTheHost)
{
    static bool reachedHost;
    reachedHost = false;
    Crash();
    const ExpectedFaults expected;
    const auto previous = SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) WINAPI -> LONG {
        reachedHost = true;
        return EXCEPTION_CONTINUE_EXECUTION;
    });
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    SetUnhandledExceptionFilter(previous);
    EXPECT_TRUE(reachedHost);
}

TEST_F(CrashDump, RunsNoLibraryThatItLooksFor)
{
    if (IsEmulated()) GTEST_SKIP() << "MiniDumpWriteDump fails under the emulator.";
    // Copies of a library that marks when its code runs, where a search by bare name finds them first.
    const TemporaryFolder planted;
    const wchar_t* const names[] = {L"ZpxComposer.dll", L"DBGHELP.DLL"};
    for (const wchar_t* name : names) {
        ASSERT_TRUE(CopyFileW((GetModuleDirectory(nullptr) + L"FaultyLibrary.dll").c_str(),
                              (planted.Path() + name).c_str(), FALSE));
        SetEnvironmentVariableW((L"Ran "s + name).c_str(), nullptr);
    }
    wchar_t previous[MAX_PATH];
    ASSERT_TRUE(GetCurrentDirectoryW(MAX_PATH, previous));
    ASSERT_TRUE(SetDllDirectoryW(planted.Path().c_str()));
    ASSERT_TRUE(SetCurrentDirectoryW(planted.Path().c_str()));
    settings_.WriteDword(kEnable, 1);
    const DebuggerOutput output;
    const std::vector<std::wstring> dumps = Crash();
    SetCurrentDirectoryW(previous);
    SetDllDirectoryW(nullptr);

    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_NE(output.Text().find(L"Loading... "s + system + L"\\DBGHELP.DLL"), std::wstring::npos)
        << Narrow(output.Text(), CP_UTF8);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumps[0].starts_with(L"ZPXComposer.2.0.0.200_")) << dumps[0];
    for (const wchar_t* name : names)
        EXPECT_EQ(GetEnvironmentVariableW((L"Ran "s + name).c_str(), nullptr, 0), 0u) << Narrow(name, CP_UTF8);
}

TEST_F(CrashDump, AnUnusableSettingStillEndsOnlyTheCall)
{
    settings_.WriteDword(kEnable, 1);
    settings_.WriteString(L"Minidump Path", std::wstring(4090, L'x'));
    EXPECT_TRUE(Crash().empty());
    settings_.WriteString(L"Minidump Path", L"");
    settings_.WriteString(L"DbgHelp Path", folder_.Path());
    EXPECT_TRUE(Crash().empty());
}

} // namespace
} // namespace mivra
