#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>

#include "siblings/model/sheet_data.h"

namespace mivra {

// No number of a document is larger, which keeps all that is computed from them finite.
inline constexpr double kLargestNumber = 1e9;

constexpr bool IsXmlSpace(wchar_t c)
{
    return c == L' ' || c == L'\n' || c == L'\t' || c == L'\r';
}

// Reads SVG's numbers and flags from a text, whatever the locale. White space is skipped after each
// token, so the position is always at the next one.
class ValueScanner {
public:
    explicit ValueScanner(std::wstring_view text) : next_(text.data()), end_(text.data() + text.size()) { SkipSpace(); }

    bool AtEnd() const { return next_ == end_; }
    // 0 at the end.
    wchar_t Peek() const { return AtEnd() ? 0 : *next_; }
    bool AtNumber() const
    {
        const wchar_t c = Peek();
        return IsDigit(c) || c == L'-' || c == L'.' || c == L'+';
    }

    // Takes the next character if it is this one.
    bool Take(wchar_t c)
    {
        if (AtEnd() || *next_ != c) return false;
        ++next_;
        SkipSpace();
        return true;
    }

    // False for anything but a number within kLargestNumber.
    bool ReadNumber(double& number);

private:
    static bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
    void SkipSpace()
    {
        while (!AtEnd() && IsXmlSpace(*next_)) ++next_;
    }
    int ReadExponent();

    const wchar_t* next_;
    const wchar_t* end_;
};

// The text must hold exactly so many numbers, separated by white space or commas.
bool ParseNumbers(std::wstring_view text, std::span<double> numbers);

// "#rgb", "#rrggbb" or one of the sixteen basic colour names.
std::optional<COLORREF> ParseColor(std::wstring_view text);

// White space is ignored.
std::optional<Bytes> ParseBase64(std::wstring_view text);

// The four edges, left, bottom, right and top, with the fewest digits that read back the same.
std::wstring FormatPaperRect(const PaperRect& rect, wchar_t separator);
// Refuses a rectangle without an area.
std::optional<PaperRect> ParsePaperRect(std::wstring_view text);

} // namespace mivra
