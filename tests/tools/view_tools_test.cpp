/*
 * Drives the tools the way a user does, with mouse, wheel, keys and named commands, and checks the
 * view, the pixels on the screen and the cursor. Most view checks follow one pattern: note the
 * paper point under a pixel, act, then find that point again under the pixel where it should have
 * arrived. The last tests call the geometry functions directly with plain numbers and need no
 * window.
 */
#include "control/page_viewer.h"
#include "resources/ids/tools.h"
#include "tests/support/missing_class.h"
#include "tests/tools/tool_fixture.h"
#include "tools/tool.h"
#include "tools/tool_geometry.h"

namespace mivra {
namespace {

using ViewTools = ToolFixture;

void ExpectSamePoint(MivraPoint actual, MivraPoint expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
}

TEST_F(ViewTools, ADragCarriesTheSheetWithThePointer)
{
    const MivraPoint grabbed = PaperAt({300, 300});
    Mouse(WM_LBUTTONDOWN, {300, 300});
    Mouse(WM_MOUSEMOVE, {337, 281});
    // Greeking is allowed only while the sheet is being dragged and has to be off again once the
    // button is up.
    EXPECT_TRUE(Scene().GetAllowGreeking());
    ExpectSamePoint(PaperAt({337, 281}), grabbed);
    Mouse(WM_LBUTTONUP, {337, 281});
    EXPECT_FALSE(Scene().GetAllowGreeking());
    // A move after the release must not carry the sheet any further.
    Mouse(WM_MOUSEMOVE, {400, 400});
    ExpectSamePoint(PaperAt({337, 281}), grabbed);

    Command(L"ZOOM");
    // The middle button pans while the zoom tool is chosen. The point grabbed at the start still
    // lies under this pixel, because choosing a tool does not change the view.
    Mouse(WM_MBUTTONDOWN, {337, 281});
    Mouse(WM_MOUSEMOVE, {250, 350});
    Mouse(WM_MBUTTONUP, {250, 350});
    ExpectSamePoint(PaperAt({250, 350}), grabbed);

    const double width = View().Width();
    // Dragging up by 240 pixels halves the width of the view.
    Drag({300, 400}, {300, 160});
    EXPECT_NEAR(View().Width(), width / 2, 0.01) << "the zoom tool is back after the middle button";
}

TEST_F(ViewTools, AToolReplacedInMidDragLeavesTheSheetDrawnExactly)
{
    Mouse(WM_LBUTTONDOWN, {300, 300});
    // No button comes up before the switch, so the outgoing tool has to end its drag by itself.
    Command(L"ZOOMRECT");
    EXPECT_FALSE(Scene().GetAllowGreeking());
}

TEST_F(ViewTools, TheWheelKeepsThePointUnderThePointerStill)
{
    const POINT pointer{123, 87};
    const MivraPoint point = PaperAt(pointer);
    const Viewport start = View();
    for (int notch = 0; notch < 4; ++notch) Wheel(pointer, WHEEL_DELTA);
    EXPECT_LT(View().Width(), start.Width() / 2);
    ExpectSamePoint(PaperAt(pointer), point);
    // One message of four notches undoes four messages of one notch, so the zoom depends on the
    // sum of the wheel's travel and not on the number of messages.
    Wheel(pointer, -4 * WHEEL_DELTA);
    EXPECT_EQ(View(), start);

    // Lies beyond the right edge of the view, where the wheel must do nothing.
    Wheel({ViewRectOf(Canvas()).right + 1, 87}, WHEEL_DELTA);
    EXPECT_EQ(View(), start);
}

TEST_F(ViewTools, StepsMoveTheSheetByTheIncrements)
{
    // Ten percent of a view of 640 by 480 pixels is 64 across and 48 down, so the point at 300
    // arrives at 364 or 236 across, and at 252 or 348 down.
    host_->put_PanIncrement(10);
    const std::pair<const wchar_t*, POINT> steps[] = {
        {L"PANRIGHT", {364, 300}}, {L"PANLEFT", {236, 300}}, {L"PANUP", {300, 252}}, {L"PANDOWN", {300, 348}}};
    for (const auto& [command, arrival] : steps) {
        const MivraPoint point = PaperAt({300, 300});
        Command(command);
        ExpectSamePoint(PaperAt(arrival), point);
    }
    const Viewport start = View();
    Command(L"ZOOMIN");
    EXPECT_LT(View().Width(), start.Width());
    Command(L"ZOOMOUT");
    EXPECT_EQ(View(), start);
}

TEST_F(ViewTools, TheBandZoomsToItsRectangleAndFitGoesBack)
{
    Command(L"ZOOMRECT");
    const Viewport whole = View();
    // Taken before the drag, since PaperAt follows the view. Paper y points up, so the lower pixel
    // row, 420, gives the minimum. The band is 160 by 120 pixels, and the view can equal it only
    // because both have the same proportions.
    const Viewport band{PaperAt({160, 420}), PaperAt({320, 300})};
    // Runs from the bottom right to the top left, so the band has to put its corners in order.
    Drag({320, 420}, {160, 300});
    EXPECT_EQ(View(), band);
    Command(L"FITTOWINDOW");
    EXPECT_EQ(View(), whole);

    host_->put_PaperVisible(VARIANT_FALSE);
    Command(L"FITTOWINDOW");
    // The squares on the sheet reach from 30 to 170 millimetres down, which makes 140.
    EXPECT_NEAR(View().max.y - View().min.y, 140, 2) << "without paper, the drawing is fitted";
}

/// Notes when it is switched on and off.
class SwitchedTool : public Tool {
public:
    explicit SwitchedTool(std::string& calls) : Tool(CLSID_NULL), calls_(calls) {}

    STDMETHODIMP Activate() override { return Note("on"); }
    STDMETHODIMP Deactivate() override { return Note("off"); }

private:
    HCURSOR CurrentCursor() const override { return nullptr; }
    HRESULT Note(const char* call)
    {
        calls_ += call + std::string(" ");
        return S_OK;
    }

    std::string& calls_;
};

TEST_F(ViewTools, FitLeavesTheToolAloneWhenItsCommandCannotBeHad)
{
    std::string calls;
    ToolStack& tools = static_cast<CVnPageViewer&>(*host_.Viewer()).Tools();
    tools.Push(Make<SwitchedTool>(calls));
    // Declared after calls and so run before it is destroyed; the tool still writes to that string
    // when it is popped.
    const ScopeExit pop([&] { tools.Pop(); });
    // Moves away from the fitted view, so that a fit would be noticed.
    Command(L"ZOOMIN");
    const Viewport zoomed = View();
    calls.clear();
    {
        const auto missing = MissingClass::Install(CLSID_CFitToWindowCmd);
        Command(L"FITTOWINDOW");
    }
    // The command has to be obtained before the tool is switched off, or the log would show "off "
    // here.
    EXPECT_EQ(calls, "");
    EXPECT_EQ(View(), zoomed);
    Command(L"FITTOWINDOW");
    EXPECT_EQ(calls, "off on ");
}

TEST_F(ViewTools, TheBandLeavesNoTrace)
{
    Command(L"ZOOMRECT");
    const auto clean = Screen();
    const std::pair<const char*, std::function<void()>> interruptions[] = {
        {"none", [] {}},
        {"repaint", [&] { RedrawWindow(host_.ViewWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }},
        {"wheel",
         [&] {
             // In and out by the same amount, so the view ends as it began and the picture can be
             // compared with the clean one.
             Wheel({300, 300}, WHEEL_DELTA), Wheel({300, 300}, -WHEEL_DELTA);
         }},
        {"another tool", [&] { Command(L"ZOOMRECT"); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        Mouse(WM_LBUTTONDOWN, {300, 300});
        Mouse(WM_MOUSEMOVE, {400, 400});
        // Compared inside EXPECT_TRUE so that a failure does not print whole screens of pixels.
        EXPECT_TRUE(Screen() != clean) << name;
        interrupt();
        // Too narrow to zoom to.
        Mouse(WM_MOUSEMOVE, {302, 400});
        Mouse(WM_LBUTTONUP, {302, 400});
        EXPECT_TRUE(Screen() == clean) << name;
        // Pumped only after the comparison, so that a pending repaint cannot wipe out a leftover
        // before it is seen.
        PumpMessages();
    }
}

TEST_F(ViewTools, TheCursorShowsWhatTheButtonWouldDo)
{
    Variant resources;
    host_->get__LocalizedResourceHandle(resources.Put());
    const auto cursor = [&](UINT id) {
        // LoadCursorW gives the same shared handle each time for the same resource, so handles can
        // be compared directly.
        return LoadCursorW(static_cast<HMODULE>(PointerOf(resources)), MAKEINTRESOURCEW(id));
    };
    const POINT empty = PixelOf(kEmptyPlace), link = PixelOf(kSheetLink);
    const struct {
        const wchar_t* tool;
        std::vector<std::pair<UINT, POINT>> input;
        UINT shown;
    } cases[] = {
        {L"PAN", {{WM_MOUSEMOVE, empty}}, IDC_CURSOR_PAN_OPEN},
        {L"PAN", {{WM_LBUTTONDOWN, empty}, {WM_MOUSEMOVE, {empty.x + 9, empty.y}}}, IDC_CURSOR_PAN_DRAG},
        {L"PAN", {{WM_MOUSEMOVE, link}}, IDC_CURSOR_LINK},
        {L"ZOOM", {{WM_MOUSEMOVE, empty}}, IDC_CURSOR_ZOOM},
        {L"ZOOMRECT", {{WM_MOUSEMOVE, empty}}, IDC_CURSOR_ZOOM_RECT},
        {L"ZOOMRECT", {{WM_MOUSEMOVE, link}}, IDC_CURSOR_LINK},
        {L"SELECT", {{WM_MOUSEMOVE, empty}}, IDC_CURSOR_SELECT},
        {L"SELECT", {{WM_MOUSEMOVE, PixelOf(kDoor)}}, IDC_CURSOR_LINK},
    };
    for (const auto& [tool, input, shown] : cases) {
        Command(tool);
        // Clears the cursor of the case before, which could otherwise pass for this one's.
        SetCursor(nullptr);
        for (const auto& [message, pixel] : input) Mouse(message, pixel);
        EXPECT_EQ(GetCursor(), cursor(shown)) << tool << ' ' << shown;
        // Ends the drag that the second case begins; otherwise it would run on into the next case.
        Mouse(WM_LBUTTONUP, input.back().second);
    }
}

TEST_F(ViewTools, InputThatTheHostHandlesNeverReachesTheTool)
{
    const Viewport start = View();
    // Only the press of the drag is vetoed. The moves still arrive, but without a press they must
    // not pan.
    for (const char* event : {"OnLButtonDown", "OnMouseWheel", "OnKeyDown"}) host_.Veto(event);
    Drag({300, 300}, {350, 350});
    Wheel({300, 300}, WHEEL_DELTA);
    Key(VK_LEFT);
    EXPECT_EQ(View(), start);
}

TEST(ToolGeometry, ADragWrapsOnlyAtTheEdgeThatItRunsInto)
{
    constexpr RECT kScreen{-100, 0, 800, 600};
    // The right edge is exclusive, so 799 is the last column: running into it from 790 leads to
    // -99, one pixel inside the left edge, with y kept. Going from -100 to -99 moves away from the
    // edge and does not wrap, which keeps a pointer that has just wrapped from jumping straight
    // back. In the last case 0 is no edge, since this screen starts at -100.
    const struct {
        POINT previous, current;
        std::optional<std::pair<long, long>> wrapped;
    } cases[] = {
        {{790, 50}, {799, 51}, {{-99, 51}}}, {{-90, 50}, {-99, 50}, {{799, 50}}}, {{50, 9}, {50, 1}, {{50, 599}}},
        {{50, 590}, {50, 599}, {{50, 1}}},   {{-100, 50}, {-99, 50}, {}},         {{9, 50}, {0, 50}, {}},
    };
    for (const auto& [previous, current, wrapped] : cases) {
        const auto position = WrappedPosition(previous, current, kScreen);
        EXPECT_EQ(position ? std::optional(std::pair(position->x, position->y)) : std::nullopt, wrapped);
    }
}

TEST(ToolGeometry, BandsAndTooltipsStayInside)
{
    constexpr RECT kView{0, 0, 800, 600};
    const auto edges = [](const RECT& r) { return std::vector{r.left, r.top, r.right, r.bottom}; };
    // The end of the drag is cut back from (900, 700) to the corner of the view.
    EXPECT_EQ(edges(BandRect({700, 500}, {900, 700}, kView)), edges({700, 500, 800, 600}));
    EXPECT_EQ(edges(BandRect({950, 50}, {900, 10}, kView)), edges({900, 10, 950, 50}));
    // One pixel of border on each side makes 62 by 30, and the bottom ends 2 pixels above the
    // pointer.
    EXPECT_EQ(edges(TooltipRect({100, 100}, {60, 28}, kView)), edges({99, 68, 161, 98}));
    // Above the pointer the box would run from 789 to 851 and start at -22, so it is pushed left
    // to end at 800 and down to start at 1.
    EXPECT_EQ(edges(TooltipRect({790, 10}, {60, 28}, kView)), edges({738, 1, 800, 31}));
}

TEST(ToolGeometry, ATooltipWrapsOnlyWhereTheScreenIsNotTenPixelsWiderThanItsLongerLine)
{
    constexpr long kScreen = 800;
    // Wrapped, the text makes two lines of 17 pixels and the hint one of 15.
    constexpr TooltipText kWrapped{{396, 34}, {380, 15}};
    // The limit is 800 - 10 = 790, which still fits; 791 wraps. Unwrapped, the size is the longer
    // line plus 2 by twice the text's line height, so 700 gives 702 by 28. Wrapped, it is 396 by
    // 34 + 15 = 49.
    const struct {
        TooltipText lines;
        SIZE size;
        long lineHeight;
    } cases[] = {
        {{{700, 14}, {120, 15}}, {702, 28}, 14},
        {{{120, 14}, {790, 15}}, {792, 28}, 14},
        {{{791, 14}, {120, 15}}, {396, 49}, 34},
        {{{120, 14}, {1200, 15}}, {396, 49}, 34},
    };
    for (const auto& [lines, size, lineHeight] : cases) {
        const TooltipMeasure measure = MeasureTooltip(lines, kWrapped, kScreen);
        EXPECT_EQ(std::pair(measure.size.cx, measure.size.cy), std::pair(size.cx, size.cy)) << lines.text.cx;
        EXPECT_EQ(measure.lineHeight, lineHeight) << lines.text.cx;
    }
}

TEST(ToolGeometry, APanStepIsAShareOfTheExtentTruncatedTowardZero)
{
    // The share is taken in double precision, where 29 % of 100 pixels comes to just under 29.
    const struct {
        long extent;
        short percent;
        short step;
    } cases[] = {{100, 29, 28}, {100, 58, 57}, {100, 50, 50}, {640, 10, 64}, {100, -29, -28}, {0, 30, 0}};
    // For -29 the product lies just above -29 and becomes -28; rounding down would give -29. An
    // extent of 0 gives no step.
    for (const auto& [extent, percent, step] : cases) EXPECT_EQ(PanStep(extent, percent), step) << percent;
}

} // namespace
} // namespace mivra
