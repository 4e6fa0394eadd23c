#pragma once

#include <string_view>

#include "siblings/renderer/renderer_types.h"

namespace mivra {

// The properties that every markup has.
inline constexpr wchar_t kMarkupLabel[] = L"Label";
inline constexpr wchar_t kMarkupStatus[] = L"Status";
inline constexpr wchar_t kMarkupView[] = L"_view";
inline constexpr wchar_t kHiddenCategory[] = L"hidden";

inline constexpr wchar_t kNoMarkupStatus[] = L"<None>";

// The colour of the halo around a markup of this status.
constexpr COLORREF MarkupStatusColor(std::wstring_view status)
{
    if (status == L"Question") return RGB(255, 214, 170);
    if (status == L"For Review") return RGB(255, 245, 150);
    if (status == L"Done") return RGB(190, 240, 190);
    return kNoPaint;
}

} // namespace mivra
