#pragma once

#include "idl/control.h"
#include "idl/model.h"

#include <optional>
#include <string>
#include <string_view>

namespace mivra {

/// A path or URL without its folders and its last extension.
std::wstring FileTitle(std::wstring_view path);

/// Whether the sheet stands for the whole document.
bool StandsForDocument(IVnPage& page);

/// The name of a sheet for people: its title, or the file title of the viewer's document when the sheet stands for
/// the whole document. Nothing when the page does not answer. The viewer may be null.
std::optional<std::wstring> SheetDisplayName(IVnPage& page, IVnPageViewer2* viewer);

/// Such as "210.0 x 297.0 mm". Empty for a paper that cannot be read; nothing when the page does not answer.
std::optional<std::wstring> SheetPaperText(IVnPage& page);

} // namespace mivra
