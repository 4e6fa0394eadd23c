#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace mivra {

/// Reads "2005-04-13T17:05:09.042", optionally followed by "Z" or an offset such as "+01:00". Without a zone the time
/// is taken as UTC. The day is not checked against the month. A text whose fields are in range but not all digits
/// is accepted, and has its time as far as it is digits.
struct Iso8601Time {
    SYSTEMTIME time{};
    int offsetMinutes = 0;
};
std::optional<Iso8601Time> ParseIso8601(std::wstring_view text);

/// The moment in the user's formats: local date and time, then the UTC time in parentheses. Nothing for years before
/// 1970 and for dates that do not exist. Without a zone the computer's own is used.
std::optional<std::wstring> FormatIso8601Local(const Iso8601Time& moment, const TIME_ZONE_INFORMATION* zone = nullptr);

/// How a property value is shown: a date and time in local form, anything else as it is.
std::wstring LocalizeIfDate(std::wstring value);

} // namespace mivra
