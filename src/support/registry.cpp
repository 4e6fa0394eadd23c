/*
 * Wraps the Win32 registry calls and builds the product's key paths on top of them. RegistryKey
 * picks the narrow or wide function on each call and keeps a handle only after success. The
 * RegistryStore functions walk down one level at a time, from Software through the maker's and the
 * product's key to Preferences or Settings, and pass back the first error. The handles of the
 * levels above close on return, which does not affect the key that was opened below them.
 */
#include "support/registry.h"

#include "framework/text.h"

namespace mivra {
namespace {

constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;
constexpr wchar_t kMaker[] = L"Vantreel";

std::string Ansi(std::wstring_view text)
{
    return Narrow(text, CP_ACP);
}

// Any failure to create, not just a denied one, leads to a second try that only reads. The caller
// then gets the error of that second try, and a key that is missing stays missing.
LSTATUS CreateOrRead(RegistryKey& key, HKEY parent, const std::wstring& name)
{
    return key.Create(parent, name, kReadWrite) == ERROR_SUCCESS ? ERROR_SUCCESS : key.Open(parent, name, KEY_READ);
}

// There is no fallback to reading here: the key opens for reading and writing or the call fails.
LSTATUS CreateBelowPreferences(RegistryKey& key, std::wstring_view productName, const wchar_t* name)
{
    RegistryKey preferences;
    if (const LSTATUS error = RegistryStore::OpenPreferencesKey(preferences, productName)) return error;
    return key.Create(preferences.Handle(), name, kReadWrite);
}

} // namespace

LSTATUS RegistryKey::Open(HKEY parent, const std::wstring& name, REGSAM access)
{
    if (!parent) return ERROR_BADKEY;
    HKEY opened = nullptr;
    const LSTATUS error = useAnsi_ ? RegOpenKeyExA(parent, Ansi(name).c_str(), 0, access, &opened)
                                   : RegOpenKeyExW(parent, name.c_str(), 0, access, &opened);
    // The old handle is replaced only now, so a failed call leaves the key as it was, and parent
    // may even be this key's own handle.
    if (!error) key_.reset(opened);
    return error;
}

// Opens the key if it exists already. The disposition is not asked for, so a caller cannot tell a
// new key from an old one.
LSTATUS RegistryKey::Create(HKEY parent, const std::wstring& name, REGSAM access)
{
    if (!parent) return ERROR_BADKEY;
    HKEY opened = nullptr;
    const LSTATUS error =
        useAnsi_ ? RegCreateKeyExA(parent, Ansi(name).c_str(), 0, nullptr, 0, access, nullptr, &opened, nullptr)
                 : RegCreateKeyExW(parent, name.c_str(), 0, nullptr, 0, access, nullptr, &opened, nullptr);
    if (!error) key_.reset(opened);
    return error;
}

// The size is in bytes, and for text it has to include the terminator.
LSTATUS RegistryKey::SetBytes(const wchar_t* name, DWORD type, const void* bytes, size_t size)
{
    if (!key_) return ERROR_BADKEY;
    const auto* data = static_cast<const BYTE*>(bytes);
    return useAnsi_ ? RegSetValueExA(Handle(), Ansi(name).c_str(), 0, type, data, static_cast<DWORD>(size))
                    : RegSetValueExW(Handle(), name, 0, type, data, static_cast<DWORD>(size));
}

// The buffer changes even when the call fails, so the public queries pass a local one and touch
// their out-argument only at the end.
LSTATUS RegistryKey::QueryBytes(const wchar_t* name, DWORD wantedType, std::string& bytes) const
{
    if (!key_) return ERROR_BADKEY;
    // Four bytes hold a REG_DWORD at the first try. For longer data the call reports the size it
    // needs: the wide text "abc" with its terminator takes 8 bytes, so the second round asks with
    // 8. The loop also copes with a value that grows between two rounds.
    for (bytes.resize(sizeof(DWORD));;) {
        DWORD type = REG_NONE, size = static_cast<DWORD>(bytes.size());
        auto* data = reinterpret_cast<BYTE*>(bytes.data());
        const LSTATUS error = useAnsi_ ? RegQueryValueExA(Handle(), Ansi(name).c_str(), nullptr, &type, data, &size)
                                       : RegQueryValueExW(Handle(), name, nullptr, &type, data, &size);
        if (error && error != ERROR_MORE_DATA) return error;
        // Grows the buffer for the next round, or after success cuts it to the bytes that were
        // really read.
        bytes.resize(size);
        if (!error) return type == wantedType ? ERROR_SUCCESS : ERROR_INVALID_DATA;
    }
}

LSTATUS RegistryKey::SetDword(const wchar_t* name, DWORD value)
{
    return SetBytes(name, REG_DWORD, &value, sizeof value);
}

// Text written with a type other than REG_SZ cannot be read back by QueryString, which accepts
// REG_SZ alone.
LSTATUS RegistryKey::SetString(const wchar_t* name, const std::wstring& value, DWORD type)
{
    // "abc" is stored as (3 + 1) * 2 = 8 bytes here, and as 4 on the narrow path.
    if (!useAnsi_) return SetBytes(name, type, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
    const std::string narrow = Ansi(value);
    return SetBytes(name, type, narrow.c_str(), narrow.size() + 1);
}

LSTATUS RegistryKey::QueryDword(const wchar_t* name, DWORD& value) const
{
    std::string bytes;
    if (const LSTATUS error = QueryBytes(name, REG_DWORD, bytes)) return error;
    // The registry does not force a REG_DWORD to be four bytes long, so the length is checked
    // before the copy.
    if (bytes.size() != sizeof value) return ERROR_INVALID_DATA;
    memcpy(&value, bytes.data(), sizeof value);
    return ERROR_SUCCESS;
}

LSTATUS RegistryKey::QueryString(const wchar_t* name, std::wstring& value) const
{
    std::string bytes;
    if (const LSTATUS error = QueryBytes(name, REG_SZ, bytes)) return error;
    // The stored text need not be terminated.
    bytes.append(sizeof(wchar_t), '\0');
    // Reading stops at the first null character, so stored and appended terminators do not end up
    // in the value.
    value = useAnsi_ ? Widen(bytes.c_str(), CP_ACP) : reinterpret_cast<const wchar_t*>(bytes.c_str());
    return ERROR_SUCCESS;
}

// Drops the maker's name and the space after it, 9 characters, because the product key already
// lies below the maker's. The comparison is exact in case, and a name without that prefix is used
// whole.
std::wstring RegistryStore::ProductKeyName(std::wstring_view productName)
{
    if (productName.empty()) return L"ZPX Common";
    const std::wstring prefix = kMaker + std::wstring(L" ");
    if (productName.starts_with(prefix)) productName.remove_prefix(prefix.size());
    return std::wstring(productName);
}

LSTATUS RegistryStore::OpenMakerKey(RegistryKey& key, HKEY root)
{
    RegistryKey software;
    if (const LSTATUS error = CreateOrRead(software, root, L"Software")) return error;
    return CreateOrRead(key, software.Handle(), kMaker);
}

LSTATUS RegistryStore::OpenProductKey(RegistryKey& key, HKEY root, std::wstring_view productName)
{
    RegistryKey maker;
    if (const LSTATUS error = OpenMakerKey(maker, root)) return error;
    return CreateOrRead(key, maker.Handle(), ProductKeyName(productName));
}

// Needs write access to the user's product key, since Preferences itself is created without a
// fallback to reading.
LSTATUS RegistryStore::OpenPreferencesKey(RegistryKey& key, std::wstring_view productName)
{
    RegistryKey product;
    if (const LSTATUS error = OpenProductKey(product, HKEY_CURRENT_USER, productName)) return error;
    return key.Create(product.Handle(), L"Preferences", kReadWrite);
}

LSTATUS RegistryStore::OpenUserInterfaceKey(RegistryKey& key, std::wstring_view productName)
{
    return CreateBelowPreferences(key, productName, L"User Interface");
}

LSTATUS RegistryStore::OpenPrintingKey(RegistryKey& key, std::wstring_view productName)
{
    return CreateBelowPreferences(key, productName, L"Printing");
}

LSTATUS RegistryStore::OpenNavigatorSizeKey(RegistryKey& key, std::wstring_view productName, bool forWriting)
{
    constexpr wchar_t kName[] = L"NavigatorSize";
    if (forWriting) return CreateBelowPreferences(key, productName, kName);
    // Even when only reading, Preferences and the keys above it are created if missing.
    // NavigatorSize is not, so its absence comes back as an error.
    RegistryKey preferences;
    if (const LSTATUS error = OpenPreferencesKey(preferences, productName)) return error;
    return key.Open(preferences.Handle(), kName, kReadWrite);
}

LSTATUS RegistryStore::OpenSettingsKey(RegistryKey& key, std::wstring_view productName)
{
    RegistryKey product;
    if (const LSTATUS error = OpenProductKey(product, HKEY_LOCAL_MACHINE, productName)) return error;
    return CreateOrRead(key, product.Handle(), L"Settings");
}

} // namespace mivra
