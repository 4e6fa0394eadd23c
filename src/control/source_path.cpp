#include "control/source_path.h"

#include <algorithm>

namespace mivra {

bool IsRemoteSource(std::wstring_view source)
{
    return source.starts_with(L"http://") || source.starts_with(L"https://") || source.starts_with(L"ftp://");
}

std::wstring LocalPathFromFileUrl(std::wstring_view source)
{
    for (const std::wstring_view scheme : {L"file:///", L"file:"}) {
        if (!source.starts_with(scheme)) continue;
        std::wstring path(source.substr(scheme.size()));
        std::replace(path.begin(), path.end(), L'/', L'\\');
        return path;
    }
    return std::wstring(source);
}

} // namespace mivra
