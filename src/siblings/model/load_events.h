#pragma once

// What the reader tells the document, in the order in which it comes upon it.

#include <string>
#include <variant>

#include "siblings/model/protection.h"
#include "siblings/model/sheet_data.h"

namespace mivra {

// The version that this library reads, times 100.
inline constexpr long kFormatVersion = 100;

struct VersionRead {
    long version; // times 100
};

struct BytesRead {
    uint64_t count;
    uint64_t total; // 0 when the source does not know
};

// The document's properties, bookmarks and resources since the last such event.
struct MatterRead {
    std::vector<PropertyData> properties;
    std::vector<BookmarkData> bookmarks;
    std::vector<ResourceData> resources;
};

struct SheetRead {
    std::shared_ptr<const SheetData> sheet;
};

// Reading ends with one of the next three.

struct ReadingFinished {};

// Also what is thrown inside the reader.
struct LoadFailure {
    long code;
    std::wstring detail{};
    long version = 0; // of a document that is too new
};

// Reading can go on from the envelope, with another password.
struct PasswordNeeded {
    std::shared_ptr<const Envelope> envelope;
    bool rejected;
};

using LoadEvent =
    std::variant<VersionRead, BytesRead, MatterRead, SheetRead, ReadingFinished, LoadFailure, PasswordNeeded>;

class LoadListener {
public:
    virtual void OnLoadEvent(LoadEvent event) = 0;
    // Asked before each read of the source.
    virtual bool IsCancelled() const = 0;

protected:
    ~LoadListener() = default;
};

} // namespace mivra
