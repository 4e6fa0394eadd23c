#pragma once

#include "framework/com_object.h"
#include "idl/helpers.h"

#include <atomic>
#include <memory>

namespace mivra {

class Download;

/// A read-only stream over a download. Read hands out what has arrived, so only a count of 0 is the end.
class CDownloadStream : public ComObject<IDownloadStreamOpener, Chain<IStream, ISequentialStream>, IAgileObject> {
public:
    STDMETHODIMP Open(BSTR url, IStream** stream) override;
    STDMETHODIMP SetLengthSink(IUnknown* sink) override;
    STDMETHODIMP Cancel() override;

    STDMETHODIMP Read(void* buffer, ULONG wanted, ULONG* read) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    /// The name is that of the local copy, which lasts as long as the stream.
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;

    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return S_OK; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return STG_E_INVALIDFUNCTION;
    }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP Clone(IStream**) override { return STG_E_INVALIDFUNCTION; }

private:
    void FinalRelease() override { Cancel(); }
    Download& Opened() const;

    std::shared_ptr<Download> download_;
    std::atomic<uint64_t> position_ = 0;
};

} // namespace mivra
