#include "control/page_descriptor.h"
#include "control/page_viewer.h"
#include "control/parameter_list.h"
#include "control/sheet_area.h"
#include "control/source_path.h"
#include "framework/metafile_picture.h"
#include "support/com_helpers.h"
#include "support/page_content.h"

namespace mivra {
namespace {

// The sheet of that name, compared as the user's language compares texts, with case.
ComPtr<IVnPage> PageNamed(IVnItemCollection* pages, std::wstring_view name)
{
    for (long index = 1, count = ComCollection::GetCount(pages); index <= count; ++index)
        if (auto page = ComCollection::GetItemByIndex<IVnPage>(pages, index);
            page && IsSamePageName(GetText(page, &IVnPage::get_Name), name))
            return page;
    return nullptr;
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

    page_ = TakeKeptPage(Pages());
    if (!page_) page_ = ComCollection::GetItemByIndex<IVnPage>(Pages(), 1);
    if (!page_ || _LoadPage(CurrentPage(), VARIANT_FALSE) != S_OK) return S_FALSE;
    paper_ = GetPagePaper(page_);
    kept_.paramsPending = false;
    put__Params(PARAMS_VIEWER, Bstr(kept_.params));
    return RenderPageToMetafile(medium);
}

// The page that the kept parameters name, which they then no longer carry.
ComPtr<IVnPage> CVnPageViewer::TakeKeptPage(IVnItemCollection* pages)
{
    auto list = kept_.params.empty() ? std::nullopt : ParameterList::Parse(kept_.params);
    const auto name = list ? list->Find(L"page") : std::nullopt;
    if (!name || name->empty()) return nullptr;
    list->Take(L"page");
    kept_.params = list->Text();
    return PageNamed(pages, *name);
}

// Without a window the colours have no other way to the scene, and the picture would ignore the host's. The paper
// is always shown.
HRESULT CVnPageViewer::RenderPageToMetafile(STGMEDIUM& medium)
{
    MivraScene* scene = GetPageScene(page_);
    if (!scene) return S_FALSE;
    ApplyColorsTo(*scene);
    if (IVnPageLayer* paperLayer = scene->GetPaperLayer()) paperLayer->put_Visible(VARIANT_TRUE);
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
