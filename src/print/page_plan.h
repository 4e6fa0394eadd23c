#pragma once

#include "framework/spooler.h"
#include "print/print_layout.h"
#include "print/print_settings.h"

// How one page goes on paper. The printer, the preview and the tiles over the view all ask here.
namespace mivra {

struct PageShape {
    PagePaper paper;
    // See GetPageExtents; the whole paper for a page whose drawing has no area.
    PageArea drawing;
    // What the view shows.
    PageArea view;

    PageArea Chosen(PrintWhat what) const { return what == PrintWhat::View ? view : paper.Area(); }
};

struct PagePlan {
    CPrintLayout layout;
    int scalePercent = 0;
    // The result of CPrintLayout::ComputeTiles.
    HRESULT result = S_OK;
};

PagePlan LayoutPage(const PageShape& page, const PrintChoices& choices, const PrinterMetrics& metrics);

// 0 when the printer lists no papers.
WORD FindNearestPaper(const std::wstring& printer, TenthsSize size);

// Changes the choices and the device mode to the printer's paper that is nearest to `paper`, turned like it. All else
// in the device mode stays, copies and collation included.
void SetPrinterPaper(const PagePaper& paper, PrintChoices& choices, DevMode& mode);

// The plan for a page without printing it, and the printer's paper that it rests on. With `useZPXPaperSize` the
// choices are changed to the page's own paper; otherwise `context` is measured.
PagePlan PlanAhead(const PageShape& page, PrintChoices& choices, HDC context, PrinterMetrics& metrics);

} // namespace mivra
