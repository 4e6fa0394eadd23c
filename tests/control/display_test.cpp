/*
 * Sets display properties on a hosted viewer and judges them by what reads back, by single pixels
 * of the drawn sheet and by the events that the host recorded. The tests on the PlanTest fixture
 * start from a plan that is already shown. The last test makes a host without a document instead,
 * and pins down what the same kind of call answers when there is no sheet.
 */
#include "tests/control/plan_fixture.h"

namespace mivra {
namespace {

using DisplayTest = PlanTest;

TEST_F(DisplayTest, PlainPropertiesKeepWhatTheirFieldsHold)
{
    host->put_LinksEnabled(1);
    host->put_NotifyMissingFonts(5);
    host->put_PanIncrement(70000);
    host->put_ZoomIncrement(-5);
    // VARIANT_TRUE is -1, so the 1 put above is neither of the two proper values. It reads back as
    // VARIANT_FALSE.
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_LinksEnabled), VARIANT_FALSE);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_NotifyMissingFonts), 5);
    // 70000 does not fit in 16 bits, and 70000 - 65536 = 4464 is left of it. The -5 below keeps
    // its sign.
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_PanIncrement), 4464);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_ZoomIncrement), -5);
}

TEST_F(DisplayTest, PaperAndBackgroundFollowTheirProperties)
{
    constexpr COLORREF kBlue = RGB(0, 0, 255), kTeal = RGB(0, 128, 128);
    host->SetView(-100, -100, 500, 400);
    // The first point lies on the 400 by 300 sheet and shows paper, the second lies outside it and
    // shows the background.
    const auto colors = [&] { return std::pair(ColorAt(380, 280), ColorAt(-50, -50)); };

    host->put_BackColor(kBlue);
    host->put_BackColor(kBlue);
    // A COLORREF keeps blue in its third byte, so kBlue is 255 * 65536 = 16711680. Putting the
    // same colour twice counts once.
    EXPECT_EQ(host.Services().Count("BackColor 16711680"), 1u);
    EXPECT_EQ(colors(), std::pair(kPlanPaper, kBlue));
    host->put_PaperColor(kTeal);
    EXPECT_EQ(colors(), std::pair(kTeal, kBlue));
    host->put_PaperVisible(VARIANT_FALSE);
    // With the paper hidden, the area around the sheet takes the paper's colour too, and BackColor
    // no longer shows.
    EXPECT_EQ(colors(), std::pair(kTeal, kTeal));
    // The value lies just beyond the 24 bits of an RGB colour. It brings back the plan's own
    // paper, here on both points because the paper is still hidden.
    host->put_PaperColor(0x1000000);
    EXPECT_EQ(colors(), std::pair(kPlanPaper, kPlanPaper));
    EXPECT_EQ(Settled({"* COMMAND * PAPER"}), EventLog{"OnUpdateUiItem COMMAND 4 PAPER"});
}

TEST_F(DisplayTest, HighlightedLinksStandOutOnEverySheetUntilSwitchedOff)
{
    const auto show = [&](int page) {
        host->put_Page(Variant(page));
        return host.WaitUntilLoaded();
    };
    host->put_HyperlinkColor(RGB(0, 0, 255));
    host->put_HighlightLinks(VARIANT_TRUE);
    host->put_HighlightLinks(VARIANT_TRUE);
    // Switching on what is already on raises nothing more, so the two puts leave one event.
    EXPECT_EQ(Settled({"* COMMAND * HYPERLINKS"}), EventLog{"OnUpdateUiItem COMMAND 3 HYPERLINKS"});
    EXPECT_EQ(ColorAt(285, 215), RGB(0, 0, 255));
    EXPECT_NE(ColorAt(100, 150), kPlanRed);

    ASSERT_TRUE(show(2));
    EXPECT_NE(ColorAt(100, 150), RGB(0, 255, 0));
    host->put_HighlightLinks(VARIANT_FALSE);
    // The sheet on display gets its own colour back without being loaded again.
    EXPECT_EQ(ColorAt(100, 150), RGB(0, 255, 0));
    // Sheet 1 was last shown with highlights, so coming back to it proves that they went from
    // there as well.
    ASSERT_TRUE(show(1));
    EXPECT_EQ(ColorAt(100, 150), kPlanRed);
    EXPECT_EQ(ColorAt(285, 215), RGB(0, 0, 0));
}

TEST_F(DisplayTest, SceneColoursChangeUntilRestored)
{
    const auto repainted = [&] {
        // Puts a paper colour before the pixel is read. The value stands for the plan's own paper,
        // so a difference in the pixel comes from the scene.
        host->put_PaperColor(0x1000000);
        return ColorAt(100, 150);
    };
    EXPECT_EQ(host->SwapColors(kPlanRed, RGB(1, 2, 3)), S_OK);
    EXPECT_EQ(repainted(), RGB(1, 2, 3));
    // A first argument with bits above the 24 of an RGB colour is refused.
    EXPECT_TRUE(FAILED(host->SwapColors(0x7F000000, 0)));
    // Undoes the swap first, so that black and white starts from the plan's red.
    host->RestoreColors();
    EXPECT_EQ(host->SetBlackAndWhite(), S_OK);
    EXPECT_EQ(repainted(), RGB(0, 0, 0));
    host->RestoreColors();
    EXPECT_EQ(repainted(), kPlanRed);
}

TEST_F(DisplayTest, MarkupsCanBeHidden)
{
    EXPECT_EQ(ColorAt(235, 215), RGB(255, 0, 255));
    host->put_MarkupsVisible(VARIANT_FALSE);
    // What the markup covered is bare paper.
    EXPECT_EQ(ColorAt(235, 215), kPlanPaper);
    EXPECT_EQ(Settled({"OnShowUiItem MARKUPS", "OnExecuteCommandEx"}),
              (EventLog{"OnShowUiItem MARKUPS false 0", "OnExecuteCommandEx MARKUPSVISIBLE -1 0"}));
}

TEST_F(DisplayTest, TilesShowOnlyWhileEnabled)
{
    EXPECT_EQ(host->put_TilesVisible(VARIANT_TRUE), S_FALSE);
    // The S_FALSE above means that nothing changed: the property still reads false until tiles are
    // enabled.
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_TilesVisible), VARIANT_FALSE);
    host->put__TilesEnabled(VARIANT_TRUE);
    EXPECT_EQ(host->put_TilesVisible(VARIANT_TRUE), S_OK);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_TilesVisible), VARIANT_TRUE);
    EXPECT_EQ(Settled({"* COMMAND * TILES"}),
              (EventLog{"OnUpdateUiItem COMMAND 1 TILES", "OnUpdateUiItem COMMAND 3 TILES",
                        "OnUpdateUiItem COMMAND 1 TILES"}));
}

TEST_F(DisplayTest, LayersAreSwitchedByListAndByName)
{
    // The list takes wildcards: L* matches Left, which holds the red at (100, 150), and leaves
    // Right on.
    EXPECT_EQ(host->put__LayersOff(Bstr(L"L*")), S_OK);
    EXPECT_EQ(ColorAt(100, 150), kPlanPaper);
    EXPECT_EQ(GetText(host.Viewer(), &IVnPageViewer2::get__LayersOn), L"Right");
    EXPECT_EQ(Settled({"OnUpdateUiItem LAYERS"}).size(), 1u);
    // The escape ends before the L, which is no hexadecimal digit, so the text is the character
    // 0x1F followed by Left.
    EXPECT_EQ(host->put__LiteralLayersOn(Bstr(L"\x1FLeft")), S_OK);
    EXPECT_EQ(ColorAt(100, 150), kPlanRed);
    EXPECT_EQ(host->put__View(Bstr(L"no such view")), E_FAIL);
}

TEST(Display, MembersOfTheSheetSayWhenThereIsNone)
{
    RecordingHost host({.frameHandler = true});
    ComPtr<IDispatch> object;
    Bstr text;
    VARIANT_BOOL greeking = 7;
    double x = 0, y = 0;
    EXPECT_EQ(host->get_Layers(object.Put()), S_FALSE);
    // Starts out as a valid pointer, so that the comparison after Select shows that an S_FALSE
    // leaves the caller's variable alone.
    IDispatch* untouched = host.Viewer();
    EXPECT_EQ(host->Select(1, 1, &untouched), S_FALSE);
    EXPECT_EQ(untouched, static_cast<IDispatch*>(host.Viewer()));
    EXPECT_EQ(host->get__LayersOn(text.Put()), E_FAIL);
    EXPECT_EQ(host->get__PageDescriptor(text.Put()), S_OK);
    EXPECT_EQ(host->put__PageDescriptor(nullptr), S_OK);
    EXPECT_EQ(host->get__IsGreeking(&greeking), S_FALSE);
    EXPECT_EQ(host->SetBlackAndWhite(), S_FALSE);
    // Unlike SetBlackAndWhite, a swap of colours succeeds without a sheet.
    EXPECT_EQ(host->SwapColors(0, 1), S_OK);
    EXPECT_EQ(host->_PaperToScreen(&x, &y), E_FAIL);
    EXPECT_EQ(host->DrawToDC(1, 0, 0, 9, 9), S_FALSE);
    EXPECT_EQ(host->SimplePrint(VARIANT_TRUE, VARIANT_TRUE), E_FAIL);
}

} // namespace
} // namespace mivra
