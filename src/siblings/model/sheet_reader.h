#pragma once

#include "siblings/model/sheet_data.h"
#include "siblings/model/xml_cursor.h"

namespace mivra {

// Each reads the element that the cursor is at.
SheetData ReadSheet(XmlCursor& xml);
PropertyData ReadProperty(XmlCursor& xml);

} // namespace mivra
