/*
 * Works out the scale, paper and tiles for one page. LayoutPage is the core: it takes a page
 * shape, the choices and measured printer metrics, and returns a plan whose result must be checked
 * before its tiles are used. SetPrinterPaper moves the choices and device mode to the nearest
 * paper, and PlanAhead joins the two for callers that do not print.
 */
#include "print/page_plan.h"

namespace mivra {
namespace {

int ComputeFitScale(const PageShape& page, const PrintChoices& choices, const PrinterMetrics& metrics)
{
    // A sheet is fitted by its drawing, not by the whole paper, so that empty margins do not
    // shrink it.
    const PageArea drawing = choices.printWhat == PrintWhat::View ? page.view : page.drawing;
    return FitPercent(InOrientation(metrics.Paper(), choices.orientation),
                      InOrientation(metrics.printable, choices.orientation),
                      PaperSizeToTenthsMm(page.Chosen(choices.printWhat), page.paper.units),
                      RoundedSizeInTenthsMm(drawing, page.paper.units));
}

} // namespace

PagePlan LayoutPage(const PageShape& page, const PrintChoices& choices, const PrinterMetrics& metrics)
{
    const bool sheet = choices.printWhat == PrintWhat::Sheet;
    PagePlan plan;
    plan.scalePercent = choices.fitToPaper ? ComputeFitScale(page, choices, metrics) : choices.scale;

    CPrintLayout& layout = plan.layout;
    layout.units = page.paper.units;
    // Percent to factor: 85 becomes 0.85.
    layout.scale = plan.scalePercent * 0.01;
    layout.tiling = choices.printHow == PrintHow::Tile || choices.fitToPaper;
    layout.orientation = choices.orientation;
    layout.drawingExtent = page.drawing;
    // A fitted sheet is cut down to its drawing, the same area that ComputeFitScale measured
    // against the printable area.
    layout.extent = sheet && choices.fitToPaper ? page.drawing : page.Chosen(choices.printWhat);
    layout.SetPrinterMetrics(metrics);
    plan.result = layout.ComputeTiles(sheet && !choices.fitToPaper);
    return plan;
}

WORD FindNearestPaper(const std::wstring& printer, TenthsSize size)
{
    // A paper that the driver gives no name still counts.
    std::vector<TenthsSize> sizes;
    for (const SIZE paper : GetPaperSizes(printer)) sizes.push_back({paper.cx, paper.cy});
    const std::optional<size_t> nearest = NearestPaperIndex(sizes, size);
    const std::vector<WORD> ids = nearest ? GetPaperIds(printer) : std::vector<WORD>{};
    // Sizes and ids come from two separate queries, so the index is checked against the second
    // list before use.
    return nearest && *nearest < ids.size() ? ids[*nearest] : 0;
}

void SetPrinterPaper(const PagePaper& paper, PrintChoices& choices, DevMode& mode)
{
    const TenthsSize size = PaperSizeToTenthsMm(paper.Area(), paper.units);
    const WORD nearest = FindNearestPaper(choices.printerName, size);
    // Without a match both the choices and the device mode stay as they were.
    if (!nearest) return;
    choices.paperId = nearest;
    // A square paper counts as portrait.
    choices.orientation = size.height < size.width ? Orientation::Landscape : Orientation::Portrait;
    // An empty mode needs the printer's defaults first, as the paper and orientation are set on
    // top of them.
    if (!mode) mode = DevMode::Default(choices.printerName);
    mode.SetPaper(nearest);
    mode.SetLandscape(choices.orientation == Orientation::Landscape);
}

PagePlan PlanAhead(const PageShape& page, PrintChoices& choices, HDC context, PrinterMetrics& metrics)
{
    UniqueDc ownPaper;
    if (choices.useZPXPaperSize) {
        DevMode mode;
        SetPrinterPaper(page.paper, choices, mode);
        ownPaper = CreatePrinterIC(choices.printerName, mode);
    }
    // If no context could be made for the page's own paper, the caller's context is measured
    // instead. This follows SetPrinterPaper, so LayoutPage sees the changed orientation too.
    metrics = PrinterMetrics::Read(ownPaper ? ownPaper.get() : context);
    return LayoutPage(page, choices, metrics);
}

} // namespace mivra
