#pragma once

#include "framework/handles.h"

#include <string>
#include <string_view>

namespace mivra {

// The library that has SHGetFolderPath on this system. Letting go of the answer releases it.
UniqueLibrary LoadShellFolderLibrary();

// Empty when it cannot be had.
std::wstring GetApplicationDataFolder();

// The folder for the HP Instant Printing log of a product version such as "6.5.1".
std::wstring HpipLogFolder(std::wstring_view applicationData, std::wstring_view product, std::wstring_view version);

// Creates a folder on a drive, with its missing parents. False for a network path, too.
bool CreateLocalFolder(const std::wstring& path);

} // namespace mivra
