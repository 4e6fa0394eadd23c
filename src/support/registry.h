#pragma once

#include "framework/handles.h"
#include "framework/system_version.h"

#include <string>
#include <string_view>

namespace mivra {

/// An open registry key, used through the narrow functions on Windows 9x. Results are Win32 error codes, and an
/// out-argument is left alone on failure.
class RegistryKey {
public:
    HKEY Handle() const { return key_.get(); }

    LSTATUS Open(HKEY parent, const std::wstring& name, REGSAM access);
    LSTATUS Create(HKEY parent, const std::wstring& name, REGSAM access);
    void Close() { key_.reset(); }

    LSTATUS SetDword(const wchar_t* name, DWORD value);
    LSTATUS SetString(const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ);
    /// ERROR_INVALID_DATA for a value that is not a REG_DWORD.
    LSTATUS QueryDword(const wchar_t* name, DWORD& value) const;
    /// ERROR_INVALID_DATA for a value that is not a REG_SZ.
    LSTATUS QueryString(const wchar_t* name, std::wstring& value) const;

    bool WriteDword(const wchar_t* name, DWORD value) { return SetDword(name, value) == ERROR_SUCCESS; }
    bool WriteString(const wchar_t* name, const std::wstring& value) { return SetString(name, value) == ERROR_SUCCESS; }
    bool ReadDword(const wchar_t* name, DWORD& value) const { return QueryDword(name, value) == ERROR_SUCCESS; }
    bool ReadString(const wchar_t* name, std::wstring& value) const
    {
        return QueryString(name, value) == ERROR_SUCCESS;
    }

private:
    LSTATUS SetBytes(const wchar_t* name, DWORD type, const void* bytes, size_t size);
    LSTATUS QueryBytes(const wchar_t* name, DWORD wantedType, std::string& bytes) const;

    UniqueKey key_;
    bool useAnsi_ = IsWin9x();
};

/// Opens the keys of a product, creating them on the way. The empty product name is the product family's common key.
namespace RegistryStore {

std::wstring ProductKeyName(std::wstring_view productName);

LSTATUS OpenMakerKey(RegistryKey& key, HKEY root);
LSTATUS OpenProductKey(RegistryKey& key, HKEY root, std::wstring_view productName);
LSTATUS OpenPreferencesKey(RegistryKey& key, std::wstring_view productName);
LSTATUS OpenUserInterfaceKey(RegistryKey& key, std::wstring_view productName);
LSTATUS OpenPrintingKey(RegistryKey& key, std::wstring_view productName);
/// Created only for writing.
LSTATUS OpenNavigatorSizeKey(RegistryKey& key, std::wstring_view productName, bool forWriting);
/// Machine-wide; opened for reading when the user may not write there.
LSTATUS OpenSettingsKey(RegistryKey& key, std::wstring_view productName = {});

} // namespace RegistryStore
} // namespace mivra
