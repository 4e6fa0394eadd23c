#pragma once

#include <string>
#include <string_view>

#include "framework/win32.h"

namespace mivra {

// Whether the machine's administrator lets documents open the files that they carry.
bool MayOpenEmbeddedResources();

// Whether the shell would run the file, or something that it names, in place of showing it. A path that could be
// read as anything but one plain file counts too.
bool IsExecutablePath(std::wstring_view path);

// Opens the file with the user's program for its type. Does nothing for an executable one.
void OpenEmbeddedResource(HWND owner, const std::wstring& path);

} // namespace mivra
