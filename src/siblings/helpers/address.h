#pragma once

#include <string>
#include <string_view>

// An address is a URL or a file path.
namespace mivra {

/// True for http, https and ftp.
bool IsDownloadAddress(std::wstring_view address);

/// True for the download schemes and mailto: what may be handed to another program.
bool IsExternalAddress(std::wstring_view address);

/// True for a ZPX document on a disk, a share or a server.
bool IsDocumentAddress(std::wstring_view address);

/// Without scheme, drive or leading pair of slashes.
bool IsRelativeAddress(std::wstring_view address);

/// What `address` means inside the document at `base`. Unchanged when it is absolute or the base is empty.
std::wstring ResolvedAddress(std::wstring_view base, std::wstring_view address);

/// The "?..." or "#..." at the end, which is no part of the file's name; empty when there is none.
std::wstring_view AddressSuffix(std::wstring_view address);

/// The file's name, decoded when the address is a URL.
std::wstring AddressTitle(std::wstring_view address);

/// Without the "user:password@" of a URL.
std::wstring WithoutCredentials(std::wstring_view address);

} // namespace mivra
