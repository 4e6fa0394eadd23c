#include "print/print_settings.h"

#include "print/shell_folder.h"
#include "support/registry.h"
#include "tests/support/test_environment.h"

#include <shlwapi.h>

namespace mivra {
namespace {

constexpr wchar_t kProduct[] = L"Vantreel Print Settings Test";

class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegistryStore::OpenPrintingKey(key, kProduct), ERROR_SUCCESS);
        saved.PrepareForDialog();
        saved.printWhat = PrintWhat::View;
        saved.printHow = PrintHow::Clip;
        saved.fitToPaper = false;
        saved.zoomFactor = 35;
        saved.printBW = saved.useZPXPaperSize = saved.useHPIP = saved.showPreview = true;
        saved.HPIPMediaID = 4;
        saved.HPIPDevice = L"Plotter";
        ASSERT_TRUE(SavePrintSettings(saved, kProduct));
    }
    void TearDown() override { SHDeleteKeyW(key.Handle(), L""); }

    RegistryKey key;
    CPrintSettings saved, read;
};

TEST_F(Settings, ComeBackFromTheRegistryUntilADialogHasChangedThem)
{
    ASSERT_TRUE(LoadPrintSettings(read, kProduct));
    EXPECT_TRUE(read == saved);
    EXPECT_TRUE(read.showPreview);
    EXPECT_FALSE(SavePrintSettings(read, kProduct));

    read.PrepareForDialog();
    EXPECT_EQ(read.scale, 35);
    key.WriteDword(L"zoomFactor", 70);
    LoadPrintSettings(read, kProduct);
    EXPECT_EQ(read.zoomFactor, 35);
}

TEST_F(Settings, StopAtTheFirstValueOfTheWrongTypeAndAreThenNotTrusted)
{
    key.WriteString(L"zoomFactor", L"35");
    EXPECT_FALSE(read.Load(key));
    EXPECT_FALSE(read.fitToPaper);
    EXPECT_FALSE(read.printBW);
    read.PrepareForDialog();
    EXPECT_TRUE(read.fitToPaper);
}

TEST_F(Settings, NeedTheMediumButNotTheDeviceForInstantPrinting)
{
    RegDeleteValueW(key.Handle(), L"HPIPDevice");
    EXPECT_TRUE(read.Load(key));
    EXPECT_EQ(read.HPIPDevice, std::nullopt);

    RegDeleteValueW(key.Handle(), L"HPIPMediaID");
    EXPECT_FALSE(CPrintSettings().Load(key));
}

TEST_F(Settings, KeepNumbersThatTheDialogDoesNotOffer)
{
    key.WriteDword(L"printWhat", 2);
    key.WriteDword(L"printHow", 7);
    ASSERT_TRUE(read.Load(key));
    EXPECT_EQ(static_cast<int>(read.printWhat), 2);
    EXPECT_EQ(static_cast<int>(read.printHow), 7);

    read.PrepareForDialog();
    key.WriteDword(L"printHow", 0);
    ASSERT_TRUE(read.Save(key));
    DWORD value = 0;
    EXPECT_TRUE(key.ReadDword(L"printHow", value));
    EXPECT_EQ(value, 7u);
}

TEST(LogFolder, IsNamedAfterTheVersionAndMadeOnLocalDrivesOnly)
{
    EXPECT_EQ(HpipLogFolder(L"C:\\Data", L"Viewer", L"7.12.3"), L"C:\\Data\\Vantreel\\Viewer\\7.12\\logs");
    EXPECT_EQ(HpipLogFolder(L"C:\\Data", L"Viewer", L""), L"C:\\Data\\Vantreel\\Viewer\\6.0\\logs");
    EXPECT_FALSE(CreateLocalFolder(HpipLogFolder(L"\\\\server\\home", L"Viewer", L"6.0")));
    EXPECT_FALSE(CreateLocalFolder(HpipLogFolder(L"", L"Viewer", L"6.0")));

    const TemporaryFolder folder;
    ASSERT_TRUE(CreateLocalFolder(folder.Path() + L"a\\b"));
    EXPECT_TRUE(RemoveDirectoryW((folder.Path() + L"a\\b").c_str()));
    EXPECT_TRUE(RemoveDirectoryW((folder.Path() + L"a").c_str()));
}

} // namespace
} // namespace mivra
