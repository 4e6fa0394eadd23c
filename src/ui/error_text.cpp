#include "ui/error_text.h"

#include "framework/module.h"
#include "framework/text.h"
#include "framework/user_text.h"
#include "resources/ids/shell.h"

#include <cstdint>

namespace mivra {
namespace {

constexpr LONG kGeneralGroup = 1;
constexpr LONG kSceneGroup = 2;
constexpr LONG kLoadGroup = 3;
constexpr LONG kDownloadGroup = 6;

struct ErrorTextRow {
    LONG group;
    LONG code;
    UINT stringId;
};

constexpr ErrorTextRow kErrorTextTable[] = {
    {kGeneralGroup, static_cast<LONG>(0x80004006), IDS_ERR_COMPONENT_MISSING},
    {kGeneralGroup, static_cast<LONG>(0x80004008), IDS_ERR_OUT_OF_MEMORY},
    {kGeneralGroup, static_cast<LONG>(0x80004009), IDS_ERR_PRINT_FAILED},
    {kGeneralGroup, static_cast<LONG>(0x8000400A), IDS_ERR_TOO_MANY_TILES},
    {kGeneralGroup, static_cast<LONG>(0x80004010), IDS_ERR_DOCUMENT_NEWER},
    {kGeneralGroup, static_cast<LONG>(0x80004011), IDS_ERR_DOCUMENT_TOO_NEW},
    {kGeneralGroup, static_cast<LONG>(0x80004012), IDS_ERR_SHEET_NEWER},
    {kGeneralGroup, static_cast<LONG>(0x80004014), IDS_ERR_SHEET_TOO_NEW},
    {kGeneralGroup, static_cast<LONG>(0x80004018), IDS_ERR_SHEET_NOT_FOUND},
    {kGeneralGroup, static_cast<LONG>(0x80004020), IDS_ERR_SOURCE_ADDRESS},
    {kGeneralGroup, static_cast<LONG>(0x80004021), IDS_ERR_SHEET_KIND},
    {kGeneralGroup, static_cast<LONG>(0x80004022), IDS_ERR_CHECKSUM},
    {kGeneralGroup, static_cast<LONG>(0x80004024), IDS_ERR_OUTSIDE_CONTENT},
    {kGeneralGroup, static_cast<LONG>(0x80004025), IDS_ERR_RESTRICTED},

    {kSceneGroup, 1, IDS_ERR_DRAWING_MISSING},
    {kSceneGroup, 2, IDS_ERR_DAMAGED},
    {kSceneGroup, 3, IDS_ERR_SHEET_NOT_OPENED},
    {kSceneGroup, 4, IDS_ERR_CANNOT_OPEN},
    {kSceneGroup, 5, IDS_ERR_INTERNAL},
    {kSceneGroup, 6, IDS_ERR_PICTURE},
    {kSceneGroup, 7, IDS_ERR_FONT},
    {kSceneGroup, 8, IDS_ERR_WRONG_FORMAT},
    {kSceneGroup, 9, IDS_ERR_TRUNCATED},
    {kSceneGroup, 10, IDS_ERR_READ_FAILED},
    {kSceneGroup, 11, IDS_ERR_OUT_OF_MEMORY},
    {kSceneGroup, 12, IDS_ERR_STOPPED},
    {kSceneGroup, 13, IDS_ERR_SHEET_TOO_NEW},
    {kSceneGroup, 14, IDS_ERR_UNDEFINED_REFERENCE},
    {kSceneGroup, 15, IDS_ERR_SHEET_TOO_COMPLEX},
    {kSceneGroup, 17, IDS_ERR_DAMAGED},
    {kSceneGroup, 18, IDS_ERR_UNKNOWN_CONTENT},
    {kSceneGroup, 19, IDS_ERR_INVALID_VALUE},
    {kSceneGroup, 20, IDS_ERR_LINK},
    {kSceneGroup, 21, IDS_ERR_MARKUP},
    {kSceneGroup, 22, IDS_ERR_UNKNOWN_CONTENT},
    {kSceneGroup, 23, IDS_ERR_SHEET_NEWER},

    {kLoadGroup, -1, IDS_ERR_DAMAGED},
    {kLoadGroup, -2, IDS_ERR_NOT_FOUND},
    {kLoadGroup, -3, IDS_ERR_ACCESS_DENIED},
    {kLoadGroup, -4, IDS_ERR_TRUNCATED},
    {kLoadGroup, -5, IDS_ERR_CANNOT_OPEN},
    {kLoadGroup, -6, IDS_ERR_WRONG_FORMAT},
    {kLoadGroup, -7, IDS_ERR_READ_FAILED},
    {kLoadGroup, -8, IDS_ERR_EMPTY_FILE},
    {kLoadGroup, -9, IDS_ERR_NO_SHEETS},
    {kLoadGroup, -10, IDS_ERR_DOCUMENT_TOO_NEW},
    {kLoadGroup, -11, IDS_ERR_CONTENTS_UNREADABLE},
    {kLoadGroup, -12, IDS_ERR_PART_MISSING},
    {kLoadGroup, -13, IDS_ERR_INTERNAL},
    {kLoadGroup, -14, IDS_ERR_DECOMPRESSION},
    {kLoadGroup, -15, IDS_ERR_TEMPORARY_FILE},
    {kLoadGroup, -16, IDS_ERR_UNKNOWN_CONTENT},
    {kLoadGroup, -17, IDS_ERR_INVALID_VALUE},
    {kLoadGroup, -18, IDS_PASSWORD_REQUIRED},
    {kLoadGroup, -19, IDS_ERR_WRONG_PASSWORD},
    {kLoadGroup, -20, IDS_ERR_UNKNOWN_ENCRYPTION},
    {kLoadGroup, -21, IDS_ERR_DOWNLOAD_FAILED},
    {kLoadGroup, -22, IDS_ERR_STOPPED},
    {kLoadGroup, -23, IDS_ERR_OUT_OF_MEMORY},
    {kLoadGroup, -24, IDS_ERR_TOO_LARGE},
    {kLoadGroup, -25, IDS_ERR_CHECKSUM},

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

constexpr uint32_t Magnitude(LONG code)
{
    const auto bits = static_cast<uint32_t>(code);
    return code < 0 ? 0u - bits : bits;
}

std::wstring LookupErrorText(LONG group, LONG code)
{
    // One of the strings doubles as a question with two blanks, which a report leaves empty.
    if (const auto id = FindErrorStringId(group, code))
        return std::wstring(Trimmed(FillPlaceholders(LoadResourceString(*id), {}, {})));
    // The small numbers of these groups would pass for unrelated system errors.
    return group == kSceneGroup || group == kLoadGroup ? std::wstring() : SystemMessage(code);
}

} // namespace

std::optional<UINT> FindErrorStringId(LONG group, LONG code)
{
    for (const ErrorTextRow& row : kErrorTextTable) {
        if (row.group == group && Magnitude(row.code) == Magnitude(code)) return row.stringId;
    }
    return std::nullopt;
}

std::wstring ErrorText(LONG group, LONG code)
{
    if (std::wstring text = LookupErrorText(group, code); !text.empty()) return text;
    return FormatText(L"%03ld-%08X", group, Magnitude(code));
}

std::wstring WithSource(std::wstring text, std::wstring_view source, LONG line)
{
    if (source.empty()) return text;
    text.append(L"  [").append(source);
    if (line > 0) text.append(L":").append(std::to_wstring(line));
    return text.append(L"]");
}

std::wstring FillPlaceholders(std::wstring text, std::wstring_view first, std::wstring_view second)
{
    constexpr std::wstring_view kPlaceholder = L"%s";
    size_t at = 0;
    for (const std::wstring_view value : {first, second}) {
        at = text.find(kPlaceholder, at);
        if (at == std::wstring::npos) break;
        text.replace(at, kPlaceholder.size(), value);
        at += value.size();
    }
    return text;
}

} // namespace mivra
