/*
 * Serves a download as a COM stream that can be read while data is still arriving, and tells a
 * sink the length once it is known. Open starts the download and hands out this same object as the
 * stream; reading and seeking then share download_ and the one offset position_. For the sink, a
 * window made on the calling thread waits for a message that the download's answer posts to it.
 * Open has to succeed before SetLengthSink, Read or Stat can.
 */
#include "siblings/helpers/download_stream.h"

#include "framework/variant.h"
#include "framework/window.h"
#include "idl/control.h"
#include "siblings/helpers/address.h"
#include "siblings/helpers/download.h"

#include <shlwapi.h>

namespace mivra {
namespace {

/// Carries the length over to the sink's thread and ends with that one message. It, not the stream, holds the sink:
/// the sink owns the stream, and the stream may be released on any thread.
class LengthReporter final : public Window {
public:
    static void Start(ComPtr<IVnStreamLength> sink, const std::shared_ptr<Download>& download)
    {
        static constexpr WindowClass kClass{L"MivraDownloadLength"};
        auto reporter = std::make_unique<LengthReporter>(std::move(sink), download);
        const HWND window = reporter->Create(kClass, nullptr, {}, WS_POPUP);
        if (!window) throw ComError{LastErrorResult()};
        // The callback holds just the window handle, so it may run on another thread without
        // touching the reporter.
        download->WhenAnswered([window] { PostMessageW(window, kAnswered, 0, 0); });
        // The reference is taken first because the move empties `reporter`. From here the object
        // owns itself; the posted message cannot overtake this, as it waits for this thread's
        // message loop.
        LengthReporter& started = *reporter;
        started.self_ = std::move(reporter);
    }

    LengthReporter(ComPtr<IVnStreamLength> sink, std::weak_ptr<Download> download)
        : sink_(std::move(sink)), download_(std::move(download))
    {
    }

private:
    static constexpr UINT kAnswered = WM_APP;

    Reply OnMessage(UINT message, WPARAM, LPARAM) override
    {
        if (message != kAnswered) return kUnhandled;
        // Declared first so that it runs last: closing the window leads to OnFinalMessage, which
        // frees this object.
        const ScopeExit close([this] { Destroy(); });
        // The length of a download that was given up would be taken for that of its successor.
        const auto download = download_.lock();
        const uint64_t length = download && !download->IsCancelled() ? download->KnownLength() : 0;
        // A length of 0 is not reported, nor is one above 4294967295, which the 32-bit property
        // could not hold.
        if (length > 0 && length <= ULONG_MAX) sink_->put__StreamLength(Variant(static_cast<unsigned long>(length)));
        return 0;
    }

    void OnFinalMessage(HWND) override { self_.reset(); }

    ModuleLock moduleLock_;
    ComPtr<IVnStreamLength> sink_;
    std::weak_ptr<Download> download_;
    std::unique_ptr<LengthReporter> self_;
};

} // namespace

STDMETHODIMP CDownloadStream::Open(BSTR url, IStream** stream)
{
    return Boundary([&] {
        ThrowIfFailed(Return(nullptr, stream));
        // One object serves one download. Cancel keeps download_ set, so Open is refused after it
        // as well.
        if (download_) return E_UNEXPECTED;
        if (!IsDownloadAddress(TextOf(url))) return E_INVALIDARG;
        download_ = Download::Start(std::wstring(TextOf(url)));
        return ComPtr<IStream>(this).CopyTo(stream);
    });
}

// The calling thread must pump messages, or the length never reaches the sink.
STDMETHODIMP CDownloadStream::SetLengthSink(IUnknown* sink)
{
    return Boundary([&] {
        const auto lengthSink = QueryInterfaceOrNull<IVnStreamLength>(sink);
        if (!lengthSink) return E_INVALIDARG;
        if (!download_) return E_UNEXPECTED;
        LengthReporter::Start(lengthSink, download_);
        return S_OK;
    });
}

STDMETHODIMP CDownloadStream::Cancel()
{
    return Boundary([&] {
        if (download_) download_->Cancel();
    });
}

STDMETHODIMP CDownloadStream::Read(void* buffer, ULONG wanted, ULONG* read)
{
    return Boundary([&] {
        if (read) *read = 0;
        if (!buffer) return STG_E_INVALIDPOINTER;
        // Answered before the download is asked, since a count of 0 further down would be reported
        // as S_FALSE, the end of the data.
        if (wanted == 0) return S_OK;
        const size_t count = Opened().Read(position_, {static_cast<BYTE*>(buffer), wanted});
        position_ += count;
        if (read) *read = static_cast<ULONG>(count);
        return count > 0 ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CDownloadStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    return Boundary([&] {
        if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
        // Negative moves wrap around in unsigned arithmetic and come out right: from 100, a move
        // of -30 gives 70. From 10 it gives -20, which the signed test below refuses. A target
        // past the end is accepted.
        uint64_t target = move.QuadPart;
        if (origin == STREAM_SEEK_CUR) target += position_;
        if (origin == STREAM_SEEK_END) target += Opened().FinalLength();
        if (static_cast<int64_t>(target) < 0) return STG_E_INVALIDFUNCTION;
        position_ = target;
        if (position) position->QuadPart = target;
        return S_OK;
    });
}

STDMETHODIMP CDownloadStream::Stat(STATSTG* status, DWORD flags)
{
    return Boundary([&] {
        if (!status) return STG_E_INVALIDPOINTER;
        *status = {};
        status->type = STGTY_STREAM;
        status->grfMode = STGM_READ;
        status->cbSize.QuadPart = Opened().KnownLength();
        // SHStrDupW allocates the name with the COM task allocator, and the caller frees it.
        return flags & STATFLAG_NONAME ? S_OK : SHStrDupW(Opened().FilePath().c_str(), &status->pwcsName);
    });
}

Download& CDownloadStream::Opened() const
{
    if (!download_) throw ComError{E_UNEXPECTED};
    return *download_;
}

} // namespace mivra
