/*
 * Checks the parameter strings that set up and describe the viewer: how single values are parsed,
 * which keywords take effect, and when a string applies at once or is kept for a later sheet. The
 * fixture's document has the sheets plan and other, and its named views tell which sheet and which
 * string won. A string put before a sheet change can outlive that change, so the order of the
 * calls is part of what is tested. Two tests cover the rules for opening embedded resources.
 */
#include "control/embedded_resource.h"
#include "control/parameter_values.h"
#include "support/registry.h"
#include "tests/control/plan_fixture.h"

#include <functional>

namespace mivra {
namespace {

using ParametersTest = PlanTest;

std::wstring Params(const RecordingHost& host, long type)
{
    return GetText(host.Viewer(), &IVnPageViewer2::get__Params, type);
}

TEST(ParameterValues, OnlyTextsOfTheRightFormCount)
{
    EXPECT_EQ(ParseBoolWord(L"ON"), true);
    EXPECT_EQ(ParseBoolWord(L"No"), false);
    EXPECT_EQ(ParseBoolWord(L"2"), std::nullopt);
    EXPECT_EQ(ParseLongNumber(L"0"), 0);
    EXPECT_EQ(ParseLongNumber(L" -12px"), -12);
    // Zero counts only when written as "0". Other text that yields 0, such as "00" or "red", is
    // taken as no number.
    EXPECT_EQ(ParseLongNumber(L"00"), std::nullopt);
    EXPECT_EQ(ParseLongNumber(L"red"), std::nullopt);
    // Only the low 16 bits are kept: 65536 becomes 0 and so counts as no number, 65537 becomes 1
    // and -1 becomes 65535.
    EXPECT_EQ(ParseShortNumber(L"65536"), std::nullopt);
    EXPECT_EQ(ParseShortNumber(L"65537"), 1);
    EXPECT_EQ(ParseShortNumber(L"-1"), 65535);
}

TEST(EmbeddedResources, NothingThatRunsIsOpened)
{
    // The last extension decides, in any case, and dots and spaces at the end don't hide it. A
    // stream name, a quote, a class id as extension and a path without a file name also count as
    // executable.
    for (const wchar_t* path : {L"C:\\t\\setup.EXE", L"C:\\t\\a.pdf.lnk", L"C:\\t\\a.bat. .", L"C:\\t\\a.exe:b.txt",
                                L"C:\\t\\a.txt\" \"b.txt", L"C:\\t\\a.{21EC2020}", L"C:\\t\\"})
        EXPECT_TRUE(IsExecutablePath(path)) << std::wstring(path);
    // An .exe in a folder name does not matter, and a file without an extension may be opened.
    for (const wchar_t* path : {L"C:\\my.exe\\door list.pdf", L"C:\\t\\README", L"C:\\t\\a.json"})
        EXPECT_FALSE(IsExecutablePath(path)) << std::wstring(path);
}

TEST(EmbeddedResources, TheAdministratorsWordsMustBeExact)
{
    RegistryKey key;
    ASSERT_EQ(RegistryStore::OpenSettingsKey(key), ERROR_SUCCESS);
    key.WriteString(L"Embedded Resources", L"Allow Open");
    EXPECT_TRUE(MayOpenEmbeddedResources());
    key.WriteString(L"Embedded Resources", L"allow open");
    EXPECT_FALSE(MayOpenEmbeddedResources());
    // Deleting the value keeps it from later tests and shows that a missing setting means no. The
    // checks above are EXPECTs, so this line is reached even when they fail.
    RegDeleteValueW(key.Handle(), L"Embedded Resources");
    EXPECT_FALSE(MayOpenEmbeddedResources());
}

TEST_F(ParametersTest, KeywordsAreAppliedAndBadValuesSkipped)
{
    // Bad values don't fail the call: "maybe" and "blue" are skipped and those properties keep
    // their values. 65537 is cut to 16 bits and gives 1. The two tooltip keywords set one
    // property, where the later "no" wins, and the named view wins over the rectangle.
    EXPECT_EQ(host->put__Params(0, Bstr(L"?BackColor=0&papervisible=maybe&hyperlinkcolor=blue&panincrement=65537"
                                        L"&hyperlinktooltipsvisible=yes&hyperlinktooltipvisible=no"
                                        L"&singleclickhyperlinks=off&layersoff=Left&view=0,0,9,9&namedview=Corner,2")),
              S_OK);
    EXPECT_EQ(Read(host.Viewer(), &IVnViewer::get_BackColor), 0u);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_PaperVisible), VARIANT_TRUE);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_HyperlinkColor), 0xFF9900u);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_PanIncrement), 1);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_HyperlinkTooltipsVisible), VARIANT_FALSE);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_SingleClickHyperlink), VARIANT_FALSE);
    EXPECT_EQ(GetText(host.Viewer(), &IVnPageViewer2::get__LayersOff), L"Left");
    EXPECT_EQ(ViewText(), L"Corner");
}

TEST_F(ParametersTest, EachTypeDescribesItsShare)
{
    host->put__View(Bstr(L"Corner"));
    host->put_LayersExpression(Bstr(L"-Left"));
    host->put_ToolbarVisible(VARIANT_FALSE);
    // Type 0 describes the viewer's settings along with the sheet's state, type 1 only layers and
    // view, and type 7 the view alone. The history string names the page and the view but leaves
    // out the layers.
    EXPECT_EQ(Params(host, 0), L"?markupsvisible=true&notifymissingfonts=true&page=plan&papercolor=16777216"
                               L"&papervisible=true&toolbarvisible=false&userinterfaceenabled=true"
                               L"&layersexpression=-Left&view=Corner");
    EXPECT_EQ(Params(host, 1), L"?layersexpression=-Left&view=Corner");
    EXPECT_EQ(GetText(host.Viewer(), &IVnViewer::get__HistoryParams), L"?page=plan&view=Corner");
    EXPECT_EQ(Params(host, 7), L"?view=Corner");

    ASSERT_TRUE(host.Open(R"(<zpx version="1"><sheet id="only" width="4" height="3"/></zpx>)"));
    // With a single sheet no page stands in front of the view.
    EXPECT_TRUE(Params(host, 2).starts_with(L"?view=")) << Params(host, 2);
}

TEST_F(ParametersTest, ADocumentStringWaitsForTheNextSheet)
{
    host->put__Params(2, Bstr(L"?view=Middle"));
    // The string is only kept for now; the change of sheet on the next line applies it.
    EXPECT_NE(ViewText(), L"Middle");
    host->put_Page(Variant(2));
    EXPECT_EQ(ViewText(), L"Middle");
}

TEST_F(ParametersTest, AStringKeptForASheetGoesOverTheViewThatTheSheetSaved)
{
    // Both ways lead back to the first sheet with the same layers and zoom increment, once through
    // a string kept beforehand and once through the text that names the page.
    const std::function<HRESULT()> kWaysBack[] = {
        [&] {
            EXPECT_EQ(host->put__Params(2, Bstr(L"?layersexpression=-Right&zoomincrement=11")), S_OK);
            return host->put_Page(Variant(1));
        },
        // Found by its number alone, the sheet gets the rest of the string.
        [&] { return host->put_Page(Variant(L"?page=1st&layersexpression=-Right&zoomincrement=11")); },
    };
    for (const auto& goBack : kWaysBack) {
        // The second round starts while the sheet from the first may still be loading, so it has
        // to wait.
        ASSERT_EQ(host->WaitForPageLoaded(), S_OK);
        // Leaving the sheet saves these three values. The string names no view, so Corner comes
        // back, but its -Right and 11 go over the saved -Left and 43.
        host->put__View(Bstr(L"Corner"));
        host->put_LayersExpression(Bstr(L"-Left"));
        host->put_ZoomIncrement(43);
        ASSERT_EQ(host->put_Page(Variant(2)), S_OK);
        ASSERT_EQ(goBack(), S_OK);
        EXPECT_EQ(host.PageName(), L"plan");
        EXPECT_EQ(ViewText(), L"Corner") << "the sheet's own view";
        EXPECT_EQ(GetText(host.Viewer(), &IVnMivraViewer::get_LayersExpression), L"-Right")
            << "the host's, over the sheet's";
        EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_ZoomIncrement), 11);
    }
}

TEST_F(ParametersTest, ViewerParamsWithAPageGoToThatSheet)
{
    // The leading question mark may be left out. The view is looked up on the sheet named by page,
    // not on the one being left.
    EXPECT_EQ(host->put__ViewerParams(Bstr(L"toolbarvisible=no&page=other&view=Middle")), S_OK);
    EXPECT_EQ(host.PageName(), L"other");
    EXPECT_EQ(ViewText(), L"Middle");
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_ToolbarVisible), VARIANT_FALSE);
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host->put__ViewerParams(Bstr(L"?page=nowhere")), E_FAIL);

    // Section and resource together make a resource request, so the zoom increment stays at 43.
    // With a section alone the other keywords apply as usual.
    host->put__ViewerParams(Bstr(L"?section=s&resource=r&zoomincrement=5"));
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_ZoomIncrement), 43) << "a resource request and nothing else";
    host->put__ViewerParams(Bstr(L"?section=s&zoomincrement=5"));
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_ZoomIncrement), 5);
}

TEST(KeptParameters, ApplyToTheFirstSheetWhateverPageTheyName)
{
    for (const wchar_t* page : {L"other", L"nowhere"}) {
        // The control is not active yet, so the string is kept, and can be read back, until
        // activation loads the source.
        RecordingHost host({.activate = false, .frameHandler = true});
        const std::wstring params = std::wstring(L"?page=") + page + L"&view=Middle&zoomincrement=7&layersoff=Left";
        host->put__ViewerParams(Bstr(params));
        EXPECT_EQ(GetText(host.Viewer(), &IVnViewer::get__DocumentParams), params);
        host->put_SourcePath(Bstr(host.WriteFile(kPlan)));
        ASSERT_EQ(host.Activate(), S_OK);
        ASSERT_TRUE(host.WaitUntilLoaded());

        EXPECT_EQ(host.PageName(), L"plan");
        // Exactly one sheet is announced, so the control goes straight to plan without passing
        // through the page named in the string.
        EXPECT_EQ(host.Log({"OnInitLoadItem SHEET"}), EventLog{"OnInitLoadItem SHEET empty page:plan"});
        EXPECT_NE(GetText(host.Viewer(), &IVnPageViewer2::get__View), L"Middle") << "a view of the other sheet";
        EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_ZoomIncrement), 7);
        EXPECT_EQ(GetText(host.Viewer(), &IVnPageViewer2::get__LayersOff), L"Left")
            << "switched before the sheet loaded";
    }
}

} // namespace
} // namespace mivra
