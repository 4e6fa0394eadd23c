/*
 * Converts between a parameter string such as "?a=1&b=2" and an ordered list of names and values.
 * ParseParameters eats the text from the front and leaves each value to TakeValue;
 * FormatParameters writes names and values back percent-encoded. Escapes stand for UTF-8 bytes,
 * not for characters.
 */
#include "siblings/helpers/parameter_string.h"

#include "framework/text.h"

#include <charconv>

namespace mivra {
namespace {

constexpr auto kNone = std::wstring_view::npos;

/// Takes a value and the "&" after it off the front of `rest`.
std::wstring TakeValue(std::wstring_view& rest)
{
    const auto take = [&](size_t length) {
        const auto taken = rest.substr(0, length);
        rest.remove_prefix(std::min(rest.size(), taken.size() + 1));
        return taken;
    };
    // Quotes inside a quoted name are not escaped, so only one before an "&" or at the very end closes it.
    if (rest.starts_with(L'\'')) {
        // For 'a'b'&c=1 the closing quote is at 4, the value is a'b and c=1 remains. Quoted values
        // are not percent-decoded. Without a closing quote, the text is read as a plain value.
        size_t close = rest.find(L"'&", 1);
        if (close == kNone && rest.size() > 1 && rest.ends_with(L'\'')) close = rest.size() - 1;
        if (close != kNone) return std::wstring(take(close + 1).substr(1, close - 1));
    }
    return PercentDecoded(take(rest.find(L'&')));
}

} // namespace

std::vector<Parameter> ParseParameters(std::wstring_view text)
{
    if (text.starts_with(L'?')) text.remove_prefix(1);
    std::vector<Parameter> parameters;
    while (!text.empty()) {
        // In "a&b=1" the name a ends at the "&" and gets an empty value. The min below covers a
        // name that ends the text.
        const auto name = text.substr(0, text.find_first_of(L"=&"));
        const bool hasValue = text.substr(name.size()).starts_with(L'=');
        text.remove_prefix(std::min(text.size(), name.size() + 1));
        Parameter parameter{ParameterName(PercentDecoded(name)), hasValue ? TakeValue(text) : L""};
        // Checked after the value was taken, so "=5&b=1" drops the 5 and goes on with b.
        if (!parameter.name.empty()) parameters.push_back(std::move(parameter));
    }
    return parameters;
}

std::wstring FormatParameters(const std::vector<Parameter>& parameters)
{
    std::wstring text;
    for (const auto& [name, value] : parameters)
        text += (text.empty() ? L"?" : L"&") + PercentEncoded(name) + L'=' + PercentEncoded(value);
    return text;
}

std::wstring ParameterName(std::wstring_view name)
{
    std::wstring lower(Trimmed(name));
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z') c += L'a' - L'A';
    return lower;
}

std::wstring PercentEncoded(std::wstring_view text)
{
    constexpr std::string_view kPlainPunctuation = "-_.~,*/:";
    std::wstring encoded;
    for (const char c : Narrow(text, CP_UTF8)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           kPlainPunctuation.find(c) != kNone;
        if (plain)
            encoded += c;
        else
            encoded += FormatText(L"%%%02X", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::wstring PercentDecoded(std::wstring_view text)
{
    const std::string encoded = Narrow(text, CP_UTF8);
    std::string bytes;
    for (size_t i = 0; i < encoded.size(); ++i) {
        unsigned char byte = encoded[i];
        if (byte == '%' && i + 2 < encoded.size()) {
            const char* digits = &encoded[i + 1];
            // Both digits must be consumed; "%4G" stops after one, and its "%" is kept.
            if (unsigned char code = 0; std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2) {
                byte = code;
                i += 2;
            }
        }
        bytes += static_cast<char>(byte);
    }
    // Widened only at the end, as one character may be spread over several escapes.
    return Widen(bytes, CP_UTF8);
}

} // namespace mivra
