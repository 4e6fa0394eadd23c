#include "print/page_plan.h"
#include "print/preview_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mivra {
namespace {

// Ten dots to the millimetre: 200 x 280 mm are printable on A4, and tiles overlap by 10 mm.
constexpr PrinterMetrics kA4 = {254, 254, 2000, 2800, 2100, 2970, 50, 70, {2000, 2800}};

CPrintLayout LayoutOf(double width, double height, const PrinterMetrics& metrics = kA4)
{
    CPrintLayout layout;
    layout.scale = 1;
    layout.extent = {0, 0, width, height};
    layout.SetPrinterMetrics(metrics);
    return layout;
}

TEST(Layout, CountsTilesUpToTheLimit)
{
    const struct {
        double width, height;
        HRESULT result;
        size_t tiles;
    } cases[] = {
        {200.39, 280, S_OK, 1},
        {200.41, 280, S_OK, 2},
        {379.9, 539.9, S_OK, 4},
        {380.1, 539.9, S_OK, 6},
        {19.9 * 190, 24.9 * 270, S_OK, 500},
        {19.9 * 190, 25.1 * 270, kErrorTooManyTiles, 0},
        // 65536 by 65536 tiles are 0 in 32 bits.
        {65535.5 * 190, 65535.5 * 270, kErrorTooManyTiles, 0},
        {INFINITY, 100, kErrorTooManyTiles, 0},
        {0, 100, kErrorNoPrintableArea, 0},
        {NAN, 100, kErrorNoPrintableArea, 0},
    };
    for (const auto& [width, height, result, tiles] : cases) {
        CPrintLayout layout = LayoutOf(width, height);
        EXPECT_EQ(layout.ComputeTiles(false), result) << width << " x " << height;
        EXPECT_EQ(layout.Tiles().size(), tiles) << width << " x " << height;
    }
}

TEST(Layout, RefusesWhatCannotBeTiled)
{
    // A label no longer than the overlap of 100 dots.
    EXPECT_EQ(LayoutOf(100, 100, {254, 254, 100, 90, 100, 90, 0, 0, {}}).ComputeTiles(false), kErrorTooManyTiles);
    EXPECT_EQ(LayoutOf(100, 100, {}).ComputeTiles(false), kErrorNoPrintableArea);
    CPrintLayout unscaled = LayoutOf(100, 100);
    unscaled.scale = 0;
    EXPECT_EQ(unscaled.ComputeTiles(false), kErrorNoPrintableArea);
}

TEST(Layout, CutsTheLastTilesAtTheEdgeOfThePage)
{
    CPrintLayout layout = LayoutOf(290, 340);
    ASSERT_EQ(layout.ComputeTiles(false), S_OK);
    std::vector<int> flags;
    for (const TileRecord& tile : layout.Tiles()) flags.push_back(tile.flags);
    EXPECT_EQ(flags, (std::vector{4 | 8, 4 | 2, 1 | 8, 1 | 2}));

    const TileRecord& last = layout.Tiles().back();
    EXPECT_NEAR(last.area.x0, 190, 1e-9);
    EXPECT_NEAR(last.area.y0, 270, 1e-9);
    EXPECT_EQ(last.area.x1, 290);
    EXPECT_NEAR(last.fullArea.x1, 390, 1e-9);
    // Half a sheet by a quarter, in the corner; above 150 dpi one dot lower, which the far edge does not follow.
    const RECT dots = TileDeviceRect(last, kA4);
    EXPECT_EQ(dots.left, 0);
    EXPECT_EQ(dots.top, 1);
    EXPECT_EQ(dots.right, 1004);
    EXPECT_EQ(dots.bottom, 702);

    // A whole page without a left inset goes one dot to the right.
    CPrintLayout whole = LayoutOf(200, 140);
    whole.tiling = false;
    ASSERT_EQ(whole.ComputeTiles(false), S_OK);
    const RECT page = TileDeviceRect(whole.Tiles().front(), kA4);
    EXPECT_EQ(page.left, 1);
    EXPECT_EQ(page.top, 699);
    EXPECT_EQ(page.right, 2000);
    EXPECT_EQ(page.bottom, 2800 - 699);
}

TEST(Layout, TurnsThePrinterToTheChosenOrientation)
{
    CPrintLayout layout;
    layout.scale = 1;
    layout.units = PaperUnits::Inches;
    layout.extent = {0, 0, 11, 7.8};
    layout.orientation = Orientation::Landscape;
    layout.SetPrinterMetrics(kA4);
    ASSERT_EQ(layout.ComputeTiles(false), S_OK);
    EXPECT_EQ(layout.Tiles().size(), 1u);
}

TEST(PagePlan, PrintsSheetForSheetOnlyWhenTheMarginsAreBlank)
{
    PrintChoices choices;
    choices.fitToPaper = false;
    PageShape page{{210, 297, PaperUnits::Millimetres}, {10, 20, 200, 280}, {}};
    const PagePlan matched = LayoutPage(page, choices, kA4);
    ASSERT_EQ(matched.layout.Tiles().size(), 1u);
    const TileRecord& tile = matched.layout.Tiles()[0];
    EXPECT_NEAR(tile.area.x0, 5, 1e-9);
    EXPECT_NEAR(tile.area.y0, 10, 1e-9);
    EXPECT_NEAR(matched.layout.WithMargins(tile, tile.area).y1, 297, 1e-9);

    page.drawing.x0 = 4;
    EXPECT_EQ(LayoutPage(page, choices, kA4).layout.Tiles().size(), 4u);
    choices.printHow = PrintHow::Clip;
    EXPECT_EQ(LayoutPage(page, choices, kA4).layout.Tiles().size(), 1u);

    // A sheet half the size of the paper matches it at twice its size.
    choices.printHow = PrintHow::Tile;
    choices.scale = 200;
    const PageShape half{{105, 148.5, PaperUnits::Millimetres}, {5, 10, 100, 140}, {}};
    EXPECT_EQ(LayoutPage(half, choices, kA4).layout.Tiles().size(), 1u);
}

TEST(PageExtents, MirrorTheDrawingAboutTheMiddleButNeverCutIt)
{
    const PageArea area = GetPageExtents({10, 0, 70, 99}, 100, 100);
    EXPECT_EQ(area.x0, 10);
    EXPECT_DOUBLE_EQ(area.x1, 86.4);
    EXPECT_EQ(area.y0, 0);
    EXPECT_EQ(area.y1, 99);
    EXPECT_DOUBLE_EQ(GetPageExtents({40, 0, 90, 1}, 100, 100).x0, 9.6);
}

TEST(Papers, FitsADrawing)
{
    const TenthsSize paper{2160, 2790}, printable{2030, 2680};
    const struct {
        TenthsSize document, extent;
        int percent;
    } cases[] = {
        {{2159, 2794}, {2000, 2500}, 100},
        {{2159, 2794}, {2100, 2500}, 96},
        {{4320, 5580}, {4000, 5000}, 49},
        {{1, 1}, {1, 1}, 9999},
        {{900000, 900000}, {900000, 900000}, 1},
        {{0, 5580}, {0, 0}, 49},
        {{0, 0}, {0, 0}, 100},
    };
    for (const auto& [document, extent, percent] : cases)
        EXPECT_EQ(FitPercent(paper, printable, document, extent), percent) << document.width << ", " << extent.width;
}

TEST(Papers, FindsTheFirstWithTheNearestDiagonal)
{
    const TenthsSize papers[] = {{2100, 2970}, {2970, 4200}, {4200, 2970}, {9140, 150000}};
    EXPECT_EQ(NearestPaperIndex(papers, {4100, 3000}), 1u);
    EXPECT_EQ(NearestPaperIndex(papers, {9000, 140000}), 3u);
    EXPECT_EQ(NearestPaperIndex({}, {2100, 2970}), std::nullopt);
}

TEST(PreviewGeometry, ThePaperPictureFillsItsRoomInOneDirectionAndIsCentredInTheOther)
{
    // The room of 300 x 200 pixels counts 301 x 201 with its edges; right and bottom are the picture's last pixels.
    const struct {
        double width, height;
        RECT expected;
    } cases[] = {{210, 297, {79, 0, 220, 200}}, {400, 100, {0, 62, 300, 136}}, {1, 1000, {150, 0, 151, 200}}};
    for (const auto& [width, height, expected] : cases) {
        const RECT picture = FitPicture({300, 200}, width, height);
        EXPECT_TRUE(EqualRect(&picture, &expected)) << width << " x " << height << ": " << picture.left << ", "
                                                    << picture.top << ", " << picture.right << ", " << picture.bottom;
    }
}

TEST(PreviewGeometry, ClippingKeepsScaleAndPlace)
{
    const PreviewView whole{{10, 10, 110, 210}, PlaceOnPaper({0, 0, 30, 60}, 50, 100, true, false)};
    const PreviewView clipped = whole.ClippedTo({0, 0, 30, 500});
    const RECT expected{30, 10, 90, 210};
    EXPECT_TRUE(EqualRect(&clipped.viewport, &expected));
    EXPECT_EQ(clipped.area, (PageArea{0, 0, 30, 100}));
}

} // namespace
} // namespace mivra
