#pragma once

#include <string_view>

#include "siblings/renderer/sheet_builder.h"

namespace mivra {

// Adds the path that SVG path data describes; empty data adds nothing. After false the builder
// holds an unfinished path and is of no further use.
bool AddPath(SheetBuilder& builder, std::wstring_view data, const ShapeAttributes& attributes);

} // namespace mivra
