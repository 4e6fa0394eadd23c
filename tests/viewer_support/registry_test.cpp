/*
 * Tests the registry wrapper and the key layout against the real current user hive. Keys are
 * opened through RegistryStore under a test product, values are written and read back, and
 * TearDown deletes the branch so that each test begins without it.
 */
#include "support/registry.h"

#include "tests/support/test_environment.h"

namespace mivra {
namespace {

class Registry : public testing::Test {
protected:
    static constexpr wchar_t kProduct[] = L"Vantreel Registry Test";
    // The path has no maker's name in its last part because ProductKeyName strips it from
    // kProduct, leaving Registry Test. A change to kProduct needs the same change here.
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vantreel\\Registry Test"); }
};

TEST_F(Registry, TheMakersNameIsDroppedOnlyFromTheStart)
{
    // The match is case-sensitive and applies at the start only, and an empty product falls back
    // to a common key.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"Vantreel ZPX Viewer", L"ZPX Viewer"},
                                                               {L"vantreel Viewer", L"vantreel Viewer"},
                                                               {L"My Vantreel Viewer", L"My Vantreel Viewer"},
                                                               {L"", L"ZPX Common"}};
    for (const auto& [product, key] : cases) EXPECT_EQ(RegistryStore::ProductKeyName(product), key);
}

TEST_F(Registry, ValuesKeepTheirTypeOnEverySystem)
{
    for (const DWORD platform : {VER_PLATFORM_WIN32_NT, VER_PLATFORM_WIN32_WINDOWS}) {
        // Replaces the reported system version for one pass, so both the NT and the Windows 9x
        // paths run on the same machine. The second pass overwrites the values of the first.
        const ScopedValue system(CurrentSystemVersion(), {platform, 4});
        RegistryKey key;
        ASSERT_EQ(RegistryStore::OpenPrintingKey(key, kProduct), ERROR_SUCCESS);
        EXPECT_TRUE(key.WriteDword(L"number", 7));
        EXPECT_TRUE(key.WriteString(L"text", L"Café \u4E2D"));
        // Stored as an expandable string so that QueryString below has a value of the wrong type
        // to refuse.
        key.SetString(L"expanded", L"%TEMP%", REG_EXPAND_SZ);

        DWORD number = 0;
        std::wstring text;
        EXPECT_TRUE(key.ReadDword(L"number", number));
        EXPECT_TRUE(key.ReadString(L"text", text));
        // The failing queries must leave their output alone: number is still 7 and text is still
        // the string read above.
        EXPECT_EQ(key.QueryDword(L"text", number), ERROR_INVALID_DATA);
        EXPECT_EQ(key.QueryDword(L"missing", number), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(key.QueryString(L"expanded", text), ERROR_INVALID_DATA);
        EXPECT_EQ(number, 7u);
        // The narrow road shows in what the code page lacks.
        EXPECT_EQ(text, IsWin9x() ? L"Café ?" : L"Café \u4E2D");
    }
    RegistryKey written;
    // Opens the full path without RegistryStore, which fixes where the printing settings are kept.
    EXPECT_EQ(written.Open(HKEY_CURRENT_USER, L"Software\\Vantreel\\Registry Test\\Preferences\\Printing", KEY_READ),
              0);
}

TEST_F(Registry, TheNavigatorsKeyIsCreatedOnlyForWriting)
{
    RegistryKey key;
    // Without the create flag a missing key is an error and key stays closed, so the write after
    // it fails. The last open succeeds just because the one before it created the key.
    EXPECT_EQ(RegistryStore::OpenNavigatorSizeKey(key, kProduct, false), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.WriteDword(L"left", 1));
    EXPECT_EQ(RegistryStore::OpenNavigatorSizeKey(key, kProduct, true), ERROR_SUCCESS);
    EXPECT_EQ(RegistryStore::OpenNavigatorSizeKey(key, kProduct, false), ERROR_SUCCESS);
}

} // namespace
} // namespace mivra
