#include "siblings/model/source_stream.h"

#include <shlwapi.h>

#include "framework/text.h"
#include "siblings/model/mivra_model.h"

namespace mivra {

void SourceStream::ThrowIfBroken() const
{
    if (SUCCEEDED(failure_)) return;
    throw LoadFailure{kLoadReadFailed,
                      FormatText(L"after %ls bytes: error 0x%08lX", std::to_wstring(count_).c_str(), failure_)};
}

STDMETHODIMP SourceStream::Read(void* buffer, ULONG size, ULONG* read)
{
    *read = 0;
    if (listener_.IsCancelled()) failure_ = E_ABORT;
    if (FAILED(failure_)) return failure_;
    if (exhausted_ || size == 0) return S_FALSE;

    failure_ = Boundary([&] {
        ThrowIfFailed(source_->Read(buffer, size, read));
        count_ += *read;
        exhausted_ = *read == 0;
        ReportProgress();
    });
    return exhausted_ ? S_FALSE : failure_;
}

void SourceStream::ReportProgress()
{
    constexpr uint64_t kStep = 128 * 1024;
    if (count_ - reported_ < kStep) return;

    // Not asked earlier, because a download learns its length only when it is under way.
    STATSTG status{};
    if (reported_ == 0 && SUCCEEDED(source_->Stat(&status, STATFLAG_NONAME))) total_ = status.cbSize.QuadPart;
    reported_ = count_;
    listener_.OnLoadEvent(BytesRead{count_, total_});
}

ComPtr<IStream> CreateMemoryStream(std::span<const BYTE> bytes)
{
    auto stream = ComPtr<IStream>::Adopt(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream) throw std::bad_alloc();
    return stream;
}

} // namespace mivra
