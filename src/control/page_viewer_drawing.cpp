#include "control/default_printer.h"
#include "control/page_viewer.h"
#include "control/sheet_area.h"
#include "support/viewer_state.h"
#include "support/wait_cursor.h"

namespace mivra {
namespace {

// Handles fit in 32 bits on both targets.
HDC DcOf(long dc)
{
    return static_cast<HDC>(LongToHandle(dc));
}

SheetArea WholePaper(IVnPagePaper& paper)
{
    SheetArea area;
    ThrowIfFailed(paper.get_Width(&area.max.x));
    ThrowIfFailed(paper.get_Height(&area.max.y));
    return area;
}

// What the page shows, and nothing where it cannot say: the area is taken only once the view has given all of it.
SheetArea AreaShownOrNone(IVnPage* page)
{
    SheetArea area{};
    Boundary([&] {
        if (const auto view = ViewOf(page)) area = AreaOf(*view);
    });
    return area;
}

} // namespace

// The print canvas has a view of its own, so the display keeps the one it has.
STDMETHODIMP CVnPageViewer::_Print(HDC dc, double left, double bottom, double right, double top, RECT clientRect,
                                   VARIANT_BOOL bkWhite, VARIANT_BOOL backPageOn, VARIANT_BOOL maintainAspectRatio,
                                   unsigned char outSideEdges)
{
    return Enter([&] {
        if (!page_ || !GetScene()) return E_FAIL;
        MivraPrintCanvas canvas;
        canvas.SetDC(dc);
        ThrowIfFailed(canvas.Initialize());

        // Before the canvas is attached, which is when it takes over the display's background.
        const ScopeExit restorePaper(
            [&, visible = settings_.paperVisible] { put_PaperVisible(ToVariantBool(visible)); });
        put_PaperVisible(backPageOn);
        MivraScene* scene = GetScene();
        if (!scene) return E_FAIL;

        canvas.SetScene(scene);
        canvas.SetOffset(clientRect.left, clientRect.top);
        canvas.SetSize(clientRect.right, clientRect.bottom);
        const bool white = bkWhite == VARIANT_TRUE;
        if (white) SwapColors(RGB(255, 255, 255), RGB(0, 0, 0));
        const ScopeExit giveSceneBack([&] {
            canvas.SetScene(nullptr);
            if (white) scene->RestoreColors();
            if (white && settings_.highlightLinks) scene->SetClearScale();
        });

        // Only a printer has pages; every other device context refuses them and is drawn into all the same.
        StartPage(dc);
        const HRESULT drawn =
            canvas.Print({left, bottom}, {right, top}, white, maintainAspectRatio == VARIANT_TRUE, outSideEdges);
        EndPage(dc);
        return drawn;
    });
}

STDMETHODIMP CVnPageViewer::Print(HDC dc, double left, double bottom, double right, double top, RECT rectClient,
                                  VARIANT_BOOL whiteBackground)
{
    return _Print(dc, left, bottom, right, top, rectClient, whiteBackground, VARIANT_FALSE, VARIANT_FALSE,
                  kWholePictureEdges);
}

STDMETHODIMP CVnPageViewer::PrintEx(long dc, double left, double bottom, double right, double top,
                                    VARIANT_BOOL whiteBackground)
{
    if (!dc) return E_INVALIDARG;
    const RECT device{0, 0, GetDeviceCaps(DcOf(dc), HORZRES), GetDeviceCaps(DcOf(dc), VERTRES)};
    return _Print(DcOf(dc), left, bottom, right, top, device, whiteBackground, VARIANT_FALSE, VARIANT_TRUE,
                  kWholePictureEdges);
}

STDMETHODIMP CVnPageViewer::DrawToDC(long dc, long left, long top, long right, long bottom)
{
    return Enter([&] {
        if (!InState(VIEWER_STATE_PAGE_LOADED)) return S_FALSE;
        return DrawCurrentView(DcOf(dc), {left, top, right, bottom}, VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE);
    });
}

HRESULT CVnPageViewer::PrintCurrentView(HDC dc, const RECT& place, VARIANT_BOOL whiteBackground)
{
    return Enter([&] { return DrawCurrentView(dc, place, whiteBackground, VARIANT_FALSE, VARIANT_TRUE); });
}

HRESULT CVnPageViewer::DrawCurrentView(HDC dc, const RECT& place, VARIANT_BOOL white, VARIANT_BOOL paper,
                                       VARIANT_BOOL keepAspect)
{
    // A page without a view has nothing to show.
    const auto view = ViewOf(page_);
    if (!view) return S_OK;
    const auto [min, max] = AreaOf(*view);
    return _Print(dc, min.x, min.y, max.x, max.y, place, white, paper, keepAspect, kWholePictureEdges);
}

STDMETHODIMP CVnPageViewer::SimplePrint(VARIANT_BOOL fullPage, VARIANT_BOOL whiteBackground)
{
    return Enter([&] {
        if (!InState(VIEWER_STATE_PAGE_LOADED) || InState(VIEWER_STATE_PRINTING) || !paper_ || !page_) return E_FAIL;
        const auto [min, max] = fullPage ? WholePaper(*paper_.Get()) : AreaShownOrNone(page_);
        const UniqueDc dc = CreateDefaultPrinterDc(max.x - min.x > max.y - min.y);

        const WaitCursor wait;
        const std::wstring name = documentName_;
        const DOCINFOW job{sizeof job, name.c_str(), nullptr, nullptr, 0};
        if (StartDocW(dc.get(), &job) <= 0) return E_FAIL;
        const HRESULT printed = PrintEx(HandleToLong(dc.get()), min.x, min.y, max.x, max.y, whiteBackground);
        // A job that the spooler could not finish has not been printed, whatever the page said.
        return EndDoc(dc.get()) > 0 ? printed : E_FAIL;
    });
}

} // namespace mivra
