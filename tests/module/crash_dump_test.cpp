#include "idl/control.h"
#include "idl/model.h"
#include "support/registry.h"
#include "tests/support/test_environment.h"

#include "framework/dispatch.h"

#include <regex>

namespace mivra {
namespace {

/// A page whose code faults in another library as soon as it is asked anything.
class FaultyPage : public ComObject<PlainDispatch> {
    void* FindInterface(REFIID iid) override
    {
        static const UniqueLibrary library(LoadLibraryW(L"FaultyLibrary.dll"));
        if (iid == IID_IVnPage) FindExport<void(int*)>(library.get(), "WriteThrough")(nullptr);
        return ComObject::FindInterface(iid);
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_FAIL;
    }
};

class CrashDump : public testing::Test {
protected:
    static constexpr wchar_t kDebugKey[] = L"Software\\Vantreel\\ZPX Common\\Debug";
    static constexpr wchar_t kEnable[] = L"Enable Minidump";

    void SetUp() override
    {
        ASSERT_EQ(settings_.Create(HKEY_CURRENT_USER, kDebugKey, KEY_WRITE), ERROR_SUCCESS);
        settings_.WriteString(L"Log Path", folder_.Path());
    }
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, kDebugKey); }

    /// Answers the names of the dumps so far.
    std::vector<std::wstring> Crash()
    {
        const ExpectedFaults expected;
        EXPECT_EQ(viewer_->_LoadPage(Make<FaultyPage>(), VARIANT_FALSE), E_FAIL);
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

    const TemporaryFolder preferred;
    settings_.WriteString(L"Minidump Path", preferred.Path());
    EXPECT_EQ(Crash().size(), 1u);
    EXPECT_EQ(preferred.FileNames().size(), 1u);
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
