#pragma once

#include "framework/win32.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace mivra {

/// One line of comma-separated text, with its line end. A double quote gets a backslash before it, and a field with
/// a comma or a line break stands in double quotes.
std::wstring CommaSeparatedLine(std::initializer_list<std::wstring_view> fields);

/// Replaces the clipboard's content, or fails silently. Windows 9x has no Unicode format and gets `narrowCodePage`.
void CopyTextToClipboard(const std::wstring& text, HWND owner, UINT narrowCodePage);

} // namespace mivra
