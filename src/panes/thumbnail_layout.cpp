/*
 * Works out picture sizes and caption lines without drawing; the caller supplies the text
 * measuring.
 */
#include "panes/thumbnail_layout.h"

#include <algorithm>

namespace mivra {

SIZE FitPicture(SIZE picture, SIZE box)
{
    if (picture.cx <= 0 || picture.cy <= 0) return {};
    // The product is taken in 64 bits so that it cannot overflow a LONG. In a box of 110 x 85, a
    // picture of 100 x 90 would be 99 high at full width, so full height is used: 94 x 85.
    const SIZE fullWidth{box.cx, static_cast<LONG>(LONGLONG{picture.cy} * box.cx / picture.cx)};
    const SIZE fullHeight{static_cast<LONG>(LONGLONG{picture.cx} * box.cy / picture.cy), box.cy};
    if (picture.cx > picture.cy) return fullWidth.cy > box.cy ? fullHeight : fullWidth;
    return fullHeight.cx > box.cx ? fullWidth : fullHeight;
}

std::vector<std::wstring> WrapCaption(std::wstring_view caption, int maxLines, const FitsLine& fits)
{
    if (maxLines <= 0) return {};
    std::vector<std::wstring> lines(1);
    while (!caption.empty()) {
        const std::wstring_view word = caption.substr(0, caption.find(L' '));
        // The last word has no space after it, hence the limit.
        caption.remove_prefix(std::min(word.size() + 1, caption.size()));

        std::wstring& line = lines.back();
        const bool lastLine = std::ssize(lines) == maxLines;
        if (line.empty())
            line = word;
        else if (lastLine || fits(line + L' ' + std::wstring(word)))
            line.append(L" ").append(word);
        else
            lines.emplace_back(word);
    }
    return lines;
}

} // namespace mivra
