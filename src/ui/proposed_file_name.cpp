#include "ui/proposed_file_name.h"

#include "framework/user_text.h"

namespace mivra {

std::wstring ProposedFileName(std::wstring_view documentName)
{
    // The query goes first: it may hold slashes of its own. The "?" of a long path's prefix starts none.
    constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
    if (documentName.starts_with(kLongPathPrefix)) documentName.remove_prefix(kLongPathPrefix.size());
    std::wstring name(WithoutFolders(documentName.substr(0, documentName.find(L'?'))));

    constexpr std::wstring_view kEncodedSpace = L"%20";
    for (size_t at = 0; (at = name.find(kEncodedSpace, at)) != std::wstring::npos;)
        name.replace(at, kEncodedSpace.size(), L" ");
    return name;
}

} // namespace mivra
