#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mivra {

/// The largest size of the picture's proportions that fits the box.
SIZE FitPicture(SIZE picture, SIZE box);

using FitsLine = std::function<bool(const std::wstring&)>;

/// Breaks a caption at spaces into at most `maxLines` lines. A word that does not fit stands alone, and the last
/// line takes all that is left over; the drawing ends either with an ellipsis.
std::vector<std::wstring> WrapCaption(std::wstring_view caption, int maxLines, const FitsLine& fits);

} // namespace mivra
