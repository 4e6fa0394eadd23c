/*
 * Works out command arguments from plain values, without touching the control: the sheet to go to
 * and the file name to propose.
 */
#include "ui/command_arguments.h"

namespace mivra {

// With keys 3, 1, 2 and current key 1, Next skips the 1, takes the 3, then prefers the 2 and
// returns position 2.
std::optional<size_t> FindSheet(SheetStep step, std::span<const double> orderKeys, double currentKey)
{
    const bool wantsLowest = step == SheetStep::First || step == SheetStep::Next;
    std::optional<size_t> best;
    for (size_t i = 0; i < orderKeys.size(); ++i) {
        const double key = orderKeys[i];
        if (step == SheetStep::Previous && !(key < currentKey)) continue;
        if (step == SheetStep::Next && !(key > currentKey)) continue;
        if (!best || (wantsLowest ? key < orderKeys[*best] : key > orderKeys[*best])) best = i;
    }
    return best;
}

std::wstring_view WithoutFolders(std::wstring_view path)
{
    // Without any slash the search gives npos, and npos + 1 wraps to 0, so the whole text is kept.
    return path.substr(path.find_last_of(L"\\/") + 1);
}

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
