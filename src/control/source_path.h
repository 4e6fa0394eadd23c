#pragma once

#include <string>
#include <string_view>

namespace mivra {

// Whether a source has to be downloaded. The scheme counts in lower case only.
bool IsRemoteSource(std::wstring_view source);

// "file:///C:/a" gives "C:\a" and "file://server/share" gives "\\server\share". Any other text is a
// path already and comes back unchanged.
std::wstring LocalPathFromFileUrl(std::wstring_view source);

} // namespace mivra
