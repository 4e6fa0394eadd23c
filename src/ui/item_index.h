#pragma once

#include "framework/variant.h"

namespace mivra {

/// The number that a script gave as the index of an Item property. Only VT_I2 and VT_I4 are numbers here.
inline std::optional<long> PositionOf(const VARIANT& index)
{
    const VARIANT& value = Dereferenced(index);
    return value.vt == VT_I2 || value.vt == VT_I4 ? IntegerOf(value) : std::nullopt;
}

inline std::optional<std::wstring_view> NameOf(const VARIANT& index)
{
    if (Dereferenced(index).vt != VT_BSTR) return std::nullopt;
    return TextOf(index);
}

} // namespace mivra
