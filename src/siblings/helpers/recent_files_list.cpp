/*
 * Keeps the most recently used documents, newest first, in up to eight registry values of the
 * current user. Add reads the stored list, puts the new entry in front and writes all the values
 * back; nothing is cached between calls. The key depends on the product name that the viewer at
 * the client site reports, so the site should be set before the list is used.
 */
#include "siblings/helpers/recent_files_list.h"

#include "framework/bstr.h"
#include "framework/handles.h"
#include "framework/text.h"
#include "siblings/helpers/address.h"
#include "siblings/helpers/host_helper.h"

namespace mivra {
namespace {

constexpr size_t kCapacity = 8;
constexpr std::wstring_view kMakerPrefix = L"Vantreel ";

std::wstring ValueName(size_t index)
{
    return L"File" + std::to_wstring(index + 1);
}

std::wstring ReadText(HKEY key, const std::wstring& name)
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return {};
    // Registry text may lack its terminator. The extra character stays null, so 6 bytes get a
    // buffer of 4 characters, and c_str() then cuts at the first null.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &bytes);
    return text.c_str();
}

bool IsSameAddress(const std::wstring& a, const std::wstring& b)
{
    // A server may tell names apart by case; the file system does not.
    return IsDownloadAddress(a) ? a == b : EqualsIgnoringCase(a, b);
}

} // namespace

STDMETHODIMP CRecentFilesList::Add(BSTR path)
{
    return Boundary([&] {
        const std::wstring newest = WithoutCredentials(TextOf(path));
        if (newest.empty()) return S_FALSE;
        std::vector<std::wstring> entries = Read();
        // An entry that is already listed moves to the front instead of appearing twice.
        std::erase_if(entries, [&](const std::wstring& entry) { return IsSameAddress(entry, newest); });
        entries.insert(entries.begin(), newest);
        // Cuts a ninth entry, or pads a short list with empty texts. These overwrite old values
        // that would otherwise stay behind, and Read skips them.
        entries.resize(kCapacity);

        HKEY opened = nullptr;
        LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                         &opened, nullptr);
        const UniqueKey key(opened);
        // If the key could not be created, the loop does not run. The first failed write ends it,
        // and its error is returned.
        for (size_t i = 0; i < entries.size() && status == ERROR_SUCCESS; ++i)
            status = RegSetValueExW(key.get(), ValueName(i).c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(entries[i].c_str()),
                                    static_cast<DWORD>((entries[i].size() + 1) * sizeof(wchar_t)));
        return HRESULT_FROM_WIN32(status);
    });
}

STDMETHODIMP CRecentFilesList::GetEntry(long position, BSTR* path)
{
    return Boundary([&] {
        const std::vector<std::wstring> entries = Read();
        // Positions count the entries found, not the value names: if File2 is empty, position 2
        // returns File3.
        if (position >= 1 && position <= std::ssize(entries)) return ReturnText(entries[position - 1], path);
        ThrowIfFailed(ReturnText(L"", path));
        return S_FALSE;
    });
}

STDMETHODIMP CRecentFilesList::SetClientSite(IOleClientSite* site)
{
    site_ = site;
    return S_OK;
}

std::wstring CRecentFilesList::KeyPath() const
{
    std::wstring product = GetText(HandlerAtSite(site_).As<IVnZpxViewer>(), &IVnZpxViewer::get_ProductName);
    // The maker's name is already part of the path below, so it is not repeated in the product's
    // part.
    if (product.starts_with(kMakerPrefix)) product.erase(0, kMakerPrefix.size());
    return LR"(Software\Vantreel\)" + (product.empty() ? L"ZPX Viewer" : product) + LR"(\Recent Files)";
}

std::vector<std::wstring> CRecentFilesList::Read() const
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return {};
    const UniqueKey key(opened);
    std::vector<std::wstring> entries;
    for (size_t i = 0; i < kCapacity; ++i)
        if (std::wstring entry = ReadText(key.get(), ValueName(i)); !entry.empty()) entries.push_back(std::move(entry));
    return entries;
}

} // namespace mivra
