/*
 * Draws the same scene once through the display canvas into a window and once by another route,
 * then counts the pixels that differ. For whole documents the other route is the print canvas, and
 * a small share of differences is allowed; for the hand-made figures the pictures must be
 * identical. Views, sizes and paper colour have to match on both sides before a comparison means
 * anything. A canvas is detached from its scene once its pictures are taken.
 */
#include <shlwapi.h>

#include <cmath>

#include "bench/dense_sheet.h"
#include "framework/variant.h"
#include "idl/renderer.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "test_scene.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

// The display writes its pixels itself, while paper gets vectors through GDI. Both have to show a sheet
// alike. A paper picture differs on purpose where strokes are a few pixels wide, and where texts are very
// large, so the samples are compared whole, and the dense sheet, all of whose lines are thin, zoomed in too.
class DisplayBesidePaper : public testing::Test {
protected:
    static constexpr int kWidth = 1131;
    static constexpr int kHeight = 800;
    // The share of inked pixels that must be equal: of 20,000, at most 100 may differ.
    static constexpr double kLeastAgreement = 0.995;

    // The assertions end the test at once, since everything later calls into the canvas. The
    // window is shown without being activated.
    void SetUp() override
    {
        ShowWindow(window_.get(), SW_SHOWNA);
        canvas_ = CreateInstance<IViewCanvas>(CLSID_ViewCanvas);
        ASSERT_TRUE(canvas_);
        ASSERT_EQ(canvas_->AttachWindow(window_.get(), nullptr), S_OK);
        canvas_->SetSize(kWidth, kHeight);
    }

    void CompareEveryPage(const wchar_t* name, bool zoomedIn, const std::function<void(IVnDocument*)>& source)
    {
        const auto document = CreateInstance<IVnDocument>(CLSID_ModelDocument);
        // The caller sets the source here, before the load that needs it.
        source(document);
        ASSERT_EQ(document->LoadAndWait(), S_OK) << name;
        ComPtr<IDispatch> pages;
        ASSERT_EQ(document->get_Pages(pages.Put()), S_OK);
        const auto collection = pages.As<IVnItemCollection>();
        for (long i = 1; i <= ComCollection::GetCount(collection); ++i) {
            const auto page = ComCollection::GetItemByIndex<IVnPage>(collection, i);
            // Makes Load return only when the page is complete, so the scene can be taken straight
            // after it.
            page->put_Asynchronous(VARIANT_FALSE);
            ASSERT_EQ(page->Load(), S_OK);
            Variant scene;
            ASSERT_EQ(page->get_Scene(&scene), S_OK);
            OLE_COLOR paper = 0;
            GetPagePaper(page)->get_Color(&paper);
            Compare(name, i, *static_cast<MivraScene*>(PointerOf(scene)), paper, zoomedIn);
        }
        // The canvas was given a bare pointer to the scene, so it lets go while the document is
        // still held.
        canvas_->SetScene(Variant{});
    }

private:
    void Compare(const wchar_t* name, long page, MivraScene& scene, COLORREF paper, bool zoomedIn)
    {
        canvas_->SetBackgroundColor(paper);
        canvas_->SetScene(Variant::Pointer(&scene));
        MivraPoint min, max;
        scene.GetPageViewport(min, max);
        const MivraPoint middle{(min.x + max.x) / 2, (min.y + max.y) / 2};
        // An eighth of the sheet to each side of the middle shows a quarter of its width and
        // height. On a sheet 400 wide the view runs from 150 to 250, four times as large as the
        // whole view.
        const MivraPoint quarter{(max.x - min.x) / 8, (max.y - min.y) / 8};
        const struct {
            const char* view;
            MivraPoint min, max;
        } views[] = {
            {"whole", min, max},
            {"zoomed in", {middle.x - quarter.x, middle.y - quarter.y}, {middle.x + quarter.x, middle.y + quarter.y}}};
        for (const auto& view : std::span(views, zoomedIn ? 2 : 1)) {
            SCOPED_TRACE(testing::Message()
                         << "page " << page << " of " << testing::PrintToString(name) << ", " << view.view);
            scene.SetViewFromPaper(view.min, view.max, nullptr);
            const Pixels shown = Shown();
            const Pixels printed = Printed(scene, view.min, view.max);

            int inked = 0, same = 0;
            shown.ForEach([&](int x, int y) {
                const COLORREF ours = shown.At(x, y), theirs = printed.At(x, y);
                // Pixels blank in both pictures are left out, or empty paper would hide the
                // faults: with 4,000 inked pixels among the 904,800, every one could be wrong and
                // 99.5 percent of the picture would still agree.
                if (ours == paper && theirs == paper) return;
                ++inked;
                same += ours == theirs;
            });
            // Without ink the check below would pass as 0 of 0.
            EXPECT_GT(inked, 0);
            EXPECT_GE(same, kLeastAgreement * inked) << same << " of " << inked << " inked pixels agree";
        }
    }

    Pixels Shown()
    {
        // The view has changed since the last picture, so the whole window has to be painted
        // afresh.
        InvalidateRect(window_.get(), nullptr, FALSE);
        return Painted(canvas_.Get(), window_.get(), kWidth, kHeight);
    }

    Pixels Printed(MivraScene& scene, MivraPoint min, MivraPoint max)
    {
        // Declared before the canvas, so that the device context outlives the canvas drawing on
        // it.
        Pixels pixels(kWidth, kHeight);
        MivraPrintCanvas canvas;
        canvas.SetScene(&scene);
        canvas.SetDC(pixels.Dc());
        canvas.SetSize(kWidth, kHeight);
        EXPECT_EQ(canvas.Print(min, max, false, true, kWholePictureEdges), S_OK);
        return pixels;
    }

    // Declared before the canvas too: members go in reverse order, so the canvas is released while
    // its window still exists.
    UniqueWindow window_{
        CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr)};
    ComPtr<IViewCanvas> canvas_;
};

// Thin lines and areas, whose every pixel the display has to place where GDI does: lines in every direction,
// ending between pixels and ties, and areas with slanted edges.
class DisplayPixels : public SceneTest {
protected:
    // Takes a new window and canvas each time, so nothing of an earlier picture can remain in the
    // next.
    Pixels Shown()
    {
        const UniqueWindow window(
            CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, kSide, kSide, nullptr, nullptr, nullptr, nullptr));
        ShowWindow(window.get(), SW_SHOWNA);
        const auto canvas = CreateInstance<IViewCanvas>(CLSID_ViewCanvas);
        EXPECT_EQ(canvas->AttachWindow(window.get(), nullptr), S_OK);
        canvas->SetSize(kSide, kSide);
        canvas->SetScene(Variant::Pointer(scene_.get()));
        Pixels pixels = Painted(canvas.Get(), window.get(), kSide, kSide);
        canvas->SetScene(Variant{});
        return pixels;
    }
};

TEST_F(DisplayPixels, AreTheVectorsPixels)
{
    constexpr int kDirections = 96;
    // Directions lie 3.75 degrees apart and lengths run from 8 to 38. The starts shift by quarters
    // and halves of a pixel, so that rounding and ties are met in many combinations.
    for (int i = 0; i < kDirections; ++i) {
        const double angle = 2 * 3.14159265358979 * i / kDirections, length = 8 + i % 5 * 7.5;
        const MivraPoint from{50 + (i % 3) * 0.25, 50 + (i % 2) * 0.5};
        AddLine(builder_, {from, {from.x + length * std::cos(angle), from.y + length * std::sin(angle)}},
                Stroked(0, i % 2 ? kRed : kInk));
    }
    AddLine(builder_, {{3, 3}, {12, 7}, {5, 15}, {20, 20}}, Stroked(0, kBlue));
    // Far shorter than a pixel, yet it must leave a dot, which the last check looks for at 90, 90.
    AddLine(builder_, {{90.4, 90.4}, {90.45, 90.45}}, Stroked(0));
    builder_.MoveTo({2, 80});
    builder_.LineTo({17.3, 97.8});
    builder_.LineTo({4.6, 91.1});
    builder_.ClosePath();
    builder_.EndPath({.fill = kGreen});
    AddLine(builder_, {{80, 2}, {98, 6}, {93.5, 19.2}, {82.2, 11}}, {.fill = kBlue});
    Load();

    const Pixels shown = Shown(), printed = Printed();
    // No tolerance here, unlike the comparison of whole documents: a single pixel placed
    // differently fails.
    EXPECT_EQ(shown.Differences(printed), 0);
    EXPECT_EQ(shown.At(90, 90), kInk);
}

// A heavy picture is shared out among threads in bands of rows. Wide strokes, lines and areas that cross the bands
// in every direction, dots and diagonals among them, have to come out as one thread draws them alone. A path of
// paper-coloured points in a corner makes the second picture heavy without changing what it shows.
TEST_F(DisplayPixels, AreTheSameInBandsAsOnOneThread)
{
    const auto addFigures = [](SheetBuilder& builder) {
        constexpr int kStrokes = 60;
        for (int i = 0; i < kStrokes; ++i) {
            // Every seventh stroke is only 0.4 long and comes out as a dot; the others are 10 to
            // 46 long. Widths are 1.5, 2.5 and 3.5.
            const double angle = 2 * 3.14159265358979 * i / kStrokes, length = i % 7 == 0 ? 0.4 : 10 + i % 4 * 12;
            const MivraPoint from{30 + i % 5 * 10.3, 20 + i % 6 * 10.7};
            const MivraPoint to{from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
            AddLine(builder, {from, to, {to.x + 3, to.y + 9}}, Stroked(1.5f + i % 3, i % 2 ? kRed : kBlue));
        }
        AddLine(builder, {{12, 12}, {60, 60}, {12, 84}}, Stroked(3, kInk));
        AddLine(builder, {{15, 40}, {40, 15}}, Stroked(0, kGreen));
        AddLine(builder, {{70, 15}, {88, 50}, {60, 80}}, {.fill = kGreen});
    };
    // These figures alone must stay light enough for one thread. Adding many more would have both
    // pictures shared out, and the comparison would prove nothing.
    addFigures(builder_);
    Load();
    const Pixels alone = Shown();

    constexpr int kPaperPoints = 6000;
    builder_.MoveTo({1, 95});
    // The points jump between x 1 and 4 and y 95 to 97. They come before the figures, so they
    // cannot paint over them.
    for (int i = 1; i < kPaperPoints; ++i) builder_.LineTo({1 + i % 2 * 3.0, 95 + i % 3 * 1.0});
    builder_.EndPath(Stroked(0, kPaper));
    addFigures(builder_);
    Load();
    const Pixels shared = Shown();

    int inked = 0;
    alone.ForEach([&](int x, int y) { inked += alone.At(x, y) != kPaper; });
    // Guards against two pictures that agree because hardly anything was drawn.
    EXPECT_GT(inked, 1500);
    EXPECT_EQ(shared.Differences(alone), 0);
}

TEST_F(DisplayBesidePaper, ShowTheSamplesAlike)
{
    for (const wchar_t* sample : {L"office.zpx", L"protected.zpx", L"missing-font.zpx"}) {
        CompareEveryPage(sample, false, [&](IVnDocument* document) {
            // Every sample gets the password, and all of them have to load with it set.
            document->put_Password(Bstr(L"harbour"));
            document->put_SourcePath(Bstr(ProjectPath(std::wstring(L"samples\\") + sample)));
        });
    }
}

TEST_F(DisplayBesidePaper, ShowADenseSheetAlike)
{
    const std::string zpx = DenseSheet().Zpx();
    CompareEveryPage(L"the dense sheet", true, [&](IVnDocument* document) {
        const auto* bytes = reinterpret_cast<const BYTE*>(zpx.data());
        // SHCreateMemStream copies the bytes and returns a reference that Adopt takes over. The
        // temporary releases it right after the setter, before the load, so the document has to
        // hold its own.
        document->put_SourceStream(
            ComPtr<IStream>::Adopt(SHCreateMemStream(bytes, static_cast<UINT>(zpx.size()))).Get());
    });
}

} // namespace
} // namespace mivra
