#pragma once

#include "siblings/renderer/appearance.h"

namespace mivra {

struct MivraScene::State {
    State(MivraScene& scene, SceneOwner* sceneOwner) : owner(sceneOwner), markups(scene), highlights(scene) {}

    SceneOwner* owner;
    Appearance look;
    ZT_Units units;
    MivraOverlay markups;
    MivraOverlay highlights;
    bool greeking = false;

    // The current one is the last.
    std::vector<MivraAbstractCanvas*> canvases;
    // The view while there is no canvas.
    SceneView view;
};

} // namespace mivra
