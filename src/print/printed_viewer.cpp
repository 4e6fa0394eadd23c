/*
 * Reads from the viewer control what printing needs, such as its pages, the visible area and the
 * state bits, and makes page copies that can be recoloured for paper. The shape of the current
 * page and that of a copy are built the same way, from ReadPagePaper and the bounds of the scene.
 * They differ in failure: PrintedViewer answers with nothing when the paper cannot be read, while
 * PageCopy throws.
 */
#include "print/printed_viewer.h"

#include "framework/window.h"
#include "print/page_ranges.h"
#include "siblings/model/mivra_model.h"
#include "siblings/renderer/mivra_renderer.h"
#include "support/com_helpers.h"
#include "support/page_content.h"
#include "support/viewer_access.h"
#include "support/viewer_state.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

PageShape ShapeOf(const PagePaper& paper, const MivraScene* scene, const PageArea& view)
{
    MivraPoint min, max;
    if (scene) scene->GetGeometryBounds(min, max);
    const PageArea drawing = GetPageExtents({min.x, min.y, max.x, max.y}, paper.width, paper.height);
    // A page with an empty drawing area counts as large as its paper, so that there is still an
    // area to print.
    return {paper, drawing.IsEmpty() ? paper.Area() : drawing, view};
}

} // namespace

PrintedViewer::PrintedViewer(IVnPageViewer2& viewer, IViewCanvas* canvas, std::unique_ptr<PrintOwner> owner)
    : viewer_(viewer), canvas_(canvas), owner_(std::move(owner))
{
}

bool PrintedViewer::InState(ULONG mask) const
{
    return ViewerState::IsInState(&viewer_, mask);
}

void PrintedViewer::SetState(ULONG mask)
{
    ViewerState::SetState(&viewer_, mask);
}

void PrintedViewer::ClearState(ULONG mask)
{
    ViewerState::ClearState(&viewer_, mask);
}

std::wstring PrintedViewer::GetDocumentTitle() const
{
    const Bstr name(GetText(&viewer_, &IVnPageViewer2::get_DocumentName));
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    // Without the helper object the plain document name serves as title.
    return helper ? GetText(helper, &IUrlParameterHelper::GetDocumentTitle, name.Get()) : name.Text();
}

HWND PrintedViewer::ClientWindow() const
{
    return GetViewerClientWindow(&viewer_);
}

MivraScene* PrintedViewer::Scene() const
{
    Variant scene;
    if (canvas_) canvas_->GetScene(scene.Put());
    return static_cast<MivraScene*>(PointerOf(scene));
}

std::optional<PageArea> PrintedViewer::ViewArea() const
{
    const RECT client = ClientRectOf(ClientWindow());
    // Starts as the client area in pixels and is converted in place, one corner at a time. If
    // either corner fails nothing is returned, so a half-converted area never gets out.
    PageArea area{0, 0, static_cast<double>(client.right), static_cast<double>(client.bottom)};
    if (FAILED(viewer_._ScreenToPaper(&area.x0, &area.y0)) || FAILED(viewer_._ScreenToPaper(&area.x1, &area.y1)))
        return std::nullopt;
    return area;
}

std::optional<PageShape> PrintedViewer::CurrentPageShape() const
{
    const std::optional<PagePaper> paper = ReadPagePaper(GetCurrentPage(&viewer_));
    if (!paper) return std::nullopt;
    return ShapeOf(*paper, Scene(), ViewArea().value_or(PageArea{}));
}

std::vector<ComPtr<IVnPage>> PrintedViewer::Pages() const
{
    const ComPtr<IVnItemCollection> collection = GetPagesCollection(&viewer_);
    std::vector<ComPtr<IVnPage>> pages;
    // The collection counts from 1.
    for (long index = 1, count = ComCollection::GetCount(collection); index <= count; ++index) {
        pages.push_back(ComCollection::GetItemByIndex<IVnPage>(collection, index));
        // A list with a gap would shift the later pages to wrong entries in Resolve, so none is
        // returned at all.
        if (!pages.back()) return {};
    }
    // Stable, so pages with equal order values keep their order in the collection: values 2, 1, 1
    // give the second, the third and then the first page.
    std::ranges::stable_sort(pages, {}, [](const ComPtr<IVnPage>& page) {
        double order = 0;
        page->get_Order(&order);
        return order;
    });
    return pages;
}

ComPtr<IVnPage> PrintedViewer::Resolve(int entry, const std::vector<ComPtr<IVnPage>>& pages) const
{
    if (entry == kCurrentPage) return GetCurrentPage(&viewer_);
    // Entries count from 1: with three pages, entry 3 gives index 2 and entry 4 gives null. The
    // cast makes a negative index huge, so it fails the same comparison.
    return static_cast<size_t>(entry - 1) < pages.size() ? pages[entry - 1] : nullptr;
}

std::optional<PagePaper> ReadPagePaper(IVnPage* page)
{
    const ComPtr<IVnPagePaper> source = GetPagePaper(page);
    PagePaper paper;
    long units = 0;
    if (!source || FAILED(source->get_Width(&paper.width)) || FAILED(source->get_Height(&paper.height)) ||
        FAILED(source->get_Units(&units)))
        return std::nullopt;
    // The result is ignored on purpose of the rule above: only width, height and units are
    // required.
    source->get_Color(&paper.color);
    paper.units = static_cast<PaperUnits>(units);
    return paper;
}

PageCopy::PageCopy(IVnPage* original) : page_(ComPtr<IVnPage>::Adopt(CVnPageUtil::Create(original)))
{
    scene_ = GetPageScene(page_);
    // Thrown before Acquire, since the destructor with its matching Drop does not run for an
    // object whose constructor throws.
    if (!scene_) throw ComError{E_FAIL};
    page_->Acquire();
    page_->put_SourcePage(original);
}

PageCopy::~PageCopy()
{
    page_->Drop();
}

PageShape PageCopy::Shape(const PageArea& view) const
{
    const std::optional<PagePaper> paper = ReadPagePaper(page_);
    if (!paper) throw ComError{E_FAIL};
    return ShapeOf(*paper, scene_, view);
}

void PageCopy::DressForPaper(bool blackAndWhite)
{
    if (IVnPageLayer* const paperLayer = scene_->GetPaperLayer()) paperLayer->put_Visible(VARIANT_FALSE);
    if (MivraOverlay* const highlights = scene_->GetOverlay(kHighlightOverlay)) highlights->SetVisibility(false);

    // Undoes the colours of an earlier call. The preview dresses the same copy at each layout, and
    // a second swap on top of the first would cancel it.
    scene_->RestoreColors();
    // Black and white takes precedence. Otherwise a page on black paper has white and black
    // exchanged, so that its white lines do not vanish on a white sheet.
    if (blackAndWhite)
        scene_->SetBlackAndWhite();
    else if (const std::optional<PagePaper> paper = ReadPagePaper(page_); paper && paper->IsBlack())
        scene_->SwapColors(kOpaqueWhite, kOpaqueBlack);
}

} // namespace mivra
