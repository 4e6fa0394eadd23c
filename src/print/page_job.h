#pragma once

#include "print/page_ranges.h"
#include "print/printed_viewer.h"

#include <atomic>

namespace mivra {

class MivraPrintCanvas;

// What the page jobs of one print share. It belongs to the print thread while that runs.
struct PrintTarget {
    HDC dc = nullptr;
    DevMode devMode;
    PrintChoices choices;
    MivraPrintCanvas* canvas = nullptr;
};

// One page of a print. Only PrintPage runs on the print thread, and it touches nothing of the page but the scene of a
// private copy.
class CPrintPageJob {
public:
    CPrintPageJob(ComPtr<IVnPage> page, const PageArea& view);

    // Gives the printer this page's own paper, when the choices ask for that.
    void ApplyPagePaper(PrintTarget& target) const;

    HRESULT PreparePage(PrintedViewer& viewer, bool blackAndWhite);
    // S_FALSE when `stop` was set before a sheet.
    HRESULT PrintPage(PrintTarget& target, const std::atomic<bool>& stop) const;
    void CleanUp() { copy_.reset(); }

private:
    PagePlan ApplyHpipPaper(const PrintTarget& target) const;
    void PrintTile(const PrintTarget& target, const TileRecord& tile) const;

    ComPtr<IVnPage> page_;
    // As they were when the print was asked for.
    Bstr layersOn_, layersOff_;
    PageShape shape_;
    std::unique_ptr<PageCopy> copy_;
};

// In print order; none when any page of the document cannot be had. An entry that names no page gets no job.
std::vector<CPrintPageJob> BuildPageJobs(const PrintedViewer& viewer, const PageList& pageList, bool reverseOrder);

} // namespace mivra
