#include "control/page_viewer.h"

#include "control/com_receiver.h"
#include "control/message_wait.h"
#include "control/page_cache.h"
#include "control/page_view_frame.h"
#include "control/record_queue.h"
#include "control/viewer_proxy.h"
#include "framework/system_version.h"
#include "idl/shell.h"
#include "print/print_manager.h"
#include "support/host_services.h"
#include "support/locale_resources.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"

#include <cfloat>

namespace mivra {
namespace {

constexpr DISPID kSourcePathId = 1;
constexpr PersistedText kPersistedTexts[] = {{L"Src", kSourcePathId}};
const ControlDescription kDescription{CLSID_CVnPageViewer, &DIID_IVnViewerEvents, kPersistedTexts};

// Every pane and dialog listens too.
constexpr size_t kExpectedSinks = 129;

UniqueHandle CreateSignal(bool signalled)
{
    UniqueHandle signal(CreateEventW(nullptr, TRUE, signalled, nullptr));
    if (!signal) throw ComError{LastErrorResult()};
    return signal;
}

UniqueLibrary LoadFromParentFolder(const wchar_t* name, DWORD flags)
{
    // Without a folder the name would be searched for wherever the host happens to stand.
    const std::wstring folder = GetModuleDirectory(OwnModule());
    return UniqueLibrary(folder.empty() ? nullptr : LoadLibraryExW((folder + L"..\\" + name).c_str(), nullptr, flags));
}

} // namespace

CVnPageViewer::LoadSignals::LoadSignals()
    : pageLoaded(CreateSignal(false)), documentLoaded(CreateSignal(false)), noDocumentLoadRunning(CreateSignal(true))
{
}

CVnPageViewer::LoadSignals::~LoadSignals()
{
    // Whoever still waits wakes up before the handle goes.
    const auto wake = [](const UniqueHandle& signal, DWORD limitInMilliseconds) {
        SetEvent(signal.get());
        WaitForSingleObject(signal.get(), limitInMilliseconds);
    };
    wake(pageLoaded, 100);
    wake(documentLoaded, 10);
    wake(noDocumentLoadRunning, 100);
}

CVnPageViewer::CVnPageViewer()
    : ComObject(kDescription), records_(std::make_unique<RecordQueue>()), pageCache_(std::make_unique<CCacheMan>(*this))
{
    // Some hosts run with floating-point traps, which the renderer's arithmetic would set off.
    _control87(_MCW_EM, _MCW_EM);
    InstallResourceLanguage();
    MivraRendererModule::SetLocalizedResourceHandle(KeepResourceInstance());
    ui_ = std::make_unique<CVnPageViewerUI>(*this);
}

CVnPageViewer::~CVnPageViewer()
{
    releasing_ = true;
    // They may call back, so they go while the other members are whole.
    ui_.reset();
    printManager_.reset();
}

HRESULT CVnPageViewer::FinalConstruct()
{
    imagingLibrary_ = LoadFromParentFolder(L"VnImagingServices3.dll", 0);
    if (IsWindows2000OrLater())
        instantPrintingLibrary_ = LoadFromParentFolder(L"HPIP.dll", LOAD_WITH_ALTERED_SEARCH_PATH);

    // Made as any client makes them, so that a class that is not installed leaves its member empty.
    proxy_ = ImplementationOf<CMivraViewerProxy>(CreateInstance<IVnPageViewer>(CLSID_CMivraViewerProxy));
    if (proxy_) proxy_->Attach(Link());
    state_ = CreateInstance<IVnPageViewerState>(CLSID_CVnPageViewerState);
    receiver_ = ImplementationOf<CMivraViewerComReceiver>(
        CreateInstance<IMivraViewerComReceiver>(CLSID_CMivraViewerComReceiver));
    if (receiver_) receiver_->Attach(Link());
    CreateDocumentObject();
    toolRegistry_.RegisterTools();
    events_.Reserve(kExpectedSinks);
    return S_OK;
}

void CVnPageViewer::FinalRelease()
{
    // A container that never closed the control leaves its window. It goes with the object, unbound first, so it
    // raises nothing on its way out.
    Enter([&] {
        printManager_.reset();
        const HANDLE idle = signals_.noDocumentLoadRunning.get();
        if (WaitForSingleObject(idle, 0) != WAIT_OBJECT_0) PumpUntilSignalled(idle);
        _AbortDocumentLoad(VARIANT_TRUE);
        ReleaseDocumentMembers();
        if (receiver_) receiver_->UnhookViewerEvents();
        pageCache_->Stop();
        if (contextMenu_) contextMenu_->SetViewer(nullptr);
        tools_.PopAll();
        if (commandTransmitter_) commandTransmitter_->RemoveReceiver(commandReceiver_);
        viewClass_.Release();
        hostHelperClass_.Release();
    });
}

CVnPageViewer* CVnPageViewer::From(IUnknown* object)
{
    // An object that aggregates the control hands out the control's own dual interface.
    return ImplementationOf<CVnPageViewer>(QueryInterfaceOrNull<IVnMivraViewer2>(object));
}

void CVnPageViewer::Retire(IUnknown* object)
{
    if (object && scopeDepth_ > 0) retired_.emplace_back(object);
}

void CVnPageViewer::LeaveScope() noexcept
{
    // What goes here may call the control; the depth stays up so that such a call does not come here again.
    while (scopeDepth_ == 1 && (windowObjectsRetired_ || !retired_.empty())) {
        Boundary([&] {
            if (std::exchange(windowObjectsRetired_, false)) DisposeOfWindowObjects();
            std::exchange(retired_, {});
        });
    }
    --scopeDepth_;
}

void CVnPageViewer::DisposeOfWindowObjects()
{
    retiredUi_.reset();
    frame_.reset();
    printManager_.reset();
    tools_.PopAll();
    if (canvas_) canvas_->ReleaseScene();
    if (selectCanvas_.GetRenderer()) selectCanvas_.Kill();
}

void CVnPageViewer::ClearPendingSource()
{
    kept_.sourcePath.clear();
    kept_.sourceStream.Reset();
    kept_.params.clear();
}

bool CVnPageViewer::InState(ULONG mask) const
{
    long bits = 0;
    const auto state = state_;
    return state && SUCCEEDED(state->isInState(mask, &bits)) && bits != 0;
}

void CVnPageViewer::SetState(ULONG mask)
{
    if (const auto state = state_) state->setState(mask);
}

void CVnPageViewer::ClearState(ULONG mask)
{
    if (const auto state = state_) state->clearState(mask);
}

ComPtr<IVnServiceHandler> CVnPageViewer::ServiceHandler()
{
    return GetServiceHandler(Automation());
}

} // namespace mivra
