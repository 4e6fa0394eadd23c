#include "panes/thumbnail_layout.h"

#include <algorithm>

namespace mivra {
namespace {

std::wstring CutToFit(const std::wstring& line, const FitsLine& fits)
{
    if (fits(line)) return line;
    const auto cutAt = [&](size_t length) {
        if (length > 0 && IS_HIGH_SURROGATE(line[length - 1])) --length;
        return line.substr(0, length) + L"...";
    };
    size_t fitting = 0;
    for (size_t tooLong = line.size(); tooLong - fitting > 1;) {
        const size_t middle = (fitting + tooLong) / 2;
        (fits(cutAt(middle)) ? fitting : tooLong) = middle;
    }
    return cutAt(fitting);
}

} // namespace

SIZE FitPicture(SIZE picture, SIZE box)
{
    if (picture.cx <= 0 || picture.cy <= 0) return {};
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
    for (std::wstring& line : lines) line = CutToFit(line, fits);
    return lines;
}

} // namespace mivra
