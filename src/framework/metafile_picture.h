#pragma once

#include "framework/win32.h"

#include <functional>

namespace mivra {

/// Fills `medium` with a CF_METAFILEPICT of `extent` (HIMETRIC), in which `draw` paints the bounds in screen pixels.
/// Throws when drawing or recording fails.
void RenderMetafilePicture(SIZEL extent, const std::function<HRESULT(HDC dc, const RECT& bounds)>& draw,
                           STGMEDIUM& medium);

} // namespace mivra
