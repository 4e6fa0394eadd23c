/*
 * Checks how a control loads, stores and announces its preferences in the registry key that the
 * host's product name selects. The fixture deletes that key before and after each test and leaves
 * the control inactive, so a test can plant values before Activate reads them. Key and Stored look
 * at the registry directly, past the control.
 */
#include <shlwapi.h>

#include "support/registry.h"
#include "tests/control/plan_fixture.h"

namespace mivra {
namespace {

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Forget spells the same name as a path, with the first word as one level and the rest as
        // the next, so the two must change together.
        host.Services().productName = L"Vantreel Preferences Test";
        Forget();
    }
    void TearDown() override { Forget(); }

    static void Forget() { SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Vantreel\\Preferences Test"); }

    RegistryKey Key()
    {
        RegistryKey key;
        RegistryStore::OpenUserInterfaceKey(key, host.Services().productName);
        return key;
    }

    DWORD Stored(const wchar_t* name)
    {
        // No test expects 0xBAD, so a value that could not be read does not pass for a stored 0.
        DWORD value = 0xBAD;
        Key().ReadDword(name, value);
        return value;
    }

    RecordingHost host{{.activate = false, .services = true, .frameHandler = true}};
};

TEST_F(PreferencesTest, StoredValuesAreLoadedAndOthersDefault)
{
    Key().WriteDword(L"Paper Color", 0x123456);
    // A nonzero number other than 1 still counts as true, so 7 is announced as -1. The string
    // stored for the hyperlink colour has the wrong type and gives way to the default 16750848.
    Key().WriteDword(L"Enable Object Dynamic Highlight", 7);
    Key().WriteDword(L"Show Hyperlink Tooltips", 0);
    Key().WriteString(L"Hyperlink Color", L"255");
    ASSERT_EQ(host.Activate(), S_OK);

    EXPECT_EQ(host->_PutPreferences(), S_OK);
    PumpMessages();
    const std::string item = "OnUpdateUiItem PREFERENCES ";
    EXPECT_EQ(host.Log({"OnUpdateUiItem PREFERENCES"}),
              (EventLog{item + "true SINGLECLICKHYPERLINK", item + "false HYPERLINKTOOLTIPSVISIBLE",
                        item + "true SHOWMARKUPSTATUSHIGHLIGHTS", item + "-1 ENABLEDYNAMICHIGHLIGHT",
                        item + "16750848 HYPERLINKCOLOR", item + "255 OBJECTHIGHLIGHTCOLOR",
                        item + "16711680 OBJECTSELECTEDCOLOR", item + "7895160 BACKGROUNDCOLOR",
                        item + "1193046 PAPERCOLOR"}));
    EXPECT_EQ(host.Last("OnUpdateUiItem PREFERENCES")->arguments[1].vt, VT_UI4);
}

TEST_F(PreferencesTest, DefaultsComeBackOnceTheHostHasClearedTheValues)
{
    ASSERT_EQ(host.Activate(), S_OK);
    host->put_BackColor(RGB(0, 0, 255));
    host->put_ObjectHighlightingEnabled(1);
    host->_PutPreferences();
    EXPECT_EQ(Stored(L"Background Color"), RGB(0, 0, 255));
    EXPECT_EQ(Stored(L"Enable Object Dynamic Highlight"), 0u) << "only VARIANT_TRUE is true";
    EXPECT_EQ(host.ViewPixel(5, 5), RGB(0, 0, 255));

    // The key vanishes while the restore is under way; finding 0x787878 in it afterwards shows
    // that the defaults were also written back.
    host.Services().onCall = [](const std::string& call) {
        if (call == "RequestService 25") Forget();
    };
    EXPECT_EQ(host->_RestoreDefaultPreferences(), S_OK);
    EXPECT_EQ(Stored(L"Background Color"), 0x787878u);
    EXPECT_EQ(host.ViewPixel(5, 5), 0x787878u);
}

TEST_F(PreferencesTest, AClosedControlStillUsesTheHostsKey)
{
    ASSERT_EQ(host.Activate(), S_OK);
    host->put_BackColor(RGB(0, 0, 255));
    ASSERT_EQ(QueryInterfaceOrNull<IOleInPlaceObject>(host.Viewer())->InPlaceDeactivate(), S_OK);
    ASSERT_FALSE(IsWindow(host.ControlWindow()));

    EXPECT_EQ(host->_PutPreferences(), S_OK);
    EXPECT_EQ(Stored(L"Background Color"), RGB(0, 0, 255));
    // The registry now differs from the blue that the control holds, so green can come only from a
    // fresh read.
    Key().WriteDword(L"Background Color", RGB(0, 255, 0));
    EXPECT_EQ(host->_GetPreferences(), S_OK);
    OLE_COLOR color = 0;
    host->get_BackColor(&color);
    EXPECT_EQ(color, RGB(0, 255, 0));
}

} // namespace
} // namespace mivra
