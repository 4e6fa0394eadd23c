#include "control/page_viewer.h"

#include "control/com_receiver.h"
#include "control/page_cache.h"
#include "control/source_path.h"
#include "resources/ids/control.h"
#include "resources/ids/shell.h"
#include "siblings/model/mivra_model.h"
#include "support/host_services.h"
#include "support/ui_item_names.h"
#include "support/ui_item_record.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

std::wstring ResolvedPath(IOleClientSite* site, BSTR path)
{
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    Bstr resolved;
    if (!helper || FAILED(helper->ResolvePath(site, path, resolved.Put()))) return std::wstring(TextOf(path));
    return resolved.Text();
}

// Hears a download's length on behalf of the document that reads it, so that a length learnt late reaches that
// document alone and never the control's announcement for the next stream.
class DownloadLengthSink final : public ComObject<IVnStreamLength> {
public:
    explicit DownloadLengthSink(ComPtr<IVnMivraDocument> document) : document_(std::move(document)) {}

    STDMETHODIMP put__StreamLength(VARIANT bytes) override
    {
        return Boundary([&] { return document_->put_StreamLength(Dereferenced(bytes).ulVal); });
    }
    STDMETHODIMP get__StreamLength(VARIANT* bytes) override
    {
        return Boundary([&] {
            ULONG length = 0;
            if (FAILED(document_->get_StreamLength(&length))) return S_OK;
            return ReturnVariant(static_cast<long>(length), bytes);
        });
    }

private:
    const ComPtr<IVnMivraDocument> document_;
};

std::wstring DocumentTitle(BSTR name)
{
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    Bstr title;
    if (!helper || FAILED(helper->GetDocumentTitle(name, title.Put()))) title = Bstr(TextOf(name));
    return title.Empty() ? LoadResourceString(IDS_UNTITLED_DOCUMENT) : title.Text();
}

// A window whose caption does not name the product is some other program's, and keeps its caption.
void ShowNameInCaption(HWND window, BSTR name)
{
    const std::wstring product = LoadResourceString(IDS_PRODUCT_NAME);
    if (!IsWindow(window) || WindowText(window).find(product) == std::wstring::npos) return;
    SetWindowTextW(window, (product + L" - " + DocumentTitle(name)).c_str());
}

} // namespace

STDMETHODIMP CVnPageViewer::put_SourcePath(BSTR value)
{
    return Enter([&] {
        if (InState(VIEWER_STATE_ABORTING_DOCUMENT) || HostKeepsDocument()) return S_FALSE;
        history_.newSource = true;
        if (TextOf(value).empty()) {
            ExecuteCommand(UiItem::kNew);
            return E_INVALIDARG;
        }
        const std::wstring path = ResolvedPath(ClientSite(), value);
        // The source is saved with the control.
        if (path != GetText(this, &CVnPageViewer::get_SourcePath)) SetDirty();
        // Window creation replays a source that came too early.
        if (!IsWindowReady()) {
            kept_.sourcePath = path;
            return S_FALSE;
        }
        return IsRemoteSource(path) ? LoadRemoteSource(path) : StartLoad({.path = LocalPathFromFileUrl(path)});
    });
}

STDMETHODIMP CVnPageViewer::put__SourceStream(IUnknown* value)
{
    return Enter([&] { return LoadStream({.stream = value}); });
}

bool CVnPageViewer::HostKeepsDocument()
{
    return FireOnUnloadItem(UiItem::kDocument, Variant(), Document());
}

HRESULT CVnPageViewer::LoadRemoteSource(const std::wstring& url)
{
    streamLength_ = 0;
    const auto opener = CreateInstance<IDownloadStreamOpener>(CLSID_DownloadStreamOpener);
    ComPtr<IStream> stream;
    if (!opener || FAILED(opener->Open(Bstr(url), stream.Put()))) return E_FAIL;
    // A download is named after its address, which only a host that can be told of it gets.
    if (FAILED(put__DocumentName(Bstr(url)))) return E_FAIL;
    return LoadStream({.stream = stream, .address = url});
}

HRESULT CVnPageViewer::LoadStream(const Source& source)
{
    if (InState(VIEWER_STATE_ABORTING_DOCUMENT) || HostKeepsDocument()) return S_FALSE;
    if (!source.stream) return E_INVALIDARG;
    if (IsWindowReady()) return StartLoad(source);
    kept_.sourceStream = source.stream.As<IStream>();
    return S_FALSE;
}

HRESULT CVnPageViewer::StartLoad(const Source& source)
{
    const ComPtr<IVnDocument> document = LoadDocument(source);
    // OnInitLoadItem may have closed the control or loaded something else.
    if (!document || document != document_ || !Exists()) return S_FALSE;
    const HRESULT result = Boundary([&] { return document->Load(); });
    if (FAILED(result) && document == document_) EndUnstartedLoad(VIEWER_STATE_LOADING_DOCUMENT);
    return result;
}

// Answers a new document object that is ready to read the source; null when the load is refused or fails.
ComPtr<IVnDocument> CVnPageViewer::LoadDocument(const Source& source)
{
    if (InState(VIEWER_STATE_ABORTING_DOCUMENT)) return nullptr;
    ResetEvent(signals_.noDocumentLoadRunning.get());
    ComPtr<IVnDocument> document;
    bool announced = false;
    // Signalled whatever happens, since final release waits for it.
    if (FAILED(Enter([&] { document = HandOver(source, announced); })) && announced)
        EndUnstartedLoad(VIEWER_STATE_LOADING_DOCUMENT);
    SetEvent(signals_.noDocumentLoadRunning.get());
    return document;
}

ComPtr<IVnDocument> CVnPageViewer::HandOver(const Source& source, bool& announced)
{
    FocusClientWindow();

    const auto host = ServiceHandler();
    std::wstring name(TextOf(AskService(host, HOST_SERVICE_DOCUMENT_NAME)));
    std::wstring path = source.path;
    if (path.empty()) path = TextOf(AskService(host, HOST_SERVICE_SOURCE_PATH));
    if (name.empty()) name = path;
    if (path.empty()) path = source.address;

    if (InState(VIEWER_STATE_PRINTING) || !AbortRunningLoads()) return nullptr;
    // The aborts may have closed the window; the source then waits for the next one.
    if (!Exists()) {
        if (source.stream)
            kept_.sourceStream = source.stream.As<IStream>();
        else
            kept_.sourcePath = path;
        return nullptr;
    }
    ThrowIfFailed(RecreateDocument());
    const ComPtr<IVnDocument> document = document_;
    reportedWarnings_.clear();
    pageCache_->Clear();
    AnnounceDocumentLoad();
    announced = true;

    document->put_SourceStream(source.stream.As<IStream>());
    document->put_SourcePath(Bstr(path));
    document->put_Password(L""_bstr);
    AttachStreamLength(source.stream);
    kept_.sourcePath.clear();
    kept_.sourceStream.Reset();
    if (receiver_) receiver_->HookDocumentEvents(document);
    if (!name.empty()) put__DocumentName(Bstr(name));
    FireOnInitLoadItem(UiItem::kDocument, document);
    SetCommandEnabled(UiItem::kSaveAs, false);
    return document;
}

bool CVnPageViewer::AbortRunningLoads()
{
    if (InState(VIEWER_STATE_LOADING_DOCUMENT) && FAILED(_AbortDocumentLoad(VARIANT_FALSE))) return false;
    return !InState(VIEWER_STATE_LOADING_PAGE) || SUCCEEDED(_AbortPageLoad());
}

// A load that does not start reports no end: nothing may count as loading for good, nor show progress for it.
void CVnPageViewer::EndUnstartedLoad(ULONG loading)
{
    ClearState(loading);
    if (!InState(VIEWER_STATE_LOADING_DOCUMENT | VIEWER_STATE_LOADING_PAGE)) ShowUiItem(UiItem::kProgress, false);
}

void CVnPageViewer::AnnounceDocumentLoad()
{
    ClearState(VIEWER_STATE_ABORTING_PAGE | VIEWER_STATE_ABORTING_DOCUMENT | VIEWER_STATE_DOCUMENT_LOADED);
    SetState(VIEWER_STATE_LOADING_DOCUMENT);
    PostProgress(0, 0);
    PostToUiWindow(WM_VIEWERUI_PRINTSTATE, 0, 1);
    PostRefreshes({WM_VIEWERUI_ABORTSTATE, WM_VIEWERUI_LAYERS, WM_VIEWERUI_VIEWS, WM_VIEWERUI_SHEETS});
    ShowUiItem(UiItem::kProgress, true);
}

// A length that was announced ahead serves one source. A download names its own once it knows it.
void CVnPageViewer::AttachStreamLength(IUnknown* stream)
{
    const ULONG length = std::exchange(streamLength_, 0);
    const auto extended = document_.As<IVnMivraDocument>();
    if (extended && stream && length) extended->put_StreamLength(length);
    if (const auto download = QueryInterfaceOrNull<IDownloadStreamOpener>(stream); download && extended)
        download->SetLengthSink(Make<DownloadLengthSink>(extended).Get());
}

STDMETHODIMP CVnPageViewer::put__StreamLength(VARIANT bytes)
{
    return Enter([&] {
        if (!document_) return S_OK;
        const ULONG length = Dereferenced(bytes).ulVal;
        streamLength_ = length;
        const auto extended = document_.As<IVnMivraDocument>();
        return extended ? extended->put_StreamLength(length) : S_OK;
    });
}

STDMETHODIMP CVnPageViewer::get__StreamLength(VARIANT* bytes)
{
    return Enter([&] {
        ULONG length = 0;
        const auto extended = document_.As<IVnMivraDocument>();
        if (!extended || FAILED(extended->get_StreamLength(&length))) return S_OK;
        return ReturnVariant(static_cast<long>(length), bytes);
    });
}

STDMETHODIMP CVnPageViewer::get__LocalFilePath(BSTR* value)
{
    return Enter([&] {
        ThrowIfFailed(Return(nullptr, value));
        const auto extended = document_.As<IVnMivraDocument>();
        return extended ? extended->get_LocalFilePath(value) : S_FALSE;
    });
}

STDMETHODIMP CVnPageViewer::put__FileName(BSTR value)
{
    return Enter([&] {
        documentName_ = TextOf(value);
        if (document_) {
            document_->put_SourcePath(value);
            document_->put_SourceStream(nullptr);
        }
        const auto host = ServiceHandler().As<IVnZpxViewer>();
        return host && SUCCEEDED(host->put__FileName(value)) ? put__DocumentName(value) : E_FAIL;
    });
}

STDMETHODIMP CVnPageViewer::put__DocumentName(BSTR value)
{
    return Enter([&] {
        documentName_ = TextOf(value);
        const auto host = ServiceHandler();
        if (!host) return E_FAIL;
        ShowNameInCaption(static_cast<HWND>(HandleOf(AskService(host, HOST_SERVICE_QUIT_WINDOW))), value);
        return S_OK;
    });
}

bool CVnPageViewer::IsAborting() const
{
    return InState(VIEWER_STATE_ABORTING_DOCUMENT | VIEWER_STATE_ABORTING_PAGE);
}

// The document answers with its load end, which is what clears VIEWER_STATE_LOADING_DOCUMENT.
STDMETHODIMP CVnPageViewer::_AbortDocumentLoad(VARIANT_BOOL applicationShutdown)
{
    return Enter([&] {
        if (!applicationShutdown) SetCommandEnabled(UiItem::kAbort, false);
        const auto document = document_.As<IVnMivraDocument>();
        if (!document || !InState(VIEWER_STATE_LOADING_DOCUMENT) || InState(VIEWER_STATE_ABORTING_DOCUMENT)) {
            AbortRunningPageLoad();
            return S_FALSE;
        }

        SetState(VIEWER_STATE_ABORTING_DOCUMENT);
        const ScopeExit done([this] { ClearState(VIEWER_STATE_ABORTING_DOCUMENT); });
        // A document that crashes whenever it is aborted must not bar every later one.
        const bool aborted = SUCCEEDED(Boundary([&] { return document->Abort(kLoadAborted); }));
        AbortRunningPageLoad();
        if (!aborted) return S_FALSE;

        if (const auto finisher = document.As<IVnDocumentAbort>()) finisher->PostAbort();
        DiscardPostedMessages(Aborted::kDocument);
        ClearState(VIEWER_STATE_DOCUMENT_LOADED);
        if (!applicationShutdown) ShowUiItem(UiItem::kProgress, false);
        return S_OK;
    });
}

void CVnPageViewer::AbortRunningPageLoad()
{
    if (InState(VIEWER_STATE_LOADING_PAGE) && !InState(VIEWER_STATE_ABORTING_PAGE)) _AbortPageLoad();
}

// The page answers with its load end, which is what clears VIEWER_STATE_LOADING_PAGE.
STDMETHODIMP CVnPageViewer::_AbortPageLoad()
{
    return Enter([&] {
        // A report that waits for the user holds its load, and is about to be discarded.
        if (const auto document = document_) document->Resume();
        if (const auto page = page_) page->Resume();
        if (!InState(VIEWER_STATE_LOADING_PAGE) || InState(VIEWER_STATE_ABORTING_PAGE)) return S_FALSE;

        SetState(VIEWER_STATE_ABORTING_PAGE);
        const ScopeExit done([this] { ClearState(VIEWER_STATE_PAGE_LOADED | VIEWER_STATE_ABORTING_PAGE); });
        if (const auto page = page_; page && SUCCEEDED(page->Abort(kLoadAborted))) page->PostAbort();
        InvalidateCanvas();
        DiscardPostedMessages(Aborted::kPage);
        if (!InState(VIEWER_STATE_ABORTING_DOCUMENT)) ShowUiItem(UiItem::kProgress, false);
        return S_OK;
    });
}

} // namespace mivra
