#pragma once

#include "framework/win32.h"

#include <string>
#include <string_view>

// Texts made fit for captions, menus and messages.
namespace mivra {

/// What follows the last slash or backslash.
std::wstring_view WithoutFolders(std::wstring_view path);

/// With each "&" doubled, which a menu would otherwise take for the mark of a mnemonic.
std::wstring MenuLabel(std::wstring_view text);

/// With CR LF for each bare LF, at which an edit control would not break the line.
std::wstring WithWindowsLineEnds(std::wstring_view text);

/// What the system says of an error code or an HRESULT, whole, with the line end it has; empty when it does not
/// know it.
std::wstring SystemMessage(DWORD code);

} // namespace mivra
