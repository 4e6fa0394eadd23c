#pragma once

#include <span>

#include "framework/com_object.h"
#include "siblings/model/load_events.h"

namespace mivra {

// Stands between the source and the XML parser: reports progress, stops at an abort, and remembers
// why it stopped, which the parser would not tell.
class SourceStream : public ComObject<ISequentialStream> {
public:
    SourceStream(IStream& source, LoadListener& listener) : source_(&source), listener_(listener) {}

    // Whether the parser has asked for more than there is.
    bool IsExhausted() const { return exhausted_; }
    void ThrowIfBroken() const;

    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override;
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }

private:
    void ReportProgress();

    ComPtr<IStream> source_;
    LoadListener& listener_;
    uint64_t count_ = 0;
    uint64_t reported_ = 0;
    uint64_t total_ = 0;
    HRESULT failure_ = S_OK;
    bool exhausted_ = false;
};

// A stream over a copy of the bytes.
ComPtr<IStream> CreateMemoryStream(std::span<const BYTE> bytes);

} // namespace mivra
