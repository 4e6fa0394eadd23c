/*
 * Supplies the parser's reads from buffer_, which ReadSource refills in blocks that go through the
 * screen. handedOver_ marks the front part already delivered, and the next refill drops it. Once
 * the source ends, NextPiece appends the end mark a single time and sets exhausted_, from which
 * the cursor learns that nothing real is left to come.
 */
#include "siblings/model/source_stream.h"

#include <shlwapi.h>

#include "framework/text.h"
#include "siblings/model/value_scanner.h"

namespace mivra {

STDMETHODIMP SourceStream::Read(void* buffer, ULONG size, ULONG* read)
{
    *read = 0;
    if (size == 0) return S_OK;
    const HRESULT result = Boundary([&] {
        *read = static_cast<ULONG>(NextPiece(size).copy(static_cast<char*>(buffer), size));
        handedOver_ += *read;
    });
    if (FAILED(result)) {
        failure_ = result;
        // Both flags end the stream for good: the source is not read again, and the cursor, seeing
        // it exhausted, asks Failure() for the reason.
        ended_ = exhausted_ = true;
    }
    return *read > 0 ? S_OK : S_FALSE;
}

std::string_view SourceStream::NextPiece(size_t longest)
{
    for (;;) {
        const std::string_view piece = Waiting().substr(0, longest);
        // With "<a>text<b" waiting, "<a>" goes out and "text<b" stays.
        if (const size_t tagEnd = piece.rfind('>'); tagEnd != piece.npos) return piece.substr(0, tagEnd + 1);
        // A full piece without a tag end goes out as it is, or a token longer than the request
        // would never get through.
        if (piece.size() == longest) return piece;
        if (!ended_)
            ReadSource();
        else if (!std::exchange(exhausted_, true))
            buffer_.append(screen_.OpenTerminator()).append("<?" + Narrow(kEndMark, CP_UTF8) + "?>");
        else
            return piece;
    }
}

void SourceStream::ReadSource()
{
    // A download does not answer before it has this much, so more would hold sheets back.
    constexpr ULONG kBlockSize = 32 * 1024;

    buffer_.erase(0, std::exchange(handedOver_, 0));
    const size_t start = buffer_.size();
    buffer_.resize(start + kBlockSize);
    ULONG read = 0;
    failure_ = listener_.IsCancelled() ? E_ABORT : source_->Read(buffer_.data() + start, kBlockSize, &read);
    // The clamp keeps a source that reports too much from sending the screen past the block.
    read = FAILED(failure_) ? 0 : std::min(read, kBlockSize);
    buffer_.resize(start + screen_.Pass({buffer_.data() + start, read}));

    count_ += read;
    ended_ = read == 0 || screen_.Fault();
    if (ended_) BlankLooseEnd();
    ReportProgress();
}

// Its line breaks stay, so that the parser stops on the right line.
void SourceStream::BlankLooseEnd()
{
    // For "</a>", a line break and "xy", the line break stays, two blanks replace "xy", and
    // looseEnd_ is set.
    for (auto c = buffer_.rbegin(); c != buffer_.rend() && *c != '>'; ++c) {
        if (IsXmlSpace(*c)) continue;
        *c = ' ';
        looseEnd_ = true;
    }
}

void SourceStream::ReportProgress()
{
    constexpr uint64_t kStep = 128 * 1024;
    if (count_ - reported_ < kStep) return;

    // Not asked earlier, because a download learns its length only when it is under way.
    STATSTG status{};
    // While reported_ is 0 this is the first report. If Stat fails, total_ stays 0.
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
