/*
 * Turns the text of a document into numbers, colours, bytes and rectangles, and rectangles back
 * into text. ParseNumbers runs a ValueScanner over a list of numbers and ParsePaperRect builds on
 * that, while colours and Base64 are decoded directly. Text that does not fit is answered with
 * false or an empty optional, not with an exception; a number passed by reference may have been
 * written even then.
 */
#include "siblings/model/value_scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace mivra {
namespace {

// Every power of ten that a double holds exactly.
constexpr auto kPowersOfTen = [] {
    // Index n holds 10 to the power n, from 0 to 22.
    std::array<double, 23> powers{1};
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

double Scale(uint64_t digits, int64_t exponent)
{
    // Without this, "0e9999" would be zero times infinity, which is not a number.
    if (digits == 0) return 0;
    const auto value = static_cast<double>(digits);
    const auto magnitude = static_cast<uint64_t>(std::abs(exponent));
    // "1e9999" becomes infinity here, which ReadNumber then refuses as too large.
    if (magnitude >= kPowersOfTen.size()) return value * std::pow(10.0, static_cast<double>(exponent));
    const double power = kPowersOfTen[static_cast<size_t>(magnitude)];
    // Dividing by an exact power rounds just once: "1.5" arrives as 15 and -1, and 15 / 10 is 1.5.
    // Multiplying by 0.1 would bring in the error of 0.1 itself.
    return exponent < 0 ? value / power : value * power;
}

struct NamedColor {
    std::wstring_view name;
    COLORREF color;
};

constexpr NamedColor kNamedColors[] = {
    {L"black", RGB(0, 0, 0)},       {L"silver", RGB(192, 192, 192)}, {L"gray", RGB(128, 128, 128)},
    {L"white", RGB(255, 255, 255)}, {L"maroon", RGB(128, 0, 0)},     {L"red", RGB(255, 0, 0)},
    {L"purple", RGB(128, 0, 128)},  {L"fuchsia", RGB(255, 0, 255)},  {L"green", RGB(0, 128, 0)},
    {L"lime", RGB(0, 255, 0)},      {L"olive", RGB(128, 128, 0)},    {L"yellow", RGB(255, 255, 0)},
    {L"navy", RGB(0, 0, 128)},      {L"blue", RGB(0, 0, 255)},       {L"teal", RGB(0, 128, 128)},
    {L"aqua", RGB(0, 255, 255)},
};

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

int Base64Digit(wchar_t c)
{
    if (c >= L'A' && c <= L'Z') return c - L'A';
    if (c >= L'a' && c <= L'z') return c - L'a' + 26;
    if (c >= L'0' && c <= L'9') return c - L'0' + 52;
    if (c == L'+') return 62;
    return c == L'/' ? 63 : -1;
}

} // namespace

bool ValueScanner::ReadNumber(double& number)
{
    // Digits beyond these cannot change a double.
    constexpr uint64_t kEnoughDigits = 100'000'000'000'000'000;

    const bool negative = Peek() == L'-';
    if (negative || Peek() == L'+') ++next_;

    uint64_t digits = 0;
    int64_t exponent = 0;
    bool sawDigit = IsDigit(Peek());
    for (; IsDigit(Peek()); ++next_) {
        // Below 10^17 one more digit still gives less than 10^18, so digits cannot overflow. Later
        // digits before the point are dropped but raise the exponent, which keeps the size right.
        if (digits < kEnoughDigits)
            digits = digits * 10 + static_cast<unsigned>(*next_ - L'0');
        else
            ++exponent;
    }
    if (Peek() == L'.') {
        for (++next_; IsDigit(Peek()); ++next_) {
            sawDigit = true;
            // A dropped digit behind the point has no effect on the size, so the exponent stays.
            if (digits >= kEnoughDigits) continue;
            digits = digits * 10 + static_cast<unsigned>(*next_ - L'0');
            // "2.50" ends as digits 250 and exponent -2.
            --exponent;
        }
    }
    // ".5" and "5." are numbers; a sign or a point alone is not.
    if (!sawDigit) return false;
    if (Peek() == L'e' || Peek() == L'E') exponent += ReadExponent();
    SkipSpace();

    const double magnitude = Scale(digits, exponent);
    number = negative ? -magnitude : magnitude;
    return magnitude <= kLargestNumber;
}

// An "e" without digits is left where it is, for the caller to stumble over.
int ValueScanner::ReadExponent()
{
    constexpr int kBeyondAnyDouble = 9999;

    const wchar_t* const start = next_++;
    const bool negative = Peek() == L'-';
    if (negative || Peek() == L'+') ++next_;
    if (!IsDigit(Peek())) {
        // In "5em" the position returns to the "e", so ParseNumbers finds text left over and
        // refuses it.
        next_ = start;
        return 0;
    }
    int exponent = 0;
    // The cap is applied at each digit, so a long exponent cannot overflow the int.
    for (; IsDigit(Peek()); ++next_) exponent = std::min(exponent * 10 + (*next_ - L'0'), kBeyondAnyDouble);
    return negative ? -exponent : exponent;
}

bool ParseNumbers(std::wstring_view text, std::span<double> numbers)
{
    ValueScanner scanner(text);
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The comma is optional, so "1,2", "1 2" and "1-2" all hold two numbers. In "1,,2" the
        // second comma meets ReadNumber, which refuses it.
        if (i > 0) scanner.Take(L',');
        if (!scanner.ReadNumber(numbers[i])) return false;
    }
    return scanner.AtEnd();
}

std::optional<COLORREF> ParseColor(std::wstring_view text)
{
    if (!text.starts_with(L'#')) {
        // Names must match exactly, in lower case.
        const auto* named = std::ranges::find(kNamedColors, text, &NamedColor::name);
        return named == std::end(kNamedColors) ? std::nullopt : std::optional(named->color);
    }
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6) return std::nullopt;

    // With one digit per channel, high and low are the same character: "#f80" gives FF, 88 and 00.
    const size_t width = text.size() / 3;
    COLORREF color = 0;
    for (size_t channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(text[channel * width]);
        const int low = HexDigit(text[channel * width + width - 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // A COLORREF has red in its lowest byte, so the first channel is not shifted.
        color |= static_cast<COLORREF>(high * 16 + low) << (8 * channel);
    }
    return color;
}

std::optional<Bytes> ParseBase64(std::wstring_view text)
{
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (const wchar_t c : text) {
        if (IsXmlSpace(c)) continue;
        if (c == L'=') {
            padded = true;
            continue;
        }
        const int digit = Base64Digit(c);
        if (digit < 0 || padded) return std::nullopt;
        // Old bits fall off the top; fewer than eight are ever still needed. For "TWE=" the digits
        // 19 and 22 make 1238, and 1238 >> 4 is 77, "M". Digit 4 then completes 97, "a", and two
        // bits are left unused.
        bits = bits << 6 | static_cast<uint32_t>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<BYTE>(bits >> bitCount));
        }
    }
    // One digit alone is not a byte.
    if (bitCount == 6) return std::nullopt;
    return bytes;
}

std::wstring FormatPaperRect(const PaperRect& rect, wchar_t separator)
{
    std::wstring text;
    for (const double edge : {rect.min.x, rect.min.y, rect.max.x, rect.max.y}) {
        // The shortest form of a double takes at most 24 characters, so to_chars has room enough.
        std::array<char, 32> digits;
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), edge);
        if (!text.empty()) text += separator;
        text.append(digits.data(), written.ptr);
    }
    return text;
}

std::optional<PaperRect> ParsePaperRect(std::wstring_view text)
{
    std::array<double, 4> edges;
    // The edges are uninitialised until ParseNumbers succeeds, so it has to be tested first.
    if (!ParseNumbers(text, edges) || edges[2] <= edges[0] || edges[3] <= edges[1]) return std::nullopt;
    return PaperRect{{edges[0], edges[1]}, {edges[2], edges[3]}};
}

} // namespace mivra
