#include "panes/iso8601.h"

#include <cwchar>

namespace mivra {
namespace {

constexpr size_t kTimeLength = 23;
constexpr size_t kUtcLength = 24;
constexpr size_t kOffsetLength = 29;
constexpr WORD kFirstYear = 1970;
constexpr LONGLONG kTicksPerMinute = 60LL * 10'000'000;
constexpr int kMaxFormattedLength = 128;

struct Field {
    size_t start, length;
    int minimum, maximum;
    wchar_t separator;
};

constexpr Field kTimeFields[] = {
    {0, 4, 0, 9999, L'-'}, {5, 2, 1, 12, L'-'},  {8, 2, 1, 31, L'T'}, {11, 2, 0, 23, L':'},
    {14, 2, 0, 59, L':'},  {17, 2, 0, 59, L'.'}, {20, 3, 0, 999, 0},
};
constexpr Field kOffsetHours{24, 2, 0, 23, L':'};
constexpr Field kOffsetMinutes{27, 2, 0, 59, 0};

std::optional<int> Read(std::wstring_view text, const Field& field)
{
    if (field.separator && text[field.start + field.length] != field.separator) return std::nullopt;
    const long value = std::wcstol(std::wstring(text.substr(field.start, field.length)).c_str(), nullptr, 10);
    if (value < field.minimum || value > field.maximum) return std::nullopt;
    return value;
}

std::optional<int> ReadOffset(std::wstring_view text)
{
    if (text.size() == kTimeLength) return 0;
    const wchar_t designator = text[kTimeLength];
    if (text.size() == kUtcLength) return designator == L'Z' ? std::optional(0) : std::nullopt;

    const auto hours = Read(text, kOffsetHours);
    const auto minutes = Read(text, kOffsetMinutes);
    if (!hours || !minutes || (designator != L'+' && designator != L'-')) return std::nullopt;
    return (*hours * 60 + *minutes) * (designator == L'-' ? -1 : 1);
}

/// The date and time as a scan of the C library reads them: it stops at the first character that does not fit, and
/// leaves what it has not read 0. So "2005-1X-13T17:05:09.042" has no day, and is no date.
SYSTEMTIME Scanned(std::wstring_view text)
{
    int field[6]{};
    swscanf(std::wstring(text).c_str(), L"%4d-%2d-%2dT%2d:%2d:%2d", &field[0], &field[1], &field[2], &field[3],
            &field[4], &field[5]);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(field[0]);
    time.wMonth = static_cast<WORD>(field[1]);
    time.wDay = static_cast<WORD>(field[2]);
    time.wHour = static_cast<WORD>(field[3]);
    time.wMinute = static_cast<WORD>(field[4]);
    time.wSecond = static_cast<WORD>(field[5]);
    return time;
}

std::optional<SYSTEMTIME> ToUtc(const Iso8601Time& moment)
{
    FILETIME file;
    if (!SystemTimeToFileTime(&moment.time, &file)) return std::nullopt;
    ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
    ticks.QuadPart -= moment.offsetMinutes * kTicksPerMinute;
    file = {ticks.LowPart, ticks.HighPart};

    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&file, &utc)) return std::nullopt;
    return utc;
}

// GetDateFormat and GetTimeFormat share their signature.
bool Append(std::wstring& text, decltype(&GetDateFormatW) format, LCID locale, DWORD flags, const SYSTEMTIME& time,
            const wchar_t* trailer)
{
    wchar_t part[kMaxFormattedLength];
    if (!format(locale, flags, &time, nullptr, part, kMaxFormattedLength)) return false;
    text.append(part).append(trailer);
    return true;
}

} // namespace

std::optional<Iso8601Time> ParseIso8601(std::wstring_view text)
{
    if (text.size() != kTimeLength && text.size() != kUtcLength && text.size() != kOffsetLength) return std::nullopt;

    for (const Field& field : kTimeFields)
        if (!Read(text, field)) return std::nullopt;
    const auto offset = ReadOffset(text);
    if (!offset) return std::nullopt;
    return Iso8601Time{Scanned(text), *offset};
}

std::optional<std::wstring> FormatIso8601Local(const Iso8601Time& moment, const TIME_ZONE_INFORMATION* zone)
{
    if (moment.time.wYear < kFirstYear) return std::nullopt;
    const auto utc = ToUtc(moment);
    SYSTEMTIME local;
    if (!utc || !SystemTimeToTzSpecificLocalTime(zone, &*utc, &local)) return std::nullopt;

    std::wstring text;
    const bool formatted =
        Append(text, GetDateFormatW, LOCALE_USER_DEFAULT, DATE_SHORTDATE, local, L" ") &&
        Append(text, GetTimeFormatW, LOCALE_USER_DEFAULT, 0, local, L" (") &&
        (utc->wDay == local.wDay || Append(text, GetDateFormatW, LOCALE_USER_DEFAULT, DATE_SHORTDATE, *utc, L" ")) &&
        Append(text, GetTimeFormatW, LOCALE_NEUTRAL, TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT, *utc, L" GMT)");
    if (!formatted) return std::nullopt;
    return text;
}

std::wstring LocalizeIfDate(std::wstring value)
{
    if (const auto moment = ParseIso8601(value))
        if (auto local = FormatIso8601Local(*moment)) return std::move(*local);
    return value;
}

} // namespace mivra
