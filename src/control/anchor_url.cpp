/*
 * Turns a document anchor into a query: with several pages, "#plan,2" becomes
 * ?View='plan'&Page='2', and with one page just ?View='plan'.
 */
#include "control/anchor_url.h"

namespace mivra {

std::wstring RewriteAnchorUrl(std::wstring_view anchor, long pageCount)
{
    // Drops the leading '#', so the anchor must have at least one character.
    anchor.remove_prefix(1);
    // Splitting at the last comma lets a view's name contain commas. Without a comma, substr(0,
    // npos) below takes the whole text.
    const size_t comma = anchor.rfind(L',');

    std::wstring query;
    const auto add = [&](const wchar_t* key, std::wstring_view name) {
        if (!name.empty())
            query.append(query.empty() ? L"?" : L"&").append(key).append(L"='").append(name).append(L"'");
    };
    add(L"View", anchor.substr(0, comma));
    if (comma != anchor.npos && pageCount > 1) add(L"Page", anchor.substr(comma + 1));
    return query;
}

} // namespace mivra
