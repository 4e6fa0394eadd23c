/*
 * Checks how a scene converts coordinates, moves its view, finds the part under a point and keeps
 * shapes in order. Paper and screen coordinates count y from the bottom, while drawing
 * coordinates, hit tests and the rectangle to zoom to count it from the top. A second canvas
 * borrows the scene and its release restores the first one with its view, which Select relies on.
 */
#include <climits>
#include <cmath>

#include "test_scene.h"

namespace mivra {
namespace {

// The sheet fills the middle half of the canvas, two pixels to the unit.
class View : public SceneTest {
protected:
    View()
    {
        // The height of 200 pixels for 100 units sets the scale of 2, and the width of 400 then
        // shows x from -50 to 150.
        canvas_.SetSize(400, 200);
        canvas_.SetScene(scene_.get());
    }

    void ExpectShown(double left, double bottom, double right, double top)
    {
        MivraPoint min, max;
        scene_->GetPageViewport(min, max);
        EXPECT_NEAR(min.x, left, 1e-9);
        EXPECT_NEAR(min.y, bottom, 1e-9);
        EXPECT_NEAR(max.x, right, 1e-9);
        EXPECT_NEAR(max.y, top, 1e-9);
    }

    // Lends the scene to the selector for one hit and takes it back. Subtracting 1 undoes
    // ObjectFor, and a null hit wraps round to the largest number, which the cases compare with
    // kNoPart.
    template <class Hit>
    uint32_t Select(Hit (MivraSelectCanvas::*select)(int, int), int x, int y)
    {
        selector_.SetSize(canvas_.GetWidth(), canvas_.GetHeight());
        selector_.SetScene(scene_.get());
        const Hit hit = (selector_.*select)(x, y);
        selector_.SetScene(nullptr);
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hit) - 1);
    }

    MivraNullCanvas canvas_;
    MivraSelectCanvas selector_;
};

TEST_F(View, ConvertsBetweenScreenPaperAndDrawing)
{
    ExpectShown(-50, 0, 150, 100);
    EXPECT_EQ(scene_->PaperToQvg({10, 30}), (MivraPoint{10, 70}));
    // x is (10 + 50) * 2 = 120, and y is (100 - 70) * 2 = 60 from the bottom.
    EXPECT_EQ(scene_->QvgToScreen({10, 70}), (MivraPoint{120, 60}));
    EXPECT_EQ(scene_->ScreenToQvg({120, 60}), (MivraPoint{10, 70}));
    // The screen conversions use fine paper units, whereas PaperToQvg takes whole ones.
    EXPECT_EQ(scene_->ScreenToPaper({120, 60}), (MivraPoint{10 * kFinePaperScale, 30 * kFinePaperScale}));
    const POINT screen = scene_->PaperToScreen({10 * kFinePaperScale, 30 * kFinePaperScale});
    EXPECT_EQ(screen.x, 120);
    EXPECT_EQ(screen.y, 60);
}

TEST_F(View, PansAndZoomsInTheDirectionsThatToolsRelyOn)
{
    // The picture moves 10 units right and 5 up, so the visible range shifts the other way.
    scene_->Pan({20, 10});
    ExpectShown(-60, -5, 140, 95);

    const RECT lowerLeftCorner{};
    // A negative step enlarges, here by 2, and the given point stays still. The 7 has no effect.
    // Without a point, the centre stays still.
    scene_->Zoom({7, -240}, &lowerLeftCorner);
    ExpectShown(-60, -5, 40, 45);
    scene_->Zoom({0, 240}, nullptr);
    ExpectShown(-110, -30, 90, 70);

    const RECT upperLeftQuarter{0, 0, 200, 100};
    scene_->ZoomToRectangle(&upperLeftQuarter);
    ExpectShown(-110, 20, -10, 70);

    scene_->SetViewport(100, 200, 0, 100);
    scene_->SetViewFromPaper({0, 0}, {10, 10}, nullptr);
    EXPECT_EQ(scene_->QvgToScreen(scene_->PaperToQvg({0, 0})), (MivraPoint{100, 100}));
}

TEST_F(View, ZoomStopsAtItsLimitsAndSenselessViewsAreIgnored)
{
    scene_->SetViewFromPaper({5, 5}, {5, 9}, L"Flat");
    scene_->SetViewFromPaper({9, 9}, {5, 5}, L"Inverted");
    scene_->SetViewFromPaper({0, 0}, {NAN, INFINITY}, L"Nowhere");
    ExpectShown(-50, 0, 150, 100);

    // Drawing point (20, 80) starts here: (20 + 50) * 2 = 140 and (100 - 80) * 2 = 40.
    const RECT still{140, 40, 0, 0};
    // These steps run into both limits, and LONG_MIN cannot be negated as a long. A step that is
    // cut short must still hold the point in place.
    for (const long steps : {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}) {
        scene_->Zoom({0, steps}, &still);
        const MivraPoint screen = scene_->QvgToScreen({20, 80});
        EXPECT_NEAR(screen.x, 140, 0.01);
        EXPECT_NEAR(screen.y, 40, 0.01);
    }
    EXPECT_GT(scene_->QvgToScreen({kSide, 0}).x - scene_->QvgToScreen({0, 0}).x, 16);
}

TEST_F(View, NameLastsUntilTheViewMoves)
{
    scene_->SetViewFromPaper({0, 0}, {20, 10}, L"Detail");
    scene_->Pan({0, 0});
    EXPECT_EQ(scene_->GetViewName(), L"Detail");
    // The first real move clears the name and reports it. The second finds it empty already and
    // reports nothing.
    scene_->Pan({1, 0});
    scene_->Pan({1, 0});
    EXPECT_EQ(TakeEvents(), (Events{L"view Detail", L"view "}));
}

TEST_F(View, ABorrowingCanvasLeavesNoTrace)
{
    scene_->SetViewFromPaper({0, 0}, {20, 10}, L"Detail");
    TakeEvents();
    {
        MivraPrintCanvas borrower;
        borrower.SetScene(scene_.get());
        EXPECT_EQ(scene_->GetCanvas(), &borrower);
        ExpectShown(0, 0, 20, 10);
        borrower.SetSize(50, 50);
        scene_->SetViewFromPaper({30, 30}, {40, 40}, L"");
        ExpectShown(30, 30, 40, 40);
    }
    EXPECT_EQ(scene_->GetCanvas(), &canvas_);
    ExpectShown(0, 0, 20, 10);
    EXPECT_EQ(TakeEvents(), Events{});

    scene_.reset();
    EXPECT_EQ(canvas_.GetScene(), nullptr);
}

TEST_F(View, HitsTheTopmostVisiblePartUnderThePoint)
{
    AddSquare(builder_, 0, 0, 30, {.node = 0});
    AddSquare(builder_, 20, 20, 20, {.node = 1});
    AddSquare(builder_, 0, 0, 10, {.layer = 0, .node = 2});
    AddSquare(builder_, 60, 0, 30, {.stroke = kInk, .fill = kNoPaint, .node = 3, .link = 0});
    AddSquare(builder_, 0, 60, 20, {.fill = kNoPaint, .link = 1});
    builder_.AddText(L"Door", {50, 90}, {.size = 15}, {.node = 4, .link = 2});
    Load();
    scene_->SetLayerVisible(0, false);

    // Pixels convert to the sheet as x / 2 - 50 and y / 2. So (218, 30) is 1 unit from the frame
    // and hits it, while (213, 30) is 3.5 units off. An unfilled square takes node hits along its
    // outline but link hits over its whole area.
    const struct {
        int x, y;
        uint32_t node, link;
    } cases[] = {
        {110, 10, 0, kNoPart},       // the hidden layer does not count
        {150, 50, 1, kNoPart},       // two overlap
        {218, 30, 3, 0},             // beside a line
        {213, 30, kNoPart, kNoPart}, // too far from it
        {250, 30, kNoPart, 0},       // within the frame
        {120, 140, kNoPart, 1},      // an unseen area
        {230, 170, 4, 2},            // a text
        {230, 130, kNoPart, kNoPart},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Select(&MivraSelectCanvas::SelectObject, c.x, c.y), c.node) << c.x << ", " << c.y;
        EXPECT_EQ(Select(&MivraSelectCanvas::SelectLink, c.x, c.y), c.link) << c.x << ", " << c.y;
    }
    // Link 0 lies here, but Select has taken the scene away from the selector again.
    EXPECT_EQ(selector_.SelectLink(250, 30), nullptr);
}

TEST_F(View, TheIndexLosesNoShapeAndKeepsTheirOrder)
{
    // Each square covers part of those before it. The numbers run across the index's own order.
    constexpr uint32_t kColumns = 50;
    const auto colorOf = [](uint32_t node) { return RGB(node % 256, node / 256, 7); };
    for (uint32_t node = 0; node < kColumns * kColumns; ++node)
        AddSquare(builder_, node % kColumns * 2, node / kColumns * 2, 5, {.fill = colorOf(node), .node = node});
    Load();

    const Pixels quarter = Printed({25, 25}, {75, 75});
    int wrong = 0;
    // The last square to cover a point has the highest row and column, half the point's
    // coordinates rounded down. Pixel x lies at 25 + x / 2 units, so its column is (x + 50) / 4.
    // Pixel (0, 0) shows node 12 * 50 + 12 = 612.
    quarter.ForEach(
        [&](int x, int y) { wrong += quarter.At(x, y) != colorOf((y + 50) / 4 * kColumns + (x + 50) / 4); });
    EXPECT_EQ(wrong, 0);

    scene_->SetViewFromPaper({60, 10}, {62, 12}, nullptr);
    // The middle of the canvas shows paper point (61, 11), which is 89 from the top, hence column
    // 30 and row 44.
    EXPECT_EQ(Select(&MivraSelectCanvas::SelectObject, 200, 100), 44 * kColumns + 30);
}

TEST(Units, FromDrawingUndoesToDrawingEvenWhenMirrored)
{
    // Groups of four hold the images of the x, y and z axes and then the shift. So x = 1000 * 0.01
    // + 2000 * 0.002 + 60 = 74 and y = 780 - 2000 * 0.01 = 760, with y mirrored by its negative
    // factor.
    const ZT_Units units({0.01, 0, 0, 0, 0.002, -0.01, 0, 0, 0, 0, 2, 0, 60, 780, 0, 1});
    const MivraPoint3 drawing = units.ToDrawing({1000, 2000, 3});
    EXPECT_DOUBLE_EQ(drawing.x, 74);
    EXPECT_DOUBLE_EQ(drawing.y, 760);
    const MivraPoint3 back = units.FromDrawing(drawing);
    EXPECT_NEAR(back.x, 1000, 1e-6);
    EXPECT_NEAR(back.y, 2000, 1e-6);
    EXPECT_NEAR(back.z, 3, 1e-6);
}

} // namespace
} // namespace mivra
