/*
 * Turns the group and code of an error into text for the user. FindErrorStringId searches a fixed
 * table for a resource string; LookupErrorText loads that string or, for some groups, asks the
 * system for a message; ErrorText falls back on the bare numbers when both come up empty-handed.
 * WithSource and FillPlaceholders finish a text and do not depend on the table.
 */
#include "ui/error_text.h"

#include "framework/module.h"
#include "framework/text.h"
#include "framework/user_text.h"
#include "resources/ids/shell.h"
#include "siblings/model/mivra_model.h"

#include <cstdint>

namespace mivra {
namespace {

// Unlike scene and load errors, a code of this group without a row is still looked up among the
// system's messages.
constexpr LONG kDownloadGroup = 6;

// The code may be written with either sign, since only its magnitude is compared.
struct ErrorTextRow {
    LONG group;
    LONG code;
    UINT stringId;
};

// Searched from the top, and the first match wins, so a second row with the same group and
// magnitude would never be reached. Several codes may share one string: scene error 9 and load
// error -4 both give IDS_ERR_TRUNCATED.
constexpr ErrorTextRow kErrorTextTable[] = {
    {kGeneralErrorGroup, static_cast<LONG>(0x80004006), IDS_ERR_COMPONENT_MISSING},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004008), IDS_ERR_OUT_OF_MEMORY},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004009), IDS_ERR_PRINT_FAILED},
    {kGeneralErrorGroup, static_cast<LONG>(0x8000400A), IDS_ERR_TOO_MANY_TILES},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004010), IDS_ERR_DOCUMENT_NEWER},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004011), IDS_ERR_DOCUMENT_TOO_NEW},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004012), IDS_ERR_SHEET_NEWER},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004014), IDS_ERR_SHEET_TOO_NEW},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004018), IDS_ERR_SHEET_NOT_FOUND},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004020), IDS_ERR_SOURCE_ADDRESS},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004021), IDS_ERR_SHEET_KIND},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004022), IDS_ERR_CHECKSUM},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004024), IDS_ERR_OUTSIDE_CONTENT},
    {kGeneralErrorGroup, static_cast<LONG>(0x80004025), IDS_ERR_RESTRICTED},

    {kSceneErrorGroup, 1, IDS_ERR_DRAWING_MISSING},
    {kSceneErrorGroup, 2, IDS_ERR_DAMAGED},
    {kSceneErrorGroup, 3, IDS_ERR_SHEET_NOT_OPENED},
    {kSceneErrorGroup, 4, IDS_ERR_CANNOT_OPEN},
    {kSceneErrorGroup, 5, IDS_ERR_INTERNAL},
    {kSceneErrorGroup, 6, IDS_ERR_PICTURE},
    {kSceneErrorGroup, 7, IDS_ERR_FONT},
    {kSceneErrorGroup, 8, IDS_ERR_WRONG_FORMAT},
    {kSceneErrorGroup, 9, IDS_ERR_TRUNCATED},
    {kSceneErrorGroup, 10, IDS_ERR_READ_FAILED},
    {kSceneErrorGroup, 11, IDS_ERR_OUT_OF_MEMORY},
    {kSceneErrorGroup, 12, IDS_ERR_STOPPED},
    {kSceneErrorGroup, 13, IDS_ERR_SHEET_TOO_NEW},
    {kSceneErrorGroup, 14, IDS_ERR_UNDEFINED_REFERENCE},
    {kSceneErrorGroup, 15, IDS_ERR_SHEET_TOO_COMPLEX},
    {kSceneErrorGroup, 17, IDS_ERR_DAMAGED},
    {kSceneErrorGroup, 18, IDS_ERR_UNKNOWN_CONTENT},
    {kSceneErrorGroup, 19, IDS_ERR_INVALID_VALUE},
    {kSceneErrorGroup, 20, IDS_ERR_LINK},
    {kSceneErrorGroup, 21, IDS_ERR_MARKUP},
    {kSceneErrorGroup, 22, IDS_ERR_UNKNOWN_CONTENT},
    {kSceneErrorGroup, 23, IDS_ERR_SHEET_NEWER},

    {kLoadErrorGroup, -1, IDS_ERR_DAMAGED},
    {kLoadErrorGroup, -2, IDS_ERR_NOT_FOUND},
    {kLoadErrorGroup, -3, IDS_ERR_ACCESS_DENIED},
    {kLoadErrorGroup, -4, IDS_ERR_TRUNCATED},
    {kLoadErrorGroup, -5, IDS_ERR_CANNOT_OPEN},
    {kLoadErrorGroup, -6, IDS_ERR_WRONG_FORMAT},
    {kLoadErrorGroup, -7, IDS_ERR_READ_FAILED},
    {kLoadErrorGroup, -8, IDS_ERR_EMPTY_FILE},
    {kLoadErrorGroup, -9, IDS_ERR_NO_SHEETS},
    {kLoadErrorGroup, -10, IDS_ERR_DOCUMENT_TOO_NEW},
    {kLoadErrorGroup, -11, IDS_ERR_CONTENTS_UNREADABLE},
    {kLoadErrorGroup, -12, IDS_ERR_PART_MISSING},
    {kLoadErrorGroup, -13, IDS_ERR_INTERNAL},
    {kLoadErrorGroup, -14, IDS_ERR_DECOMPRESSION},
    {kLoadErrorGroup, -15, IDS_ERR_TEMPORARY_FILE},
    {kLoadErrorGroup, -16, IDS_ERR_UNKNOWN_CONTENT},
    {kLoadErrorGroup, -17, IDS_ERR_INVALID_VALUE},
    {kLoadErrorGroup, -18, IDS_PASSWORD_REQUIRED},
    {kLoadErrorGroup, -19, IDS_ERR_WRONG_PASSWORD},
    {kLoadErrorGroup, -20, IDS_ERR_UNKNOWN_ENCRYPTION},
    {kLoadErrorGroup, -21, IDS_ERR_DOWNLOAD_FAILED},
    {kLoadErrorGroup, -22, IDS_ERR_STOPPED},
    {kLoadErrorGroup, -23, IDS_ERR_OUT_OF_MEMORY},
    {kLoadErrorGroup, -24, IDS_ERR_TOO_LARGE},
    {kLoadErrorGroup, -25, IDS_ERR_CHECKSUM},

    {kDownloadGroup, 0x8000, IDS_ERR_NET_ADDRESS},
    {kDownloadGroup, 0x8001, IDS_ERR_NET_OFFLINE},
    {kDownloadGroup, 0x8002, IDS_ERR_NET_SERVER_UNKNOWN},
    {kDownloadGroup, 0x8003, IDS_ERR_NET_REFUSED},
    {kDownloadGroup, 0x8004, IDS_ERR_NET_TIMEOUT},
    {kDownloadGroup, 0x8005, IDS_ERR_NET_INTERRUPTED},
    {kDownloadGroup, 0x8006, IDS_ERR_NET_NOT_FOUND},
    {kDownloadGroup, 0x8007, IDS_ERR_NET_SIGN_IN},
    {kDownloadGroup, 0x8008, IDS_ERR_NET_FORBIDDEN},
    {kDownloadGroup, 0x8009, IDS_ERR_NET_PROXY},
    {kDownloadGroup, 0x800A, IDS_ERR_NET_CERTIFICATE},
    {kDownloadGroup, 0x800B, IDS_ERR_NET_REDIRECT},
    {kDownloadGroup, 0x800C, IDS_ERR_NET_SERVER_FAILED},
    {kDownloadGroup, 0x800D, IDS_ERR_NET_PROTOCOL},
    {kDownloadGroup, 0x800E, IDS_ERR_NET_CACHE},
    {kDownloadGroup, 0x800F, IDS_ERR_NET_CANCELLED},
};

// Negates in unsigned arithmetic, because negating the lowest LONG would overflow. -18 becomes 18,
// and the lowest value comes out as 0x80000000.
constexpr uint32_t Magnitude(LONG code)
{
    const auto bits = static_cast<uint32_t>(code);
    return code < 0 ? 0u - bits : bits;
}

/// Empty when neither the table nor the system knows the error. A row whose string is missing still gives its
/// (empty) text.
std::optional<std::wstring> LookupErrorText(LONG group, LONG code, const StringLoader& loadString)
{
    // One of the strings doubles as a question with two blanks, which a report leaves empty.
    if (const auto id = FindErrorStringId(group, code))
        return std::wstring(Trimmed(FillPlaceholders(loadString(*id), {}, {})));
    // The small numbers of these groups would pass for unrelated system errors.
    if (group == kSceneErrorGroup || group == kLoadErrorGroup) return std::nullopt;
    // The system gets the code with its sign, unlike the table search. An empty message turns into
    // nullopt, which sends ErrorText on to the numbers.
    std::wstring message = SystemMessage(code);
    return message.empty() ? std::nullopt : std::optional(std::move(message));
}

} // namespace

std::optional<UINT> FindErrorStringId(LONG group, LONG code)
{
    for (const ErrorTextRow& row : kErrorTextTable) {
        // Both sides go through Magnitude because the table holds positive and negative codes.
        // Load error 18 therefore finds the same row as -18, IDS_PASSWORD_REQUIRED.
        if (row.group == group && Magnitude(row.code) == Magnitude(code)) return row.stringId;
    }
    return std::nullopt;
}

std::wstring ErrorText(LONG group, LONG code, const StringLoader& loadString)
{
    // Tests whether there is a value, not whether it has characters: an empty string from a
    // matching row is returned as it is.
    if (std::optional<std::wstring> text = LookupErrorText(group, code, loadString)) return std::move(*text);
    // Scene error 16 has no row and becomes "002-00000010": the group in decimal, the code in
    // hexadecimal. A negative code is printed without its sign.
    return FormatText(L"%03ld-%08X", group, Magnitude(code));
}

std::wstring WithSource(std::wstring text, std::wstring_view source, LONG line)
{
    // Without a source the line number is dropped too, as it would refer to nothing.
    if (source.empty()) return text;
    text.append(L"  [").append(source);
    if (line > 0) text.append(L":").append(std::to_wstring(line));
    return text.append(L"]");
}

// Substitutes by plain search rather than by printf formatting, so other percent signs in the text
// or the values have no effect.
std::wstring FillPlaceholders(std::wstring text, std::wstring_view first, std::wstring_view second)
{
    constexpr std::wstring_view kPlaceholder = L"%s";
    size_t at = 0;
    for (const std::wstring_view value : {first, second}) {
        at = text.find(kPlaceholder, at);
        // With fewer than two blanks the remaining values are left out, and a text without any
        // comes back unchanged.
        if (at == std::wstring::npos) break;
        text.replace(at, kPlaceholder.size(), value);
        // Continues behind the inserted value, so a "%s" within it is not taken for the next
        // blank: "%s or %s" with "a%s" and "b" gives "a%s or b".
        at += value.size();
    }
    return text;
}

} // namespace mivra
