#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/handles.h"
#include "siblings/model/sheet_data.h"

namespace mivra {

// Whether a file of this name lies in the folder that it is joined to, whatever that is: no path, no
// stream, no device.
bool IsPlainFileName(std::wstring_view name);

// A document's embedded resources, and the temporary files made of them, which go with it.
class ResourceFolder : Immovable {
public:
    ~ResourceFolder() { Clear(); }

    void Add(ResourceData resource) { entries_.push_back({std::move(resource)}); }
    // The file of the resource "section\name"; empty when there is no such resource.
    std::wstring Extract(std::wstring_view fullName);
    void Clear();

private:
    struct Entry {
        ResourceData resource;
        // Each file has a folder to itself, so that equal names do not meet.
        std::wstring folder{};
        std::wstring file{};
    };

    static void Write(Entry& entry);
    static void Remove(Entry& entry);

    std::vector<Entry> entries_;
};

} // namespace mivra
