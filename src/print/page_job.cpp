/*
 * Prints pages one at a time. BuildPageJobs turns a page list into jobs on the viewer's side, and
 * each job then goes through PreparePage, PrintPage and CleanUp in that order. PreparePage makes
 * the private page copy whose scene PrintPage draws, so printing without it would dereference a
 * null copy. PrintPage settles the paper, lets LayoutPage cut the page into tiles and sends each
 * tile as one sheet. Failures inside travel as exceptions and leave as HRESULTs through Boundary.
 */
#include "print/page_job.h"

#include "framework/boundary.h"
#include "print/hpip_printers.h"
#include "siblings/renderer/mivra_renderer.h"
#include "support/com_helpers.h"
#include "support/viewer_state.h"

#include <algorithm>

namespace mivra {

CPrintPageJob::CPrintPageJob(ComPtr<IVnPage> page, const PageArea& view)
    : page_(std::move(page)), shape_{ReadPagePaper(page_).value_or(PagePaper{}), {}, view}
{
    // Read now and put on the copy in PreparePage, so layers switched on the page in between do
    // not alter the print.
    page_->get_LayersOff(layersOff_.Put());
    page_->get_LayersOn(layersOn_.Put());
}

void CPrintPageJob::ApplyPagePaper(PrintTarget& target) const
{
    // An HPIP job chooses its paper in ApplyHpipPaper instead.
    if (!target.choices.useZPXPaperSize || target.choices.hpipJob) return;
    SetPrinterPaper(shape_.paper, target.choices, target.devMode);
    // Must come before PrintPage measures the context, or the tiles would be laid out for the
    // previous paper.
    target.devMode.ApplyTo(target.dc);
}

HRESULT CPrintPageJob::PreparePage(PrintedViewer& viewer, bool blackAndWhite)
{
    return Boundary([&] {
        viewer.SetState(VIEWER_STATE_HOST_RESTRICTED);
        const ScopeExit unrestrict([&] { viewer.ClearState(VIEWER_STATE_HOST_RESTRICTED); });
        copy_ = std::make_unique<PageCopy>(page_);
        PageCopy& copy = *copy_;
        ThrowIfFailed(viewer->_LoadPage(copy.Get(), VARIANT_FALSE));

        if (!layersOff_.Empty()) copy->put_LayersOff(layersOff_);
        if (!layersOn_.Empty()) copy->put_LayersOn(layersOn_);
        // In black the halos of the markups would blot out what lies under them.
        if (const auto markups = QueryInterfaceOrNull<IVnPageMarkups>(copy.Get()); markups && blackAndWhite)
            markups->put_StatusHighlightVisible(VARIANT_FALSE);
        copy.DressForPaper(blackAndWhite);
        // The constructor knew just the paper and the view; the copy supplies the full shape, and
        // the view is carried over unchanged.
        shape_ = copy.Shape(shape_.view);
    });
}

HRESULT CPrintPageJob::PrintPage(PrintTarget& target, const std::atomic<bool>& stop) const
{
    return Boundary([&] {
        ApplyPagePaper(target);
        const PagePlan plan = target.choices.hpipJob
                                  ? ApplyHpipPaper(target)
                                  : LayoutPage(shape_, target.choices, PrinterMetrics::Read(target.dc));
        if (FAILED(plan.result)) return E_FAIL;

        MivraPrintCanvas& canvas = *target.canvas;
        canvas.SetDC(target.dc);
        ThrowIfFailed(canvas.Initialize());
        canvas.SetScene(&copy_->Scene());
        const ScopeExit detach([&] { canvas.SetScene(nullptr); });
        for (const TileRecord& tile : plan.layout.Tiles()) {
            // Tested between sheets, so a sheet that has been started is finished first.
            if (stop) return S_FALSE;
            PrintTile(target, tile);
        }
        return S_OK;
    });
}

PagePlan CPrintPageJob::ApplyHpipPaper(const PrintTarget& target) const
{
    CHpipJob& job = *target.choices.hpipJob;
    const TenthsSize paper = RoundedSizeInTenthsMm(shape_.paper.Area(), shape_.paper.units);
    const RECT drawing = PaperRectToTenthsMm(shape_.drawing, shape_.paper.units);
    // The page's y grows upwards and the job's downwards. On paper 2794 high, a drawing from 100
    // to 2694 with its top at 2600 instead would start 194 below the upper edge.
    if (!job.CreateDC(paper, {drawing.left, paper.height - drawing.top, drawing.right, paper.height - drawing.bottom}))
        throw ComError{E_FAIL};

    // The orientation stays unset: the library has turned the paper as it saw fit.
    PrintChoices choices;
    choices.fitToPaper = false;
    choices.printWhat = PrintWhat::View;
    choices.printHow = PrintHow::Clip;
    choices.scale = std::max(TruncateToInt(job.Scale()), kMinScalePercent);
    // The drawing also stands in as the view, so that PrintWhat::View lays out the drawing alone.
    return LayoutPage({shape_.paper, shape_.drawing, shape_.drawing}, choices, PrinterMetrics::Read(target.dc));
}

void CPrintPageJob::PrintTile(const PrintTarget& target, const TileRecord& tile) const
{
    const RECT picture = TileDeviceRect(tile, PrinterMetrics::Read(target.dc));
    target.canvas->SetOffset(picture.left, picture.top);
    target.canvas->SetSize(picture.right, picture.bottom);

    if (StartPage(target.dc) <= 0) throw ComError{E_FAIL};
    const PageArea& area = tile.area;
    const HRESULT drawn = target.canvas->Print({area.x0, area.y0}, {area.x1, area.y1}, true, false, tile.flags);
    if (target.choices.hpipJob) target.choices.hpipJob->PagePrinted();
    if (EndPage(target.dc) <= 0) throw ComError{E_FAIL};
    // A drawing error is raised only after EndPage, so that the sheet that was started is closed
    // first.
    ThrowIfFailed(drawn);
}

std::vector<CPrintPageJob> BuildPageJobs(const PrintedViewer& viewer, const PageList& pageList, bool reverseOrder)
{
    const std::vector<ComPtr<IVnPage>> pages = viewer.Pages();
    // The list is empty when any page cannot be had.
    if (pages.empty() && GetPageCount(viewer.Get()) > 0) return {};
    const std::optional<PageArea> view = viewer.ViewArea();
    if (!view) return {};
    std::vector<CPrintPageJob> jobs;
    for (const int entry : pageList) {
        // A page that has gone since it was chosen is left out; the others still print.
        if (const ComPtr<IVnPage> page = viewer.Resolve(entry, pages)) jobs.emplace_back(page, *view);
    }
    if (reverseOrder) std::ranges::reverse(jobs);
    return jobs;
}

} // namespace mivra
