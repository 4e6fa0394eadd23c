#pragma once

#include "framework/module.h"
#include "framework/win32.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mivra {

/// Groups of reports that the viewer raises itself. The model's own groups are in its public header.
inline constexpr LONG kGeneralErrorGroup = 1;
inline constexpr LONG kSceneErrorGroup = 2;

/// Line values by which a report says what it concerns. Any value above 0 is a source line.
inline constexpr LONG kReportAboutNothing = 0;
inline constexpr LONG kReportAboutDocument = -1;
inline constexpr LONG kReportAboutPage = -2;

/// The resource string of an error. The sign of the code does not count.
std::optional<UINT> FindErrorStringId(LONG group, LONG code);

using StringLoader = std::function<std::wstring(UINT id)>;

/// The error's resource string, else the system's message for the code, else its two numbers.
std::wstring ErrorText(LONG group, LONG code, const StringLoader& loadString = LoadResourceString);

/// Appends "  [source]" or "  [source:line]" unless the source is empty.
std::wstring WithSource(std::wstring text, std::wstring_view source, LONG line);

/// Puts the two texts in place of the first two "%s" of a resource string.
std::wstring FillPlaceholders(std::wstring text, std::wstring_view first, std::wstring_view second);

} // namespace mivra
