#pragma once

#include <optional>
#include <string>

namespace mivra {

// The forms that values take in a parameter string. Each answers nothing for a text that is not of its form.

// "true", "on", "1", "yes" and "false", "off", "0", "no", in any case.
std::optional<bool> ParseBoolWord(const std::wstring& text);

// A decimal number; whatever follows its digits is ignored. Zero must be written "0", since every unreadable text
// converts to zero as well.
std::optional<long> ParseLongNumber(const std::wstring& text);

// The low 16 bits of such a number, under the same rule for zero.
std::optional<unsigned short> ParseShortNumber(const std::wstring& text);

} // namespace mivra
