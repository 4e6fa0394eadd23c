/*
 * Exercises the COM canvas that paints a window from a scene, with a real window and the bitmap
 * the canvas hands out. Scene changes show up at the next WM_PAINT, which Shown forces before it
 * copies the picture. The noted events tell how the canvas worked: a begin with its reason and an
 * end for a redraw, then a decoration when the window is painted. Until the view is zoomed or
 * panned, sheet x plus 50 gives view x.
 */
#include <cmath>

#include "framework/variant.h"
#include "idl/renderer.h"
#include "test_scene.h"

namespace mivra {
namespace {

// The sheet lies between x = 50 and x = 150 of the view, a pixel to the unit.
class ViewCanvasTest : public SceneTest, public IViewDecorator {
protected:
    static constexpr int kWidth = 200;

    void SetUp() override
    {
        // A window has to be visible to receive WM_PAINT. This shows it without activating it.
        ShowWindow(window_.get(), SW_SHOWNA);
        ASSERT_EQ(CoCreateInstance(CLSID_ViewCanvas, nullptr, CLSCTX_INPROC_SERVER, IID_IViewCanvas,
                                   reinterpret_cast<void**>(canvas_.Put())),
                  S_OK);
        ASSERT_EQ(canvas_->AttachWindow(window_.get(), this), S_OK);
        canvas_->SetSize(kWidth, kSide);
        canvas_->SetBackgroundColor(kDesk);
        canvas_->SetScene(Variant::Pointer(scene_.get()));
    }

    void STDMETHODCALLTYPE DrawOverView() override { Note(L"decorated"); }

    // What the canvas shows after a WM_PAINT, if one is due.
    Pixels Shown() { return Painted(canvas_.Get(), window_.get(), kWidth, kSide); }

    Pixels Redrawn()
    {
        // The scene ends as it was, but the canvas has to draw it afresh, which gives a reference
        // for pictures that were patched or shifted.
        scene_->SetPaperVisible(false);
        scene_->SetPaperVisible(true);
        return Shown();
    }

    void LoadHeavySheet()
    {
        // The squares fall on 81 places, more than 860 deep, so the sheet looks simple but takes
        // long to draw.
        for (int i = 0; i < 70'000; ++i) AddSquare(builder_, 5 + i % 9 * 10, 5 + i / 9 % 9 * 10, 6, Stroked(0));
        Load();
    }

    UniqueWindow window_{CreateWindowExW(WS_EX_TOPMOST, L"STATIC", nullptr, WS_POPUP, 0, 0, kWidth, kSide, nullptr,
                                         nullptr, nullptr, nullptr)};
    ComPtr<IViewCanvas> canvas_;
};

TEST_F(ViewCanvasTest, PaintsItsWindowOnlyWhenThereIsCause)
{
    AddSquare(builder_, 0, 0, 10, {.fill = kRed});
    Load();
    UpdateWindow(window_.get());
    EXPECT_EQ(TakeEvents(), (Events{L"begin changed", L"end", L"decorated"}));
    HDC dc = nullptr;
    ASSERT_EQ(canvas_->GetViewDC(&dc), S_OK);
    EXPECT_EQ(GetPixel(dc, 55, 5), kRed);
    EXPECT_EQ(GetPixel(dc, 45, 5), kDesk);

    // A hit test, a print and colours that are set once more.
    MivraSelectCanvas().SetScene(scene_.get());
    canvas_->SetScene(Variant::Pointer(scene_.get()));
    Printed();
    // The paper has this colour already, so it must not count as a change.
    scene_->NotifyPaperColor(kPaper);
    canvas_->Update();
    UpdateWindow(window_.get());
    EXPECT_EQ(TakeEvents(), Events{});

    canvas_->Refresh();
    UpdateWindow(window_.get());
    EXPECT_EQ(TakeEvents(), (Events{L"begin exposed", L"end", L"decorated"}));

    // Takes the scene from the canvas, which then shows bare background where the red square was.
    scene_->SetNullCanvas();
    EXPECT_EQ(canvas_->GetScene(Variant().Put()), S_FALSE);
    canvas_->Update();
    EXPECT_EQ(GetPixel(dc, 55, 5), kDesk);
}

TEST_F(ViewCanvasTest, HighlightsComeAndGoWithoutATrace)
{
    AddLine(builder_, {{10, 10}, {40, 13}, {10, 30}}, {.stroke = kInk, .fill = kNoPaint, .node = 0});
    // Crosses the strokes of node 0, so taking a highlight off has to restore a line that does not
    // belong to it.
    AddLine(builder_, {{0, 0}, {100, 70}}, Stroked(1));
    builder_.AddText(L"Note", {30, 30}, {}, {.node = 0});
    AddSquare(builder_, 60, 70, 20, {.fill = kNoPaint, .link = 0});
    AddLine(builder_, {{0, 95}, {100, 95}}, {.stroke = kInk, .fill = kNoPaint, .strokeWidth = 2, .markup = 0});
    Load();
    scene_->SetHighlightColor(kRed);
    scene_->SetSelectColor(kBlue);
    scene_->SetHyperlinkColor(kGreen);
    const Pixels plain = Shown();

    scene_->SetNodeHighlighted(0, true);
    EXPECT_EQ(Shown().At(61, 10), kRed);
    // Selection wins over highlighting: the same pixel goes from red to blue.
    scene_->SetNodeSelected(0, true);
    scene_->SetLinkHighlighted(0, true);
    const Pixels patched = Shown();
    ExpectPixels(patched, {{61, 10, kBlue}, {120, 70, kGreen}});
    EXPECT_EQ(patched.Differences(Redrawn()), 0);

    scene_->GetOverlay(kHighlightOverlay)->SetVisibility(false);
    EXPECT_EQ(Shown().Differences(plain), 0);
    scene_->GetOverlay(kHighlightOverlay)->SetVisibility(true);
    scene_->SetClearScale();
    ExpectPixels(Shown(), {{120, 70, kGreen}, {100, 95, RGB(179, 179, 179)}});
    scene_->RestoreColors();
    Shown();

    scene_->SetNodeHighlighted(0, false);
    scene_->SetNodeSelected(0, false);
    scene_->SetLinkHighlighted(0, false);
    EXPECT_EQ(Shown().Differences(plain), 0);

    scene_->SetMarkupStatusColor(0, kRed);
    // The markup's line covers rows 94 and 95, so its status colour appears beside it and leaves
    // the line itself black.
    ExpectPixels(Shown(), {{100, 95, kInk}, {100, 97, kRed}});
    scene_->SetMarkupStatusVisible(false);
    EXPECT_EQ(Shown().Differences(plain), 0);
}

TEST_F(ViewCanvasTest, NarrowStrokesCoverWhatAPrinterWouldInk)
{
    for (const float width : {2, 3, 4}) {
        AddSquare(builder_, 10, 10, 20, Stroked(width));
        AddLine(builder_, {{40, 30}, {40, 10}, {90, 10}}, Stroked(width));
        builder_.MoveTo({30, 70});
        builder_.ArcTo(20, 20, 0, false, true, {70, 70});
        builder_.ArcTo(20, 20, 0, false, true, {30, 70});
        builder_.EndPath(Stroked(width));
        Load();

        const Pixels shown = Shown(), printed = Printed();
        int wrong = 0;
        printed.ForEach([&](int x, int y) {
            // Distance of the pixel's centre from the edge of the stroke, negative inside it. With
            // width 4, pixel (50, 50) lies about 0.5 off the circle and gets -1.5, so it must be
            // ink. Pixels within 0.9 of the edge may go either way.
            const double offCircle = std::abs(std::hypot(x + 0.5 - 50, y + 0.5 - 70) - 20) - width / 2;
            if (y < 40)
                wrong += shown.At(x + 50, y) != printed.At(x, y);
            else if (std::abs(offCircle) > 0.9)
                wrong += shown.At(x + 50, y) != (offCircle < 0 ? kInk : kPaper);
        });
        EXPECT_EQ(wrong, 0) << width;
    }
}

TEST_F(ViewCanvasTest, ADraggedSheetLooksAsIfDrawnAnew)
{
    LoadHeavySheet();
    scene_->Zoom({0, -300}, nullptr);
    Shown();
    scene_->SetAllowGreeking(true);
    // Steps in opposite directions uncover strips on different sides, and errors in shifting the
    // picture would add up over the updates.
    for (const POINT step : {POINT{13, 7}, POINT{-40, 0}, POINT{5, -31}}) {
        scene_->Pan(step);
        canvas_->Update();
    }
    EXPECT_EQ(Shown().Differences(Redrawn()), 0);
}

TEST_F(ViewCanvasTest, AHeavySheetIsGreekedUntilTheZoomEnds)
{
    LoadHeavySheet();
    Shown();
    scene_->SetAllowGreeking(true);
    // Doubles the scale about the centre at x = 100, so the edge at view x = 95 moves to 90.
    scene_->Zoom({0, -240}, nullptr);
    TakeEvents();
    // The edge of the square at x = 45 is two pixels wide while it is only enlarged.
    ExpectPixels(Shown(), {{89, 46, kPaper}, {90, 46, kInk}, {91, 46, kInk}});
    EXPECT_EQ(TakeEvents().front(), L"begin greeked");

    scene_->SetAllowGreeking(false);
    ExpectPixels(Shown(), {{90, 46, kInk}, {91, 46, kPaper}});
    EXPECT_EQ(TakeEvents().front(), L"begin changed");
}

TEST_F(ViewCanvasTest, KeepsItsPictureWhileTheSceneIsLentOut)
{
    scene_->SetSheet(kSide, kSide, kGreen);
    Shown();
    TakeEvents();
    {
        MivraDisplayCanvas preview;
        // Borrows the scene until the end of the block. Meanwhile the view canvas paints the
        // picture it already has, so the hidden paper still shows green.
        preview.SetScene(scene_.get());
        scene_->SetPaperVisible(false);
        EXPECT_EQ(Shown().At(100, 50), kGreen);
        EXPECT_EQ(TakeEvents(), Events{L"decorated"});
    }
    UpdateWindow(window_.get());
    EXPECT_EQ(TakeEvents().size(), 3u);
    EXPECT_EQ(Shown().At(100, 50), kDesk);
}

TEST_F(ViewCanvasTest, AListenerMayRepaintAndThenTearEverythingDown)
{
    listener_ = [&](const std::wstring& event) {
        // A refresh requested from within a drawing must not start another one, or the events
        // would repeat without end.
        if (event == L"end") canvas_->Refresh();
    };
    canvas_->Refresh();
    EXPECT_EQ(TakeEvents(), (Events{L"begin changed", L"end", L"decorated"}));

    listener_ = [&](const std::wstring&) {
        // Takes away the scene, the window and the test's reference to the canvas while Refresh is
        // still running. The canvas must notice this before it goes on, as neither an end nor a
        // decoration may follow.
        scene_.reset();
        window_.reset();
        canvas_ = nullptr;
    };
    canvas_->Refresh();
    EXPECT_EQ(TakeEvents(), Events{L"begin exposed"});
}

} // namespace
} // namespace mivra
