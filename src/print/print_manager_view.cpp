/*
 * Outlines the print sheets over the viewer's picture and copies that picture to the clipboard.
 * LayoutTiles works out the sheets and keeps them in layout_, which OnEndDraw reads whenever the
 * view has been drawn with tiles shown. OfferTiles and ShowTiles bring the viewer's own tile state
 * into line with what printing wants. The clipboard path is separate: CopyToClipboard has
 * RenderToMetafile record the visible area and hands over the result.
 */
#include "print/print_manager.h"

#include "siblings/renderer/mivra_renderer.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "support/wait_cursor.h"

namespace mivra {
namespace {

// In hundredths of a millimetre.
RECT MetafileFrame(HDC screen, const RECT& pixels)
{
    // A view 960 pixels wide on a screen of 1920 pixels and 508 mm gives 100 * 960 * 508 / 1920 =
    // 25400, or 254 mm. The product is formed in 64 bits so that it cannot overflow a LONG, and a
    // resolution of 0 counts as 1 to avoid a division by zero.
    const auto convert = [screen](LONG length, int sizeIndex, int resolutionIndex) {
        const long long resolution = std::max(GetDeviceCaps(screen, resolutionIndex), 1);
        return static_cast<LONG>(100LL * length * GetDeviceCaps(screen, sizeIndex) / resolution);
    };
    return {0, 0, convert(pixels.right, HORZSIZE, HORZRES), convert(pixels.bottom, VERTSIZE, VERTRES)};
}

// What the clipboard accepts is its own.
template <class Owner>
bool GiveToClipboard(UINT format, Owner data)
{
    // After a successful SetClipboardData the system owns the handle, so it is released here; on
    // failure the owner still frees it.
    return data && SetClipboardData(format, data.get()) && data.release();
}

} // namespace

HRESULT CPrintMan::LayoutTiles(HDC printer)
{
    const std::optional<PageShape> page = viewer_.CurrentPageShape();
    if (!page) return E_FAIL;
    UniqueDc chosen;
    if (!printer) chosen = CreatePrinterIC(settings_.printerName, DevMode::FromGlobal(lastPrinter_.devMode.get()));
    PrintChoices choices = settings_;
    PrinterMetrics metrics;
    const PagePlan plan = PlanAhead(*page, choices, printer ? printer : chosen.get(), metrics);
    // Replaced even when the plan failed, so that OnEndDraw does not go on outlining the sheets of
    // an earlier plan.
    layout_ = plan.layout;
    if (plan.result == kErrorTooManyTiles) viewer_.Owner().ReportError(kErrorTooManyTiles);
    return FAILED(plan.result) ? E_FAIL : S_OK;
}

void CPrintMan::OfferTiles(bool offer)
{
    viewer_->put__TilesEnabled(ToVariantBool(offer));
    ShowTiles(offer);
}

void CPrintMan::ShowTiles(bool show)
{
    VARIANT_BOOL visible = VARIANT_FALSE;
    viewer_->get_TilesVisible(&visible);
    // The command does not say which state is wanted, so it is sent only when the present state
    // differs.
    if (visible != ToVariantBool(show)) viewer_->ExecuteCommand(UiItem::kTiles);
}

void CPrintMan::OnEndDraw(long, const VARIANT&)
{
    if (!viewer_.InState(VIEWER_STATE_TILES_SHOWN)) return;
    VARIANT_BOOL greeking = VARIANT_FALSE;
    viewer_->get__IsGreeking(&greeking);
    const HWND window = viewer_.ClientWindow();
    if (greeking || !window) return;

    const WindowDc dc(window);
    const UniquePen pen(CreatePen(PS_DOT, 0, kTileOutlineColor));
    const SelectedObject selected(dc, pen.get());
    const RECT client = ClientRectOf(window);
    // Far outside the window a dotted line would be slow to draw, and GDI's coordinates end.
    const auto nearX = [&](double x) { return std::clamp<LONG>(TruncateToInt(x), -2, client.right + 2); };
    // The vertical limits allow for the flip below: in a client area 600 high, y = 602 gives a top
    // of -4 and y = -3 a bottom of 602, both out of sight.
    const auto nearY = [&](double y) { return std::clamp<LONG>(TruncateToInt(y), -3, client.bottom + 2); };
    for (const TileRecord& tile : layout_.Tiles()) {
        PageArea area = layout_.WithMargins(tile, tile.area);
        if (FAILED(viewer_->_PaperToScreen(&area.x0, &area.y0)) || FAILED(viewer_->_PaperToScreen(&area.x1, &area.y1)))
            return;
        // Screen y counts upwards here while GDI counts downwards, so y1 gives the top: with a
        // height of 600, y0 = 100 and y1 = 300 become bottom 499 and top 298.
        const RECT frame{nearX(area.x0), client.bottom - nearY(area.y1) - 2, nearX(area.x1) + 1,
                         client.bottom - nearY(area.y0) - 1};
        DrawTileOutline(dc, frame, tile.flags);
    }
}

HRESULT CPrintMan::RenderToMetafile(UniqueEnhMetafile& metafile)
{
    MivraScene* const scene = viewer_.Scene();
    const HWND window = viewer_.ClientWindow();
    const std::optional<PageArea> area = viewer_.ViewArea();
    if (!scene || !window || !area) return E_FAIL;

    const WaitCursor wait;
    const WindowDc screen(window);
    const RECT client = ClientRectOf(window);
    const RECT frame = MetafileFrame(screen, client);
    // A description is two texts, the second of which stays empty here, and one more null character.
    const std::wstring title = viewer_.GetDocumentTitle();
    const std::wstring description = title + L'\0' + L'\0';
    const HDC recording = CreateEnhMetaFileW(screen, nullptr, &frame, title.empty() ? nullptr : description.c_str());
    if (!recording) return E_FAIL;
    // Closes the recording on every way out, so the caller may receive a metafile along with a
    // failure and must check the result. The canvas is declared later and therefore goes first,
    // while its device context still exists.
    const ScopeExit close([&] { metafile.reset(CloseEnhMetaFile(recording)); });

    MivraPrintCanvas canvas;
    canvas.SetScene(scene);
    canvas.SetDC(recording);
    canvas.SetSize(client.right, client.bottom);
    const HRESULT ready = canvas.Initialize();
    if (FAILED(ready)) return ready;
    return canvas.Print({area->x0, area->y0}, {area->x1, area->y1}, false, true, kWholePictureEdges);
}

HRESULT CPrintMan::CopyToClipboard()
{
    if (!OpenClipboard(nullptr)) return E_FAIL;
    const HRESULT result = Boundary([&] {
        if (!EmptyClipboard()) return E_FAIL;
        // The bitmap is an extra: if it cannot be had or placed, the copy goes on, and the
        // metafile alone decides the result.
        if (HBITMAP bitmap = nullptr; viewer_.Scene() && SUCCEEDED(viewer_.Canvas()->GetBitmap(&bitmap)))
            GiveToClipboard(CF_BITMAP, UniqueBitmap(bitmap));
        UniqueEnhMetafile metafile;
        ThrowIfFailed(RenderToMetafile(metafile));
        return GiveToClipboard(CF_ENHMETAFILE, std::move(metafile)) ? S_OK : E_FAIL;
    });
    // CloseClipboard comes first in the condition so that it runs whatever the result. Its own
    // failure counts only when the copy succeeded; otherwise the earlier error is kept.
    return CloseClipboard() || FAILED(result) ? result : E_FAIL;
}

} // namespace mivra
