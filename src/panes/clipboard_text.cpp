#include "panes/clipboard_text.h"

#include "framework/handles.h"
#include "framework/system_version.h"
#include "framework/text.h"

#include <algorithm>

namespace mivra {
namespace {

void AppendField(std::wstring& line, std::wstring_view field)
{
    const bool quoted = field.find_first_of(L",\r\n") != field.npos;
    if (quoted) line += L'"';
    for (const wchar_t character : field) {
        if (character == L'"') line += L'\\';
        line += character;
    }
    if (quoted) line += L'"';
}

template <class Character>
void PutOnClipboard(const std::basic_string<Character>& text, UINT format, HWND owner)
{
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(Character)));
    if (!block) return;
    std::copy(text.begin(), text.end(), LockedGlobal<Character>(block.get()).Get());

    if (!OpenClipboard(owner)) return;
    if (EmptyClipboard() && SetClipboardData(format, block.get())) block.release();
    CloseClipboard();
}

} // namespace

std::wstring CommaSeparatedLine(std::initializer_list<std::wstring_view> fields)
{
    std::wstring line;
    for (const std::wstring_view& field : fields) {
        if (&field != fields.begin()) line += L',';
        AppendField(line, field);
    }
    return line + L"\r\n";
}

void CopyTextToClipboard(const std::wstring& text, HWND owner, UINT narrowCodePage)
{
    if (IsWin9x())
        PutOnClipboard(Narrow(text, narrowCodePage), CF_TEXT, owner);
    else
        PutOnClipboard(text, CF_UNICODETEXT, owner);
}

} // namespace mivra
