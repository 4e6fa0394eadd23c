#include "tests/print/print_fixture.h"

#include <cstdio>

namespace mivra {
namespace {

using Output = PrintFixture;

constexpr char kA4[] = R"(width="210" height="297")";

TEST_F(Output, IsTrueToScaleWithVectorsAndText)
{
    ASSERT_TRUE(Open(OnePage(kA4, R"(<path d="M50,60 h100" stroke="#f00" stroke-width="0.2"/>
                                     <path d="M30,150 v100" stroke="#00f" stroke-width="0.2"/>
                                     <text x="60" y="200" font-size="10">Stairwell</text>)")));
    Print([](const OpenDialog& dialog) { dialog.UseScale(L"100"); });

    const std::vector<PrintedSheet> sheets = printer.Sheets(200);
    ASSERT_EQ(sheets.size(), 1u);
    const SheetBox across = sheets[0].BoxOf(kRed).value(), down = sheets[0].BoxOf(kBlue).value();
    EXPECT_NEAR(across.Width(), 100, 0.5);
    EXPECT_NEAR(down.Height(), 100, 0.5);
    EXPECT_NEAR(across.left, 50, 0.5);
    EXPECT_NEAR(across.top, 60, 0.5);

    EXPECT_NE(printer.Text().find("Stairwell"), std::string::npos) << printer.Text();
    EXPECT_NE(printer.PostScript().find(" lineto"), std::string::npos);
    EXPECT_EQ(printer.PostScript().find("/ImageType"), std::string::npos);
}

TEST_F(Output, TilesOfALargeSheetCoverItWithoutAGap)
{
    // Every spot of the sheet lies in a column and a row of its own colour, so a tile tells where it was cut.
    constexpr int kWidth = 841, kHeight = 1189, kCell = 29, kColumns = kWidth / kCell, kRows = kHeight / kCell;
    std::string cells;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            char cell[100];
            std::snprintf(cell, sizeof cell, R"(<path d="M%d,%d h29 v29 h-29 z" fill="#%02x%02x00"/>)", column * kCell,
                          row * kCell, column * 5, row * 5);
            cells += cell;
        }
    }
    ASSERT_TRUE(Open(OnePage(R"(width="841" height="1189")", cells)));
    Print([](const OpenDialog& dialog) { dialog.UseScale(L"100"); });

    const std::vector<PrintedSheet> sheets = printer.Sheets(50);
    ASSERT_EQ(sheets.size(), 25u);
    std::vector<SheetBox> covered;
    for (const PrintedSheet& sheet : sheets) {
        const SheetBox ink = sheet.Ink().value();
        // One cell in from the corner there is a whole one.
        const COLORREF found = sheet.ColorAt(ink.left + kCell + 1, ink.top + kCell + 1);
        const int column = (GetRValue(found) + 2) / 5, row = (GetGValue(found) + 2) / 5;
        const SheetBox cell = sheet.BoxOf(found).value();
        EXPECT_NEAR(cell.Width(), kCell, 1.1);
        const double dx = column * kCell - cell.left, dy = row * kCell - cell.top;
        covered.push_back({ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy});
    }
    // Rows run from the bottom. Neighbours overlap by 100 dots.
    for (size_t tile = 0; tile < covered.size(); ++tile) {
        SCOPED_TRACE(tile);
        const SheetBox& box = covered[tile];
        EXPECT_NEAR(box.left, tile % 5 == 0 ? 0 : covered[tile - 1].right - 8.5, 1.5);
        EXPECT_NEAR(box.bottom, tile < 5 ? kHeight : covered[tile - 5].top + 8.5, 1.5);
    }
    EXPECT_NEAR(covered.back().right, kWidth, 1.5);
    EXPECT_NEAR(covered.back().top, 0, 1.5);
}

TEST_F(Output, HasTheChosenPagesInTheChosenOrder)
{
    ASSERT_TRUE(Open(kColouredPages));
    host->put_Page(Variant(2));
    ASSERT_TRUE(host.WaitUntilLoaded());
    Print();
    EXPECT_EQ(PageColours(printer), "g");

    Print([](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_RANGES);
        dialog.Type(IDC_PRINT_RANGE_TEXT, L"3, 1-2, 1");
    });
    EXPECT_EQ(PageColours(printer), "brgr");

    host.ClearEvents();
    Print([](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Text(IDC_PRINT_RANGE_TEXT), L"3, 1-2, 1");
        dialog.Click(IDC_PRINT_ALL_PAGES);
        dialog.Click(IDC_PRINT_REVERSE);
    });
    EXPECT_EQ(PageColours(printer), "bgr");
    EXPECT_EQ(host.Log({"OnInitLoadItem", "OnBeginLoadItem", "OnEndLoadItem"}), EventLog{});
}

TEST_F(Output, FitsASheetOrTheViewToThePaperAndLeavesOutHiddenLayers)
{
    ASSERT_TRUE(Open(OnePage(R"(width="40" height="20" units="in")",
                             R"(<path d="M1,1 h38 v18 h-38 z" fill="#f00"/>
                                <path d="M18,8 h4 v4 h-4 z" fill="#00f"/>
                                <path d="M5,5 h4 v4 h-4 z" fill="#0f0" layer="Notes"/>)")));
    host->put__LayersOff(L"Notes"_bstr);
    Print([](const OpenDialog& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_PRINT_LANDSCAPE));
        dialog.Choose(IDC_PRINT_PAPER, L"A3");
        EXPECT_EQ(dialog.Text(IDC_PRINT_SCALE), L"40");
    });
    std::vector<PrintedSheet> sheets = printer.Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].HeightMm(), 420, 1);
    const SheetBox drawing = sheets[0].BoxOf(kRed).value();
    EXPECT_NEAR(drawing.Height(), 38 * 25.4 * 0.4, 2);
    EXPECT_NEAR(drawing.Width(), 18 * 25.4 * 0.4, 2);
    EXPECT_NEAR(drawing.left + drawing.right, 297, 3);
    EXPECT_FALSE(sheets[0].BoxOf(kGreen));

    host->SetView(19, 9, 21, 11);
    Print([](const OpenDialog& dialog) { dialog.Choose(IDC_PRINT_WHAT, L"Current view"); });
    sheets = printer.Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_GT(sheets[0].BoxOf(kBlue).value().Width(), 270);
    EXPECT_FALSE(sheets[0].BoxOf(kRed));
}

TEST_F(Output, TurnsWhiteOnBlackPaperAndEveryColourBlackButNotInTheView)
{
    ASSERT_TRUE(Open(OnePage(R"(width="210" height="297" paper="black")",
                             R"(<path d="M20,20 h50 v50 h-50 z" fill="white"/>
                                <path d="M80,120 h50 v50 h-50 z" fill="#0f0"/>)")));
    Print();
    const PrintedSheet coloured = printer.Sheets().at(0);
    EXPECT_NEAR(coloured.BoxOf(kBlack).value().Width(), 50, 2);
    EXPECT_TRUE(coloured.BoxOf(kGreen));

    Print([](const OpenDialog& dialog) { dialog.Click(IDC_PRINT_BW); });
    const PrintedSheet black = printer.Sheets().at(0);
    EXPECT_NEAR(black.BoxOf(kBlack).value().Width(), 110, 2);
    EXPECT_FALSE(black.BoxOf(kGreen));
    EXPECT_EQ(host.ViewPixel(320, 240), kGreen);
}

TEST_F(Output, TakesThePaperFromTheDocumentAndKeepsTheCopies)
{
    ASSERT_TRUE(Open(OnePage(R"(width="594" height="420")", R"(<path d="M200,100 h200 v100 h-200 z" fill="#f00"/>)")));
    Print([](const OpenDialog& dialog) {
        dialog.Click(IDC_PRINT_PORTRAIT);
        dialog.Type(IDC_PRINT_COPIES, L"3");
        dialog.Click(IDC_PRINT_DOCUMENT_PAPER);
    });
    EXPECT_NE(printer.PostScript().find("copies=3"), std::string::npos);
    const PrintedSheet sheet = printer.Sheets().at(0);
    EXPECT_NEAR(sheet.WidthMm(), 420, 1);
    EXPECT_NEAR(sheet.BoxOf(kRed).value().Height(), 200, 2);
}

} // namespace
} // namespace mivra
