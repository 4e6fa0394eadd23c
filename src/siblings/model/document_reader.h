#pragma once

#include <string>

#include "framework/com_ptr.h"
#include "siblings/model/load_events.h"

namespace mivra {

// The first of these that is there is read.
struct DocumentSource {
    std::shared_ptr<const Envelope> envelope{};
    ComPtr<IStream> stream{};
    std::wstring path{};
    std::wstring password{};
};

// Reads on the calling thread. Whatever happens, the last event says how reading ended.
void ReadDocument(const DocumentSource& source, LoadListener& listener);

} // namespace mivra
