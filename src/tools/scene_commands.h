#pragma once

#include "idl/renderer.h"
#include "siblings/renderer/mivra_renderer.h"
#include "tools/view_command.h"

namespace mivra {

/// A command that changes what part of the sheet a canvas shows. It asks the canvas for the scene each time, since the
/// undo history outlives sheets.
class SceneCommand : public IDataChangeCommandImpl {
protected:
    using IDataChangeCommandImpl::IDataChangeCommandImpl;

    /// Reads the parameters after the canvas; false when one is missing.
    virtual bool ReadParameters() { return true; }
    virtual void Apply(MivraScene& scene) = 0;
    virtual void Unapply(MivraScene& scene) = 0;
    /// How the first execution gets on the screen.
    virtual void Present(IViewCanvas& canvas) { canvas.Update(); }

private:
    bool Run() final;
    void Revert() final { Replay(&SceneCommand::Unapply); }
    void Repeat() final { Replay(&SceneCommand::Apply); }
    void Replay(void (SceneCommand::*change)(MivraScene&));

    ComPtr<IViewCanvas> canvas_;
};

class CPanCmd : public SceneCommand {
public:
    CPanCmd() : SceneCommand(CLSID_CPanCmd) {}

private:
    bool ReadParameters() override;
    void Apply(MivraScene& scene) override { scene.Pan(offset_); }
    void Unapply(MivraScene& scene) override { scene.Pan({-offset_.x, -offset_.y}); }

    POINT offset_{};
};

class CZoomCmd : public SceneCommand {
public:
    CZoomCmd() : SceneCommand(CLSID_CZoomCmd) {}

private:
    bool ReadParameters() override;
    void Apply(MivraScene& scene) override { scene.Zoom(offset_, centre_ ? &*centre_ : nullptr); }
    void Unapply(MivraScene& scene) override { scene.Zoom({-offset_.x, -offset_.y}, nullptr); }

    POINT offset_{};
    std::optional<RECT> centre_;
};

/// A command that leaves for a view unrelated to the last, and so can only be undone by remembering that one.
class JumpCommand : public SceneCommand {
protected:
    using SceneCommand::SceneCommand;
    virtual void Jump(MivraScene& scene) = 0;

private:
    void Apply(MivraScene& scene) final;
    void Unapply(MivraScene& scene) final { scene.SetViewFromPaper(left_.min, left_.max, left_.name.c_str()); }
    void Present(IViewCanvas& canvas) final { canvas.Invalidate(VIEW_CANVAS_ALL); }

    SceneView left_;
};

class CZoomRectCmd : public JumpCommand {
public:
    CZoomRectCmd() : JumpCommand(CLSID_CZoomRectCmd) {}

private:
    bool ReadParameters() override;
    void Jump(MivraScene& scene) override { scene.ZoomToRectangle(&target_); }

    RECT target_{};
};

/// Shows the whole paper or, while the paper is hidden, the whole drawing.
class CFitToWindowCmd : public JumpCommand {
public:
    CFitToWindowCmd() : JumpCommand(CLSID_CFitToWindowCmd) {}

private:
    void Jump(MivraScene& scene) override;
};

} // namespace mivra
