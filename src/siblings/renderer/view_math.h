#pragma once

#include "siblings/renderer/appearance.h"

namespace mivra {

// The part of the drawing that a view asks for.
Box RequestedArea(const SceneView& view, const Appearance& look);

// Shows the requested area in the middle of the viewport, as large as fits and as the precision of
// the geometry bears.
Projection ProjectView(const SceneView& view, const RECT& viewport, const Appearance& look);

// The projection after so many steps of MivraScene::Zoom about a client point.
Projection Zoomed(const Projection& projection, long steps, MivraPoint centre, const Appearance& look);

} // namespace mivra
