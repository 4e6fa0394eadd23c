/*
 * Implements a page over immutable sheet data that its copies share, while layers, markups, view
 * and scene belong to each page. A page starts without geometry; Load supplies it, and Unload
 * takes it away once the page is relinquished and idle. A load moves from idle to running and
 * back, or through aborted when someone calls Abort, whose end is announced later. Listeners may
 * call back in during an event, so the phase is tested again and the page keeps itself alive
 * meanwhile.
 */
#include "siblings/model/page.h"

#include <algorithm>

#include "framework/text.h"
#include "siblings/model/page_parts.h"
#include "siblings/model/page_view.h"
#include "siblings/model/source_stream.h"
#include "siblings/model/value_scanner.h"

namespace mivra {
namespace {

// The view at which a sheet opens, in any letter case.
constexpr wchar_t kInitialView[] = L"initial";

} // namespace

IVnPage* CVnPageUtil::Create(IUnknown* page) noexcept
{
    ComPtr<Page> copy;
    Boundary([&] {
        if (const Page* source = Page::From(page)) copy = source->MakeCopy();
    });
    // Hands the reference over to the caller. After a failure copy is still empty, and the answer
    // is null.
    return copy.Detach();
}

// Sizes come from sheet_, because the parameter has already been moved from; sheet_ must therefore
// stay declared before the vectors. Their entries share the indexes of the sheet's own lists.
Page::Page(std::shared_ptr<const SheetData> sheet, double order, Role role)
    : sheet_(std::move(sheet)), order_(order), role_(role), nodeFlags_(sheet_->nodes.size()),
      links_(sheet_->links.size()), nodes_(sheet_->nodes.size()), objects_(sheet_->objects.size())
{
    for (const LayerData& layer : sheet_->layers) layers_.push_back(layer.visible);
    for (const MarkupData& markup : sheet_->markups) markups_.push_back({markup.status});
}

HRESULT Page::FinalConstruct()
{
    paper_ = Make<PagePaper>(*sheet_);
    paperLayer_ = Make<PaperLayer>(*this);
    scene_.SetSheet(sheet_->width, sheet_->height, sheet_->paperColor, sheet_->modelUnits);
    ShowLayers();
    ShowMarkups();
    // Of several views with this name, the last one stays.
    for (const ViewData& view : sheet_->views) {
        if (EqualsIgnoringCase(view.name, kInitialView)) Show(view);
    }
    return S_OK;
}

Page* Page::From(IUnknown* object)
{
    return ImplementationOf<Page>(QueryInterfaceOrNull<IVnPage>(object));
}

ComPtr<Page> Page::MakeCopy() const
{
    const ComPtr<Page> copy = Make<Page>(sheet_, order_, Role::kCopy);
    copy->TakeStateOf(*this);
    return copy;
}

STDMETHODIMP Page::put_SourcePage(IDispatch* page)
{
    return Boundary([&] {
        const Page* source = From(page);
        // Both pages must share the very same sheet data, since the state is copied by index and
        // would not fit another sheet.
        if (!source || source->sheet_ != sheet_) return E_INVALIDARG;
        const auto self = KeepAlive();
        TakeStateOf(*source);
        return S_OK;
    });
}

void Page::TakeStateOf(const Page& source)
{
    markups_ = source.markups_;
    markupsVisible_ = source.markupsVisible_;
    statusHighlightVisible_ = source.statusHighlightVisible_;
    ShowMarkups();
    FillObjectCollections();
    for (uint32_t node = 0; node < nodeFlags_.size(); ++node)
        SetNodeFlag(node, NodeFlag::kHidden, source.HasNodeFlag(node, NodeFlag::kHidden));
    // Read before the layers change and shown afterwards, so the source's view is what remains.
    const ViewData view = source.ShownView();
    ChangeLayers(source.layers_, source.layersExpression_);
    Show(view);
}

STDMETHODIMP Page::get_UsesDocumentName(VARIANT_BOOL* flag)
{
    return Return(ToVariantBool(sheet_->standsForDocument), flag);
}

STDMETHODIMP Page::get_PrintsThroughCopy(VARIANT_BOOL* flag)
{
    return Return(ToVariantBool(role_ == Role::kOriginal), flag);
}

STDMETHODIMP Page::get_Thumbnail(IUnknown** image)
{
    return Boundary([&] {
        // Clears the result first, so a sheet without a thumbnail answers S_FALSE with a null
        // image.
        ThrowIfFailed(Return(nullptr, image));
        return sheet_->thumbnail.empty() ? S_FALSE : CreateMemoryStream(sheet_->thumbnail).CopyTo(image);
    });
}

// There is never a path to give: the text is empty and the answer S_FALSE. The picture itself
// comes from get_Thumbnail.
STDMETHODIMP Page::get_ThumbnailPath(BSTR* path)
{
    const HRESULT result = ReturnText(L"", path);
    return FAILED(result) ? result : S_FALSE;
}

STDMETHODIMP Page::get_View(IDispatch** view)
{
    return Boundary([&] { return Make<PageView>(ShownView()).CopyTo(view); });
}

STDMETHODIMP Page::put_View(IDispatch* object)
{
    return Boundary([&] {
        const auto self = KeepAlive();
        const auto source = QueryInterfaceOrNull<IVnPageView>(object);
        if (!source) return E_INVALIDARG;
        ViewData view{GetText(source, &IVnPageView::get_Name), {}};
        ThrowIfFailed(source->get_Left(&view.area.min.x));
        ThrowIfFailed(source->get_Bottom(&view.area.min.y));
        ThrowIfFailed(source->get_Right(&view.area.max.x));
        ThrowIfFailed(source->get_Top(&view.area.max.y));
        // The sides may come from a foreign view object, so they are checked before they reach the
        // scene.
        if (!IsViewable(view.area)) return E_INVALIDARG;
        // A name that this sheet does not have could not be read back from the view text.
        if (!FindView(view.name)) view.name.clear();
        Show(view);
        return S_OK;
    });
}

// Gives the name of a view that the sheet has, otherwise the four sides separated by commas;
// put_ViewText accepts both forms.
STDMETHODIMP Page::get_ViewText(BSTR* text)
{
    return Boundary([&] {
        const ViewData view = ShownView();
        return ReturnText(FindView(view.name) ? view.name : FormatPaperRect(view.area, L','), text);
    });
}

STDMETHODIMP Page::put_ViewText(BSTR text)
{
    return Boundary([&] {
        const auto self = KeepAlive();
        // Names are tried first, so a view whose name looks like a rectangle can still be reached.
        if (const ViewData* named = FindView(TextOf(text)))
            Show(*named);
        else if (const std::optional<PaperRect> area = ParsePaperRect(TextOf(text)))
            Show({{}, *area});
        else
            return E_INVALIDARG;
        return S_OK;
    });
}

STDMETHODIMP Page::put_SavedView(BSTR parameters)
{
    return Boundary([&] { savedView_ = TextOf(parameters); });
}

ViewData Page::ShownView() const
{
    ViewData view{scene_.GetViewName(), {}};
    scene_.GetPageViewport(view.area.min, view.area.max);
    return view;
}

// Letter case counts here, unlike for the initial view. The pointer leads into the shared sheet
// and stays valid as long as that does.
const ViewData* Page::FindView(std::wstring_view name) const
{
    const auto view = std::ranges::find(sheet_->views, name, &ViewData::name);
    return view == sheet_->views.end() ? nullptr : &*view;
}

void Page::Show(const ViewData& view)
{
    scene_.SetViewFromPaper(view.area.min, view.area.max, view.name.c_str());
}

void Page::OnViewNameChanged(const std::wstring& name)
{
    const auto self = KeepAlive();
    Boundary([&] { events_.Raise(&IVnPageEvents::OnSetView, Bstr(name)); });
}

void Page::OnBeginCanvasUpdate(DrawReason reason, const RECT&)
{
    const auto self = KeepAlive();
    // Making the view object can fail, and the Boundary keeps that from reaching the caller.
    Boundary([&] {
        events_.Raise(&IVnPageEvents::OnBeginCanvasUpdate, static_cast<ULONG>(reason), Make<PageView>(ShownView()));
    });
}

void Page::OnEndCanvasUpdate(DrawReason reason)
{
    const auto self = KeepAlive();
    events_.Raise(&IVnPageEvents::OnEndCanvasUpdate, static_cast<ULONG>(reason));
}

void Page::RaiseCollectionChanged(const wchar_t* collection, std::wstring_view item)
{
    const auto self = KeepAlive();
    events_.Raise(&IVnPageEvents::OnCollectionChanged, Bstr(collection), Bstr(item));
}

STDMETHODIMP Page::get_LoadState(long* state)
{
    // An aborted load whose end is not yet announced still counts as loading.
    if (phase_ != LoadPhase::kIdle) return Return(PAGE_LOAD_STATE_LOADING, state);
    return Return(scene_.IsEmpty() ? PAGE_LOAD_STATE_UNLOADED : PAGE_LOAD_STATE_READY, state);
}

STDMETHODIMP Page::put_Asynchronous(VARIANT_BOOL asynchronous)
{
    asynchronous_ = asynchronous != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP Page::Load()
{
    return Boundary([&] {
        const auto self = KeepAlive();
        PostAbort();
        // Copied because a listener of the begin event may change the setting midway.
        const bool asynchronous = asynchronous_;
        if (asynchronous) wakeup_.Target();
        // A second Load joins the one that is running without another begin event; a synchronous
        // one then completes it on the spot.
        if (phase_ == LoadPhase::kIdle) {
            phase_ = LoadPhase::kRunning;
            events_.Raise(&IVnPageEvents::OnPageLoadBegin, Dispatch());
        }
        if (asynchronous) {
            // A listener may have ended the load during the begin event, and then there is nothing
            // to continue.
            if (phase_ != LoadPhase::kIdle) wakeup_.Post();
            return S_OK;
        }
        // The caller needs the scene now and is not there to lift a hold.
        held_ = false;
        ContinueLoad();
        return scene_.IsEmpty() ? E_ABORT : S_OK;
    });
}

// Every event may end the load, so the phase is looked at again after each.
void Page::ContinueLoad()
{
    const auto self = KeepAlive();
    const auto running = [&] { return phase_ == LoadPhase::kRunning; };
    // A hold stops only a running load; an aborted one goes on to its end.
    if (running() && held_) return;

    // A scene that still has its geometry keeps it, and the load then consists of the events
    // alone.
    if (running() && scene_.IsEmpty() && FAILED(Boundary([&] { scene_.SetGeometry(sheet_->geometry); })))
        return EndLoad(kLoadOutOfMemory);
    if (running()) events_.Raise(&IVnPageEvents::OnPaperColorReceived, sheet_->paperColor);
    if (running()) events_.Raise(&IVnPageEvents::OnPageProgress, 100);
    // Idle means that a listener has already ended or dropped the load, so no second end is
    // announced.
    if (phase_ != LoadPhase::kIdle) EndLoad(running() ? 0 : abortCode_);
}

void Page::EndLoad(long result)
{
    const auto self = KeepAlive();
    // Everything is reset before the event, so a listener can begin a new load from it without
    // having that load's wakeup cancelled.
    phase_ = LoadPhase::kIdle;
    held_ = false;
    wakeup_.Cancel();
    events_.Raise(&IVnPageEvents::OnPageLoadEnd, Dispatch(), result);
}

// Only records the abort and posts a wakeup; OnPageLoadEnd is raised later. Abort(-5) keeps -5,
// while Abort(0) is stored as kLoadAborted.
STDMETHODIMP Page::Abort(long code)
{
    return Boundary([&] {
        if (phase_ != LoadPhase::kRunning) return S_FALSE;
        phase_ = LoadPhase::kAborted;
        abortCode_ = code < 0 ? code : kLoadAborted;
        wakeup_.Post();
        return S_OK;
    });
}

STDMETHODIMP Page::PostAbort()
{
    return Boundary([&] {
        if (phase_ == LoadPhase::kAborted) EndLoad(abortCode_);
    });
}

STDMETHODIMP Page::Hold()
{
    // Outside a running load this clears the flag, so a hold cannot carry over into the next load.
    held_ = phase_ == LoadPhase::kRunning;
    return S_OK;
}

STDMETHODIMP Page::Resume()
{
    return Boundary([&] {
        if (std::exchange(held_, false)) wakeup_.Post();
    });
}

STDMETHODIMP Page::Relinquish()
{
    inUse_ = false;
    return S_OK;
}

// Answers S_FALSE while the page is in use or loading. Only the geometry goes; the layer and
// markup state stays for the next Load.
STDMETHODIMP Page::Unload()
{
    return Boundary([&] {
        if (inUse_ || phase_ != LoadPhase::kIdle) return S_FALSE;
        scene_.SetGeometry(nullptr);
        return S_OK;
    });
}

STDMETHODIMP Page::Drop()
{
    // Ends a load without OnPageLoadEnd. The phase and inUse_ must be reset first, or Unload would
    // refuse.
    phase_ = LoadPhase::kIdle;
    held_ = inUse_ = false;
    wakeup_.Cancel();
    return Unload();
}

} // namespace mivra
