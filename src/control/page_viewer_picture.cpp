#include "control/page_viewer.h"
#include "control/parameter_list.h"
#include "control/sheet_area.h"
#include "control/source_path.h"
#include "framework/metafile_picture.h"
#include "support/com_helpers.h"
#include "support/page_content.h"

namespace mivra {
namespace {

// The sheet that a parameter string names, else the first.
ComPtr<IVnPage> ChoosePage(IVnItemCollection* pages, std::wstring_view params)
{
    const auto list = ParameterList::Parse(params);
    if (const auto name = list ? list->Find(L"page") : std::nullopt)
        if (auto page = ComCollection::GetItemByName<IVnPage>(pages, *name)) return page;
    return ComCollection::GetItemByIndex<IVnPage>(pages, 1);
}

} // namespace

STDMETHODIMP CVnPageViewer::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    return Enter([&] {
        if (!format || !medium) return E_POINTER;
        *medium = {};
        if (!(format->tymed & TYMED_MFPICT)) return DV_E_FORMATETC;

        const ScopedValue suppression(dirtyMarkSuppressed_, true);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        get_PageLoaded(&loaded);
        if (loaded) return ActiveXControl::GetData(format, medium);
        return Exists() ? S_FALSE : RenderKeptSource(*medium);
    });
}

// A container asks a control that it has never activated for its picture. The document is read for that alone; the
// source and its parameters stay kept for the activation.
HRESULT CVnPageViewer::RenderKeptSource(STGMEDIUM& medium)
{
    if (kept_.sourcePath.empty() || FAILED(RecreateDocument())) return S_FALSE;
    const ScopeExit closeDocument([&] { Boundary([&] { return RecreateDocument(); }); });

    const ComPtr<IVnDocument> document = document_;
    if (FAILED(document->put_SourcePath(Bstr(LocalPathFromFileUrl(kept_.sourcePath)))) ||
        FAILED(document->LoadAndWait()))
        return S_FALSE;

    page_ = ChoosePage(Pages(), kept_.params);
    if (!page_ || _LoadPage(CurrentPage(), VARIANT_FALSE) != S_OK) return S_FALSE;
    paper_ = GetPagePaper(page_);
    kept_.paramsPending = false;
    put__Params(PARAMS_VIEWER, Bstr(kept_.params));
    return RenderPageToMetafile(medium);
}

HRESULT CVnPageViewer::RenderPageToMetafile(STGMEDIUM& medium)
{
    MivraScene* scene = GetPageScene(page_);
    if (!scene) return S_FALSE;
    ApplyColorsTo(*scene);
    const SheetArea area = ShownArea(page_);

    const auto draw = [&](HDC dc, const RECT& bounds) {
        MivraPrintCanvas canvas;
        canvas.SetScene(scene);
        canvas.SetBackgroundColor(BackgroundInUse());
        canvas.SetDC(dc);
        canvas.SetSize(Width(bounds), Height(bounds));
        ThrowIfFailed(canvas.Initialize());
        return canvas.Print(area.min, area.max, false, true, kWholePictureEdges);
    };
    RenderMetafilePicture(Extent(), draw, medium);
    return S_OK;
}

} // namespace mivra
