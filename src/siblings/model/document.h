#pragma once

#include <atomic>
#include <unordered_map>

#include "siblings/model/background_reader.h"
#include "siblings/model/bookmark.h"
#include "siblings/model/page.h"
#include "siblings/model/resource_folder.h"

namespace mivra {

// Its members are defined by concern: document.cpp (source and content), document_loading.cpp and
// document_markups.cpp.
class Document : public ComObject<Dual<IVnDocument>, IVnMivraDocument, IVnDocumentAbort, IVnMarkupEditor, EventSource> {
public:
    // IVnDocument
    STDMETHODIMP get_Pages(IDispatch** pages) override { return pageCollection_.CopyTo(pages); }
    STDMETHODIMP get_SourcePath(BSTR* path) override { return ReturnText(path_, path); }
    STDMETHODIMP put_SourcePath(BSTR path) override;
    STDMETHODIMP put_SourceStream(IUnknown* stream) override;
    STDMETHODIMP put_Password(BSTR password) override;
    STDMETHODIMP get_PasswordRejected(VARIANT_BOOL* rejected) override;
    STDMETHODIMP Load() override { return BeginLoad(false); }
    STDMETHODIMP LoadAndWait() override { return BeginLoad(true); }
    STDMETHODIMP Reload() override;
    STDMETHODIMP Hold() override;
    STDMETHODIMP Resume() override;

    // IVnMivraDocument
    STDMETHODIMP get_Items(IDispatch** items) override { return items_.CopyTo(items); }
    STDMETHODIMP get_StreamLength(ULONG* bytes) override { return Return(streamLength_.load(), bytes); }
    STDMETHODIMP put_StreamLength(ULONG bytes) override { return Return(bytes, &streamLength_); }
    STDMETHODIMP get_LocalFilePath(BSTR* path) override;
    STDMETHODIMP Abort(long code) override;
    STDMETHODIMP ExtractResource(BSTR name, BSTR* path) override;

    // IVnDocumentAbort
    STDMETHODIMP PostAbort() override;

    // IVnMarkupEditor
    STDMETHODIMP SetMarkupStatus(IDispatch* markup, BSTR status, BSTR pageDescriptor) override;
    STDMETHODIMP SelectMarkup(IDispatch* markup, BSTR pageDescriptor) override;
    STDMETHODIMP DeleteMarkup(IDispatch* markup, BSTR pageDescriptor) override;

private:
    class DirectListener;

    // One load. Listeners may end it, and begin the next, from inside any event, so whoever raises
    // one holds on to its load and asks afterwards whether that still runs.
    struct LoadRun {
        bool blocking = false;
        bool running = true;
        bool held = false;
        bool delivering = false;
        bool askingForPassword = false;
        bool passwordGiven = false;
        long percent = 0;
        long result = 0;
        std::unique_ptr<BackgroundReader> reader{};
    };
    using Run = std::shared_ptr<LoadRun>;

    struct FoundMarkup {
        ComPtr<Page> page;
        uint32_t number;
    };

    HRESULT FinalConstruct() override;
    void FinalRelease() override;

    IDispatch* Dispatch() { return static_cast<IVnDocument*>(this); }
    void ClearContent();
    void ForgetPassword();

    HRESULT BeginLoad(bool blocking);
    void Read(const Run& run, DocumentSource source);
    void OnWakeup();
    void Deliver(const Run& run, LoadEvent event);
    void On(const Run& run, const VersionRead& event);
    void On(const Run& run, const BytesRead& event);
    void On(const Run& run, MatterRead& event);
    void On(const Run& run, const SheetRead& event);
    void On(const Run& run, const ReadingFinished& event);
    void On(const Run& run, const LoadFailure& event);
    void On(const Run& run, const PasswordNeeded& event);
    void RaiseProgress(LoadRun& run, long percent);
    void StopReading(LoadRun& run);
    void EndLoad();

    // Throws for anything but a markup that is on that page.
    FoundMarkup FindMarkup(IDispatch* markup, BSTR pageDescriptor) const;

    std::wstring path_;
    ComPtr<IStream> stream_;
    // Where the document begins, once the stream has been read from.
    std::optional<ULARGE_INTEGER> streamStart_;
    std::atomic<ULONG> streamLength_ = 0;
    Bstr password_;
    bool passwordRejected_ = false;
    bool complete_ = false;

    Wakeup wakeup_{[this] { OnWakeup(); }};
    // From the load's begin event to its end event.
    Run run_;

    std::unordered_map<std::wstring, ComPtr<Page>> pages_;
    // Listeners post pages without a reference, so those of an earlier load are kept too.
    std::vector<ComPtr<Page>> formerPages_;
    const ComPtr<IVnItemCollection> pageCollection_ = NewCollection(true);
    const ComPtr<IVnItemCollection> properties_ = NewCollection(true);
    const ComPtr<IVnItemCollection> items_ = NewCollection(true);
    ComPtr<Bookmark> bookmarks_;
    ResourceFolder resources_;

    ComPtr<IDispatch> selectedMarkup_;
    bool announcingSelection_ = false;

    ConnectionPoint events_{*this, IID_IVnDocumentEvents};
    ConnectionPoint mivraEvents_{*this, IID_IVnMivraDocumentEvents};
    ConnectionPoint markupEvents_{*this, IID_IMarkupEvents};
};

} // namespace mivra
