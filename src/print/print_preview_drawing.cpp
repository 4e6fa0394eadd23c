/*
 * Works out the print preview and paints it: a picture of the paper with the page on it, dimension
 * lines around the picture and the texts beside it. Layout comes first; it stores the plan, the
 * paper size in millimetres, the paper units and the placement of the page, and PaintPicture and
 * DrawDimensions draw from those members. Within Layout the canvas gets its size before PlacePage
 * runs, because PlacePage turns printer dots into pixels of that canvas. Layout ends by
 * invalidating both the picture and the dimensions, so that they are repainted from the same plan.
 */
#include "print/print_preview.h"

#include "framework/module.h"
#include "framework/text.h"
#include "print/dialog_items.h"
#include "resources/ids/panes.h"
#include "resources/ids/print.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr int kShadowPixels = 5;
constexpr int kArrowPixels = 5;
constexpr COLORREF kOutlineColor = RGB(0x96, 0x96, 0x96);

std::wstring UnitLabel(PaperUnits units)
{
    return LoadResourceString(units == PaperUnits::Inches ? IDS_UNIT_INCHES : IDS_UNIT_MILLIMETRES);
}

std::wstring SizeText(double width, double height, PaperUnits units)
{
    return FormatText(L"%.1f x %.1f %s", width, height, UnitLabel(units).c_str());
}

SIZE TextSize(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// A horizontal or vertical line with an arrowhead at each end and a text over its middle.
void DrawDimension(HDC dc, POINT from, POINT to, const std::wstring& text)
{
    // Step from a tip to the base of its arrowhead. The two components are swapped for the wings:
    // a horizontal line with its tip at (10, 20) and sign 1 has its base at (15, 20) and its wings
    // at (15, 18) and (15, 22).
    const POINT along = from.y == to.y ? POINT{kArrowPixels, 0} : POINT{0, kArrowPixels};
    const auto arrowhead = [&](POINT tip, int sign) {
        const POINT base{tip.x + sign * along.x, tip.y + sign * along.y};
        const POINT points[] = {
            {base.x - along.y / 2, base.y - along.x / 2}, tip, {base.x + along.y / 2, base.y + along.x / 2}};
        Polygon(dc, points, ARRAYSIZE(points));
    };
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // The signs make both arrowheads lie on the line, which holds only when `from` is left of `to`
    // or above it.
    arrowhead(from, 1);
    arrowhead(to, -1);

    const SIZE size = TextSize(dc, text);
    const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    RECT box{middle.x, middle.y, middle.x, middle.y};
    // The box starts as a point and grows both ways from the middle: a text of 40 x 13 pixels gets
    // a box of 46 x 14. Filling it in the dialog's colour interrupts the line behind the text.
    InflateRect(&box, size.cx / 2 + 3, size.cy / 2 + 1);
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

void MivraPrintPreview::Layout()
{
    relayoutPending_ = false;
    const PageShape page = page_->Shape(viewer_.ViewArea().value_or(PageArea{}));
    // Planning works on this copy, not on the user's settings. The steps below must use the copy
    // for the orientation and the other choices, so that they match the plan.
    PrintChoices choices = settings_;
    PrinterMetrics metrics;
    plan_ = PlanAhead(page, choices, settings_.printerIC.get(), metrics);

    const TenthsSize sheet = InOrientation(metrics.Paper(), choices.orientation);
    // Sizes come in tenths of a millimetre, and the sheets of a tiled print are joined to one
    // paper. A sheet of 2100 x 2970 in two columns and one row makes 420 x 297 mm.
    paperWidthMm_ = sheet.width * 0.1 * plan_.layout.Columns();
    paperHeightMm_ = sheet.height * 0.1 * plan_.layout.Rows();
    // The paper chosen in the dialog names the unit, also when each page goes on the paper nearest its own.
    paperUnits_ = GetPaperIdUnits(settings_.paperId);
    WriteTexts(page, choices, sheet);

    // FitPicture is given only the size of the area, so its result still has to be moved to where
    // the area lies in the dialog.
    RECT picture = FitPicture({Width(pictureArea_), Height(pictureArea_)}, paperWidthMm_, paperHeightMm_);
    OffsetRect(&picture, pictureArea_.left, pictureArea_.top);
    MoveTo(Item(IDC_PREVIEW_PICTURE), picture);
    // Must precede PlacePage, which reads the width and height back from the canvas.
    canvas_.SetSize(Width(picture), Height(picture));

    page_->DressForPaper(choices.printBW);
    view_ = PlacePage(page, choices, metrics);
    const auto [viewport, area] = view_.ClippedTo(plan_.layout.extent);
    page_->Scene().SetViewport(viewport.left, viewport.right, viewport.top, viewport.bottom);
    page_->Scene().SetViewFromPaper({area.x0, area.y0}, {area.x1, area.y1}, L"");
    Invalidate();
    // Reported last, when the texts and the stored placement already belong to the new plan.
    if (plan_.result == kErrorTooManyTiles) viewer_.Owner().ReportError(kErrorTooManyTiles);
}

PreviewView MivraPrintPreview::PlacePage(const PageShape& page, const PrintChoices& choices,
                                         const PrinterMetrics& metrics) const
{
    const CPrintLayout& layout = plan_.layout;
    const RECT picture{0, 0, canvas_.GetWidth(), canvas_.GetHeight()};
    // Without valid metrics there is no resolution to divide by, so the whole extent simply fills
    // the picture.
    if (!metrics.IsValid()) return {picture, layout.extent};

    const double mmPerDotX = kMmPerInch / metrics.dpiX, mmPerDotY = kMmPerInch / metrics.dpiY;
    // Dots become millimetres, then a share of the joined paper, then pixels; adding 0.5 rounds
    // positive values to the nearest pixel. At 600 dpi, 300 dots are 12.7 mm, which on a paper 210
    // mm wide and shown 420 pixels wide is 25.4, so pixel 25.
    const auto x = [&](int dots) { return TruncateToInt(dots * mmPerDotX * picture.right / paperWidthMm_ + 0.5); };
    const auto y = [&](int dots) { return TruncateToInt(dots * mmPerDotY * picture.bottom / paperHeightMm_ + 0.5); };
    if (layout.Tiles().size() == 1) {
        RECT dots = TileDeviceRect(layout.Tiles().front(), metrics);
        // Adds the printer's offsets, since the picture starts at the edge of the paper and not at
        // the printable area.
        OffsetRect(&dots, metrics.offsetX, metrics.offsetY);
        return {{x(dots.left), y(dots.top), x(dots.right), y(dots.bottom)}, layout.Tiles().front().area};
    }

    // Several sheets are shown as one large paper with the margins of one.
    const LONG marginX = x(metrics.offsetX), marginY = y(metrics.offsetY);
    // Millimetres of paper that one page unit takes once scaled: 12.7 for a page in inches at a
    // scale of 0.5. Dividing the paper between its margins by this gives the room in page units.
    const double mmPerUnit = MmPerUnit(page.paper.units) * layout.scale;
    // Centring is for whole sheets only, and is decided for each direction by itself: one column
    // and two rows are centred across but not down.
    const bool centre = choices.printWhat == PrintWhat::Sheet;
    return {{marginX, marginY, picture.right - marginX, picture.bottom - marginY},
            PlaceOnPaper(layout.extent, (paperWidthMm_ - 2 * metrics.offsetX * mmPerDotX) / mmPerUnit,
                         (paperHeightMm_ - 2 * metrics.offsetY * mmPerDotY) / mmPerUnit,
                         centre && layout.Columns() == 1, centre && layout.Rows() == 1)};
}

void MivraPrintPreview::WriteTexts(const PageShape& page, const PrintChoices& choices, TenthsSize sheet)
{
    const auto write = [this](int id, const std::wstring& text) { SetDlgItemTextW(dialog_, id, text.c_str()); };
    // Converts the sheet to the chosen unit: for inches this is 254, so a width of 2159 tenths is
    // written as 8.5. The size is that of a single sheet, also when several are joined in the
    // picture.
    const double tenthsPerUnit = 10 * MmPerUnit(paperUnits_);
    write(IDC_PREVIEW_PAPER_SIZE, SizeText(sheet.width / tenthsPerUnit, sheet.height / tenthsPerUnit, paperUnits_));
    const PageArea printed = page.Chosen(choices.printWhat);
    // The drawing keeps the unit of its own page, which may differ from the unit of the paper
    // above.
    write(IDC_PREVIEW_DRAWING_SIZE, SizeText(printed.Width(), printed.Height(), page.paper.units));
    write(IDC_PREVIEW_WHAT, ComboBox(Item(IDC_PRINT_WHAT)).SelectedText());
    write(IDC_PREVIEW_SCALE, FormatText(L"%d%%", plan_.scalePercent));

    // Also counted when there are too many to print, so that the user sees why.
    const bool laidOut = !plan_.layout.Tiles().empty() || plan_.result == kErrorTooManyTiles;
    const int tiles = static_cast<int>(plan_.layout.Columns() * plan_.layout.Rows());
    const bool counted = !choices.fitToPaper && choices.printHow == PrintHow::Tile && laidOut;
    const std::wstring format = LoadResourceString(tiles == 1 ? IDS_PREVIEW_ONE_SHEET : IDS_PREVIEW_TILE_COUNT);
    // An empty text is written when nothing is counted, so that the count of an earlier layout
    // does not stay.
    write(IDC_PREVIEW_TILE_COUNT, counted ? FormatText(format.c_str(), tiles) : L"");
}

void MivraPrintPreview::Invalidate()
{
    canvas_.Invalidate(false);
    // No background erase is asked for, because DrawDimensions fills the whole area around the
    // picture itself.
    InvalidateRect(Item(IDC_PREVIEW_DIMENSIONS), nullptr, FALSE);
}

void MivraPrintPreview::PaintPicture(HDC dc)
{
    // The page is drawn first, so that the tile outlines end up on top of it.
    canvas_.UpdateRect(ClientRectOf(Item(IDC_PREVIEW_PICTURE)));
    if (plan_.layout.Tiles().size() < 2) return;
    // Declared before the saved context: locals are destroyed in reverse order, so the context
    // lets go of the pen before the pen is deleted.
    const UniquePen pen(CreatePen(PS_DOT, 0, kTileOutlineColor));
    const SavedDc saved(dc);
    SelectObject(dc, pen.get());
    SetBkMode(dc, TRANSPARENT);
    for (const TileRecord& tile : plan_.layout.Tiles())
        DrawTileOutline(dc, view_.ToPixels(plan_.layout.WithMargins(tile, tile.fullArea)), tile.flags);
}

void MivraPrintPreview::DrawDimensions(HDC dc)
{
    const HWND window = Item(IDC_PREVIEW_DIMENSIONS);
    RECT paper = ClientRectOf(Item(IDC_PREVIEW_PICTURE));
    // Maps the two corners of the picture into the coordinates of the window that is painted here.
    MapWindowPoints(Item(IDC_PREVIEW_PICTURE), window, reinterpret_cast<POINT*>(&paper), 2);

    const UniquePen outline(CreatePen(PS_SOLID, 2, kOutlineColor));
    const SavedDc saved(dc);
    // Keeps the fills below off the picture, which is painted separately. The shadow can therefore
    // be filled as a full rectangle, of which only the strips to the right and below remain
    // visible.
    ExcludeClipRect(dc, paper.left, paper.top, paper.right, paper.bottom);
    const RECT client = ClientRectOf(window);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const RECT shadow{paper.left, paper.top, paper.right + kShadowPixels, paper.bottom + kShadowPixels};
    FillRect(dc, &shadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, outline.get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, paper.left - 1, paper.top - 1, paper.right + 2, paper.bottom + 2);

    SelectObject(dc, GetStockObject(BLACK_PEN));
    // Polygon fills the arrowheads with this brush.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // The font has to be selected before TextSize measures the labels.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog_, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const auto label = [this](double mm) {
        return FormatText(L"%.1f %s", mm / MmPerUnit(paperUnits_), UnitLabel(paperUnits_).c_str());
    };
    const std::wstring width = label(paperWidthMm_), height = label(paperHeightMm_);
    // Both lines keep the same distance from the paper. The upright line has its text across it,
    // so half the width of that text counts: a height label 52 pixels wide gives 31, while its box
    // reaches 29 from the line and stays clear of the paper.
    const LONG distance = std::max(TextSize(dc, height).cx, TextSize(dc, width).cy) / 2 + 5;
    DrawDimension(dc, {paper.left, paper.top - distance}, {paper.right, paper.top - distance}, width);
    DrawDimension(dc, {paper.left - distance, paper.top}, {paper.left - distance, paper.bottom}, height);
}

} // namespace mivra
