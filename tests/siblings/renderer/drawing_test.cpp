/*
 * Draws small scenes, prints them into a bitmap and compares chosen pixels with colours worked out
 * by hand. Shapes gather in builder_ until Load hands them to the scene, and a print shows the
 * scene's state at that moment. By default one pixel covers one unit, and drawing coordinates
 * count y downwards as pixels do. The corners passed to a print count y upwards, so drawing y = 82
 * is 18 there.
 */
#include <cmath>
#include <thread>

#include "test_scene.h"

namespace mivra {
namespace {

using Drawing = SceneTest;

TEST_F(Drawing, FillsByTheNonZeroRuleInDocumentOrder)
{
    AddFigure(builder_, {{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true);
    // Runs the same way round as the figure outside it, so the winding number inside is 2 and the
    // area stays filled. An even-odd rule would leave a hole.
    AddFigure(builder_, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}, true);
    AddFigure(builder_, {{50, 10}, {80, 10}, {80, 40}, {50, 40}}, true);
    // Runs the other way round, which brings the winding number inside down to 0.
    AddFigure(builder_, {{60, 20}, {60, 30}, {70, 30}, {70, 20}}, true);
    builder_.EndPath({.fill = kRed});
    AddSquare(builder_, 10, 60, 20, {.fill = kBlue});
    // The open outline is filled as if it were closed. It runs against the square before it, so in
    // one shared path their overlap would wind to 0.
    AddLine(builder_, {{20, 70}, {20, 90}, {40, 90}, {40, 70}}, {.fill = kBlue});
    AddLine(builder_, {{0, 85}, {100, 85}}, Stroked(1, kGreen));
    AddSquare(builder_, 60, 80, 10, {.fill = kRed});
    Load();

    ExpectPixels(Printed(), {{25, 25, kRed},   // wound twice
                             {65, 25, kPaper}, // wound back
                             {10, 10, kRed},
                             {39, 39, kRed},
                             {40, 39, kPaper},
                             {25, 75, kBlue}, // separate paths do not cancel each other
                             {25, 85, kGreen},
                             {65, 85, kRed}});
}

TEST_F(Drawing, StrokesHaveButtCapsAndMitresUpToTheLimit)
{
    // Eight units wide around y = 10 means rows 6 to 13, with the tip of the mitre at (44, 6).
    AddLine(builder_, {{10, 10}, {40, 10}, {40, 40}}, Stroked(8));
    AddSquare(builder_, 60, 10, 30, Stroked(6));
    // The arms meet at about 9 degrees, where a mitre would reach some 37 units past the corner.
    // The join is cut short instead, so x = 63 stays paper.
    AddLine(builder_, {{10, 60}, {60, 64}, {10, 68}}, Stroked(6));
    AddSquare(builder_, 80, 80, 4, Stroked(12));
    Load();

    ExpectPixels(Printed(), {{10, 6, kInk},
                             {10, 13, kInk},
                             {10, 14, kPaper},
                             {9, 10, kPaper}, // no cap
                             {43, 6, kInk},   // the mitre
                             {57, 7, kInk},   // the join that closes a figure
                             {75, 25, kPaper},
                             {58, 64, kInk},
                             {63, 64, kPaper}, // too sharp for a mitre
                             {82, 82, kInk},   // a stroke wider than its figure leaves no hole
                             {74, 74, kInk}});
}

TEST_F(Drawing, NothingIsTooThinOrTooSmallToBeSeen)
{
    AddLine(builder_, {{10, 10.5}, {20.5, 10.5}}, Stroked(0.001f));
    AddLine(builder_, {{30.2, 30.2}, {30.3, 30.3}}, Stroked(0));
    // The sliver from x = 50.1 to 50.2 misses the pixel centre at 50.5, so a fill that tested
    // centres alone would drop it.
    AddLine(builder_, {{50.1, 10}, {50.2, 10}, {50.2, 40}, {50.1, 40}}, {.fill = kRed});
    Load();

    ExpectPixels(Printed(), {{10, 10, kInk}, {20, 10, kInk}, {15, 11, kPaper}, {30, 30, kInk}, {50, 25, kRed}});
}

TEST_F(Drawing, CurvesAndArcsReachWhereSvgSaysTheyDo)
{
    struct Case {
        const char* name;
        std::function<void(SheetBuilder&)> draw;
        double left, top, right, bottom;
    };
    // The arcs run from (34, 50) to a point 32 units to the right. With radius 20 the centre lies
    // 12 from that chord, the root of 400 - 256, so the small arc rises 8 units, to y = 42, and
    // the large one 32, to y = 18.
    const auto arc = [](double radiusX, double radiusY, double rotation, bool large, bool sweep) {
        return [=](SheetBuilder& b) { b.ArcTo(radiusX, radiusY, rotation, large, sweep, {66, 50}); };
    };
    // Radii count without their sign. Radii too short for the chord grow together, so 1 and 2
    // become 16 and 32, and a radius of 0 gives a straight line. The curves turn halfway: the
    // quadratic at 50 / 2 + 10 / 2 = 30, the cubic at 50 / 4 + 90 * 3 / 4 = 80.
    const Case cases[] = {
        {"small clockwise", arc(20, 20, 0, false, true), 34, 42, 66, 50},
        {"small anticlockwise", arc(20, 20, 0, false, false), 34, 50, 66, 58},
        {"large clockwise", arc(20, 20, 0, true, true), 30, 18, 70, 50},
        {"large anticlockwise", arc(-20, 20, 0, true, false), 30, 50, 70, 82},
        {"radii too small", arc(1, 2, 0, false, true), 34, 18, 66, 50},
        {"turned ellipse", arc(8, 16, 90, false, false), 34, 50, 66, 58},
        {"no radius", arc(0, 20, 0, true, true), 34, 50, 66, 50},
        {"quadratic",
         [](SheetBuilder& b) {
             b.QuadraticTo({50, 10}, {66, 50});
         },
         34, 30, 66, 50},
        {"cubic",
         [](SheetBuilder& b) {
             b.CubicTo({34, 90}, {66, 90}, {66, 50});
         },
         34, 50, 66, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        builder_.MoveTo({34, 50});
        c.draw(builder_);
        builder_.EndPath(Stroked(0.01f));
        // Replaces the geometry of the previous case. The expected bounds also need Finish to
        // leave the builder empty, or earlier curves would widen them.
        Load();

        MivraPoint min, max;
        scene_->GetGeometryBounds(min, max);
        EXPECT_NEAR(min.x, c.left, 0.01);
        EXPECT_NEAR(max.x, c.right, 0.01);
        // Bounds count y from the bottom of the sheet, so the top comes from max.y: 100 - 58 = 42
        // in the first case.
        EXPECT_NEAR(kSide - max.y, c.top, 0.01);
        EXPECT_NEAR(kSide - min.y, c.bottom, 0.01);
        const RECT inked = Printed().Inked();
        EXPECT_NEAR(inked.top, c.top, 1);
        EXPECT_NEAR(inked.bottom, c.bottom, 1);
    }
}

TEST_F(Drawing, DeepZoomStaysCorrect)
{
    // The circle passes through (74, 82), which the picture shows a million pixels from its centre.
    builder_.MoveTo({10, 50});
    builder_.ArcTo(40, 40, 0, false, true, {90, 50});
    builder_.ArcTo(40, 40, 0, false, true, {10, 50});
    builder_.EndPath({.fill = kRed});
    // The ends lie 25 billion pixels away at this zoom, so coordinates turned into 32-bit integers
    // without clipping would overflow.
    AddLine(builder_, {{-1e6, 82}, {1e6, 82}}, Stroked(0, kBlue));
    AddLine(builder_, {{74.0015, -1e6}, {74.0015, 1e6}}, Stroked(0.0004f, kGreen));
    Load();

    // The window is 0.004 units wide, which makes 25,000 pixels to the unit. The circle looks
    // straight here and drops 3 pixels for every 4 to the left, so at x = 10 its edge is at y =
    // 80, between the probes at 77 and 83. The green line is 10 pixels wide around x = 87.5.
    const Pixels pixels = Printed({73.998, 17.998}, {74.002, 18.002});
    ExpectPixels(pixels, {{48, 47, kRed},
                          {52, 53, kPaper},
                          {10, 77, kRed},
                          {10, 83, kPaper},
                          {70, 32, kRed},
                          {70, 38, kPaper},
                          {0, 50, kBlue},
                          {99, 50, kBlue},
                          {84, 5, kGreen},
                          {91, 95, kGreen},
                          {95, 95, kPaper}});
}

TEST_F(Drawing, AbsurdNumbersDoNoHarm)
{
    builder_.MoveTo({-1e300, 1e300});
    builder_.CubicTo({1e300, 1e300}, {1e-300, -1e300}, {50, 50});
    builder_.ArcTo(1e-300, 1e300, 1e300, true, true, {50, 51});
    builder_.ArcTo(1e300, 1e300, 0, true, false, {50, 52});
    builder_.EndPath({.stroke = kInk, .fill = kRed, .strokeWidth = 3e38f});
    builder_.AddText(L"Big", {0, 1e300}, {.size = 1e300, .angle = 1e300}, {});
    // Closes and ends a path that was not begun, which must leave the builder usable.
    builder_.ClosePath();
    builder_.EndPath({});
    // Comes last, so it lies above whatever the shapes before it produce.
    AddSquare(builder_, 0, 0, 10, {.fill = kBlue});
    Load();

    EXPECT_EQ(Printed().At(5, 5), kBlue);
    // The sheet's upper left corner at 100,000 pixels to the unit. As y runs upwards here, that
    // corner is at 100.
    EXPECT_EQ(Printed({0, 99.999}, {0.001, 100}).At(50, 50), kBlue);
    EXPECT_EQ(PrintInto(Pixels(1, 1).Dc(), {0, 0}, {NAN, 1}), E_INVALIDARG);
}

TEST_F(Drawing, TextFollowsAnchorAndAngle)
{
    const auto inked = [&](TextAnchor anchor, double angle) {
        builder_.AddText(L"HHH", {50, 50}, {.size = 20, .angle = angle, .anchor = anchor}, {});
        Load();
        return Printed().Inked();
    };
    const RECT start = inked(TextAnchor::Start, 0), middle = inked(TextAnchor::Middle, 0);
    EXPECT_NEAR(start.left, 51, 2);
    // The anchor lies on the baseline, so the capitals end at y = 50.
    EXPECT_NEAR(start.bottom, 50, 1);
    EXPECT_NEAR(start.top, 36, 2);
    EXPECT_NEAR(middle.left + middle.right, 100, 3);
    EXPECT_NEAR(inked(TextAnchor::End, 0).right, 49, 2);

    const RECT downwards = inked(TextAnchor::Start, 90);
    // A quarter turn makes the text read downwards with its baseline on the left. The anchor has
    // equal x and y, so the end that was at start.right across is now as far down.
    EXPECT_NEAR(downwards.left, 50, 1);
    EXPECT_NEAR(downwards.bottom, start.right, 2);
}

TEST_F(Drawing, HugeTextIsWhereSmallTextWas)
{
    builder_.AddText(L"mmm H", {0, 80}, {.size = 25}, {});
    Load();
    const RECT small = Printed().Inked();

    // The foot of the last stem, two hundred times as large.
    const MivraPoint foot{small.right - 1.5, 20};
    // Half a unit over 100 pixels gives 200 pixels to the unit, so the probes sit 0.05 units above
    // and below the baseline. An error in the widths of the letters before the H would move its
    // stem away from them.
    const Pixels huge = Printed({foot.x - 0.25, foot.y - 0.25}, {foot.x + 0.25, foot.y + 0.25});
    ExpectPixels(huge, {{50, 40, kInk}, {50, 60, kPaper}});
}

TEST_F(Drawing, MissingFontsAreReportedWithTheirStandIns)
{
    // A list counts as found when one named family is installed, whatever its quotes and letter
    // case. A generic name alone is not reported, but as the fallback of a lost family it does not
    // keep that family off the list.
    for (const wchar_t* family :
         {L"Tahoma", L"", L"serif", L"Arial", L"No Such, 'tahoma'", L"Unheard Of", L"\"Lost Type\", monospace"})
        builder_.AddText(L"x", {10, 10}, {.family = family}, {});
    // Fonts are looked up when the scene receives the geometry, so nothing is missing yet.
    EXPECT_TRUE(scene_->GetEmbeddedFonts()->GetMissingFontMap().empty());
    Load();

    const auto& missing = scene_->GetEmbeddedFonts()->GetMissingFontMap();
    ASSERT_EQ(missing.size(), 2u) << testing::PrintToString(missing);
    EXPECT_EQ(missing.begin()->first, L"Lost Type");
    EXPECT_EQ(missing.rbegin()->first, L"Unheard Of");
    EXPECT_NE(missing.begin()->second, missing.rbegin()->second);
}

TEST_F(Drawing, EachSwitchHidesItsShapes)
{
    AddSquare(builder_, 0, 0, 10, {.layer = 3});
    AddSquare(builder_, 10, 0, 10, {.node = 2});
    AddSquare(builder_, 20, 0, 10, {.markup = 0});
    AddSquare(builder_, 30, 0, 10, {.markup = 1});
    Load();

    const auto firstShown = [&] { return Printed().Inked().left; };
    // Layers and nodes are numbered apart: hiding layer 2 must not hide node 2.
    scene_->SetLayerVisible(2, false);
    EXPECT_EQ(firstShown(), 0);
    scene_->SetLayerVisible(3, false);
    EXPECT_EQ(firstShown(), 10);
    scene_->SetNodeVisible(2, false);
    EXPECT_EQ(firstShown(), 20);
    scene_->SetMarkupVisible(0, false);
    EXPECT_EQ(firstShown(), 30);

    MivraPoint min, max;
    scene_->GetBounds(min, max);
    // Hidden shapes do not count. The last square spans 0 to 10 from the top, which is 90 to 100
    // from the bottom.
    EXPECT_EQ(min, (MivraPoint{30, 90}));
    scene_->GetOverlay(kMarkupOverlay)->SetVisibility(false);
    EXPECT_EQ(Printed().At(35, 5), kPaper);
}

TEST_F(Drawing, ColorChangesHoldUntilRestored)
{
    constexpr COLORREF kPale = RGB(255, 255, 200);
    AddSquare(builder_, 0, 0, 10, {.fill = kBlue});
    AddSquare(builder_, 10, 0, 10, {.fill = kPale});
    AddLine(builder_, {{0, 20}, {50, 20}}, Stroked(1, kPale));
    AddLine(builder_, {{0, 30}, {50, 30}}, Stroked(1));
    Load();

    // These colours are written as alpha, red, green, blue, unlike COLORREF, so this turns blue
    // into red.
    scene_->SwapColors(0xFF0000FF, 0xFFFF0000);
    // White paper stays white and the black line stays black, so a swap works in one direction and
    // leaves the paper alone.
    scene_->SwapColors(0xFFFFFFFF, 0xFF000000);
    ExpectPixels(Printed(), {{5, 5, kRed}, {5, 30, kInk}, {90, 90, kPaper}});
    scene_->RestoreColors();
    // The pale fill turns white, but the pale stroke turns black and so stays visible on the
    // paper.
    scene_->SetBlackAndWhite();
    ExpectPixels(Printed(), {{5, 5, kInk}, {15, 5, kPaper}, {5, 20, kInk}});
    scene_->RestoreColors();
    scene_->SetPaperColorOverride(kInk);
    ExpectPixels(Printed(), {{5, 5, kBlue}, {90, 90, kInk}, {5, 30, kPaper}});
    scene_->ClearPaperColorOverride();
    ExpectPixels(Printed(), {{90, 90, kPaper}, {5, 30, kInk}});
}

TEST_F(Drawing, PrintReachesFromOffsetToSizeAndNoFurther)
{
    AddSquare(builder_, -50, -50, 100, {.fill = kRed, .node = 0});
    Load();
    scene_->SetNodeSelected(0, true);

    const auto printed = [&](bool keepAspectRatio) {
        Pixels pixels(kSide, kSide);
        MivraPrintCanvas canvas;
        canvas.SetScene(scene_.get());
        EXPECT_EQ(canvas.Initialize(), E_FAIL);
        canvas.SetDC(pixels.Dc());
        canvas.SetBackgroundColor(kDesk);
        canvas.SetOffset(10, 20);
        // The size is the right and lower edge counted from the origin, not from the offset, so
        // the print covers 10 to 90 across and 20 to 60 down.
        canvas.SetSize(90, 60);
        EXPECT_EQ(canvas.Print({0, 0}, {kSide, kSide}, false, keepAspectRatio, kWholePictureEdges), S_OK);
        return pixels;
    };
    constexpr COLORREF kUntouched = 0;
    ExpectPixels(printed(false), {{9, 20, kUntouched},
                                  {10, 19, kUntouched},
                                  {10, 20, kRed},
                                  {49, 39, kRed},
                                  {50, 39, kPaper},
                                  {89, 59, kPaper},
                                  {90, 59, kUntouched}});
    // With one scale of 0.4 the sheet is 40 pixels square and centred, from x = 30 to 70, with
    // background on both sides.
    ExpectPixels(printed(true), {{29, 20, kDesk}, {30, 20, kRed}, {69, 59, kPaper}, {70, 59, kDesk}});
}

TEST_F(Drawing, MetafilesOfBothKindsReplayTheSamePicture)
{
    AddSquare(builder_, 10, 10, 30, {.stroke = kBlue, .fill = kRed, .strokeWidth = 4});
    AddLine(builder_, {{50, 10}, {90, 30}, {50, 50}}, Stroked(1));
    AddLine(builder_, {{5, 55}, {95, 55}}, Stroked(1));
    builder_.AddText(L"Plan", {10, 90}, {.size = 30}, {.fill = kGreen});
    Load();
    const Pixels direct = Printed();

    const HDC oldKind = CreateMetaFileW(nullptr);
    EXPECT_EQ(PrintInto(oldKind), S_OK);
    const Unique<HMETAFILE, DeleteMetaFile> oldMetafile(CloseMetaFile(oldKind));
    const Pixels fromOld(kSide, kSide);
    PlayMetaFile(fromOld.Dc(), oldMetafile.get());
    EXPECT_EQ(fromOld.Differences(direct), 0);

    const HDC enhanced = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(PrintInto(enhanced), S_OK);
    const UniqueEnhMetafile metafile(CloseEnhMetaFile(enhanced));
    const Pixels fromEnhanced(kSide, kSide);
    const RECT place{0, 0, kSide, kSide};
    PlayEnhMetaFile(fromEnhanced.Dc(), metafile.get(), &place);
    ExpectPixels(fromEnhanced, {{25, 25, kRed}, {10, 25, kBlue}, {95, 95, kPaper}});
}

TEST_F(Drawing, TwoThreadsShareOneGeometry)
{
    for (int i = 0; i < kSide; ++i) builder_.AddText(L"Text", {1.0 * i, 1.0 * i}, {.size = 5.0 + i % 20}, {});
    const auto geometry = builder_.Finish();
    scene_->SetGeometry(geometry);

    const Pixels theirs(kSide, kSide);
    // The thread has its own scene and canvas but refers to geometry and theirs in this function,
    // so it must be joined before they go.
    std::thread printer([&] {
        MivraScene copy;
        copy.SetSheet(kSide, kSide, kPaper);
        copy.SetGeometry(geometry);
        MivraPrintCanvas canvas;
        canvas.SetScene(&copy);
        canvas.SetDC(theirs.Dc());
        canvas.SetSize(kSide, kSide);
        canvas.Print({0, 0}, {kSide, kSide}, true, false, kWholePictureEdges);
        // GDI batches calls per thread, so a flush on the main thread would not complete this
        // thread's drawing.
        GdiFlush();
    });
    const Pixels ours = Printed();
    // The other thread may still be printing from the shared geometry at this point.
    scene_->Clear();
    printer.join();

    EXPECT_EQ(ours.Differences(theirs), 0);
    EXPECT_TRUE(scene_->IsEmpty());
    EXPECT_EQ(TakeEvents(), Events{L"cleared"});
}

} // namespace
} // namespace mivra
