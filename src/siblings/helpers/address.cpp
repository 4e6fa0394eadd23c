#include "siblings/helpers/address.h"

#include "framework/text.h"
#include "framework/user_text.h"
#include "siblings/helpers/parameter_string.h"

#include <shlwapi.h>

#include <algorithm>

namespace mivra {
namespace {

constexpr auto kNone = std::wstring_view::npos;
constexpr std::wstring_view kExtension = L".zpx";
constexpr std::wstring_view kLongPathPrefix = LR"(\\?\)";

/// Empty for a path: the one letter of a drive is no scheme.
std::wstring_view SchemeOf(std::wstring_view address)
{
    const size_t end = address.find_first_of(L":/\\?#");
    return end != kNone && end > 1 && address[end] == L':' ? address.substr(0, end) : std::wstring_view();
}

bool HasDocumentExtension(std::wstring_view name)
{
    return name.size() > kExtension.size() &&
           EqualsIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension);
}

std::wstring_view WithoutSuffix(std::wstring_view address)
{
    return address.substr(0, address.size() - AddressSuffix(address).size());
}

} // namespace

bool IsDownloadAddress(std::wstring_view address)
{
    return std::ranges::any_of(std::initializer_list<std::wstring_view>{L"http://", L"https://", L"ftp://"},
                               [&](auto prefix) { return StartsWithIgnoringCase(address, prefix); });
}

bool IsExternalAddress(std::wstring_view address)
{
    return IsDownloadAddress(address) || StartsWithIgnoringCase(address, L"mailto:");
}

bool IsDocumentAddress(std::wstring_view address)
{
    const auto scheme = SchemeOf(address);
    const bool readable = scheme.empty() || EqualsIgnoringCase(scheme, L"file") || IsDownloadAddress(address);
    return readable && HasDocumentExtension(WithoutSuffix(address));
}

bool IsRelativeAddress(std::wstring_view address)
{
    const bool hasDrive = address.size() > 1 && address[1] == L':';
    return SchemeOf(address).empty() && !hasDrive && !address.starts_with(LR"(\\)");
}

std::wstring ResolvedAddress(std::wstring_view base, std::wstring_view address)
{
    if (base.empty() || !IsRelativeAddress(address)) return std::wstring(address);
    std::wstring relative(WithoutSuffix(address));
    const std::wstring suffix(AddressSuffix(address));

    if (!SchemeOf(base).empty()) {
        std::ranges::replace(relative, L'\\', L'/');
        DWORD length = static_cast<DWORD>(3 * (base.size() + relative.size()) + MAX_PATH);
        std::wstring url(length, L'\0');
        if (FAILED(UrlCombineW(std::wstring(WithoutSuffix(base)).c_str(), relative.c_str(), url.data(), &length, 0)))
            return std::wstring(address);
        return url.c_str() + suffix;
    }

    std::ranges::replace(relative, L'/', L'\\');
    const std::wstring folder(base.substr(0, base.find_last_of(L"/\\") + 1));
    wchar_t path[MAX_PATH];
    const bool combined = !IsRelativeAddress(folder) && PathCombineW(path, folder.c_str(), relative.c_str());
    return (combined ? path : folder + relative) + suffix;
}

std::wstring_view AddressSuffix(std::wstring_view address)
{
    size_t start = address.find(L'?', address.starts_with(kLongPathPrefix) ? kLongPathPrefix.size() : 0);
    // A path may have a "#" in its names; there, only one after the extension begins an anchor.
    const bool isUrl = !SchemeOf(address).empty();
    for (size_t hash = address.find(L'#'); hash < start; hash = address.find(L'#', hash + 1))
        if (isUrl || (HasDocumentExtension(address.substr(0, hash)) && !HasDocumentExtension(address))) start = hash;
    return start == kNone ? std::wstring_view() : address.substr(start);
}

std::wstring AddressTitle(std::wstring_view address)
{
    const auto name = WithoutFolders(WithoutSuffix(address));
    return SchemeOf(address).empty() ? std::wstring(name) : PercentDecoded(name);
}

std::wstring WithoutCredentials(std::wstring_view address)
{
    std::wstring plain(address);
    if (!IsDownloadAddress(address)) return plain;
    const size_t start = address.find(L"//") + 2;
    const size_t at = address.substr(0, address.find_first_of(L"/?#", start)).rfind(L'@');
    return at == kNone ? plain : plain.erase(start, at + 1 - start);
}

} // namespace mivra
