#pragma once

#include <string>

#include "siblings/renderer/renderer_types.h"

// The model's objects only pass through the renderer, which never calls them.
struct IVnPageLayer;
struct IVnPageLink;
struct IVnPageObjectNode;
struct IVnPagePaper;

namespace mivra {

// Why the view is painted: the reason of the begin-draw and end-draw events.
enum class DrawReason : ULONG {
    Exposed = 0, // the same picture once more
    Changed = 1, // a new picture
    Greeked = 2, // a quick picture during a drag
};

// The page that a scene belongs to. It is called on the thread that uses the scene.
class SceneOwner {
public:
    // Borrowed pointers without a reference; any may be null.
    virtual IVnPagePaper* PaperObject() = 0;
    // A layer whose visibility is MivraScene::IsPaperVisible and SetPaperVisible.
    virtual IVnPageLayer* PaperLayerObject() = 0;
    virtual IVnPageLink* LinkObject(uint32_t link) = 0;
    virtual IVnPageObjectNode* NodeObject(uint32_t node) = 0;

    // Around each painting of the control's view; the area is in client pixels. The scene and the
    // canvas may be destroyed from inside these calls.
    virtual void OnBeginCanvasUpdate(DrawReason reason, const RECT& area) = 0;
    virtual void OnEndCanvasUpdate(DrawReason reason) = 0;
    // The name of the view in force changed; it is empty once the user pans or zooms away.
    virtual void OnViewNameChanged(const std::wstring& name) = 0;
    // MivraScene::Clear dropped the geometry, so the page has to be loaded again.
    virtual void OnSceneCleared() = 0;

protected:
    ~SceneOwner() = default;
};

} // namespace mivra
