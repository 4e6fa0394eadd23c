#pragma once

#include <span>

#include "framework/com_object.h"
#include "siblings/model/load_events.h"
#include "siblings/model/xml_screen.h"

namespace mivra {

// Stands between the source and the XML parser: reports progress, stops at an abort, and remembers
// why it stopped, which the parser would not tell.
//
// The parser gets a declaration of ours, pieces that end with a tag where there is one, and an
// instruction that marks the end. So what follows the last tag is still at hand when the source ends,
// and a document that is cut short is told from one that is whole.
class SourceStream : public ComObject<ISequentialStream> {
public:
    // The name of that instruction.
    static constexpr std::wstring_view kEndMark = L"x-end";

    SourceStream(IStream& source, LoadListener& listener) : source_(&source), listener_(listener) {}

    // Whether the parser has asked for more than there is. The rest says why there is no more.
    bool IsExhausted() const { return exhausted_; }
    // A failure of the source, or an abort.
    HRESULT Failure() const { return failure_; }
    // What the screen refused, or null.
    const wchar_t* Fault() const { return screen_.Fault(); }
    // Whether something other than white space follows the last tag.
    bool HasLooseEnd() const { return looseEnd_; }

    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override;
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }

private:
    std::string_view NextPiece(size_t longest);
    std::string_view Waiting() const { return std::string_view(buffer_).substr(handedOver_); }
    void ReadSource();
    void BlankLooseEnd();
    void ReportProgress();

    ComPtr<IStream> source_;
    LoadListener& listener_;
    XmlScreen screen_;
    std::string buffer_ = R"(<?xml version="1.0" encoding="UTF-8"?><!-- -->)";
    size_t handedOver_ = 0;
    uint64_t count_ = 0;
    uint64_t reported_ = 0;
    uint64_t total_ = 0;
    HRESULT failure_ = S_OK;
    bool ended_ = false;
    bool looseEnd_ = false;
    bool exhausted_ = false;
};

// A stream over a copy of the bytes.
ComPtr<IStream> CreateMemoryStream(std::span<const BYTE> bytes);

} // namespace mivra
