#pragma once

#include "framework/handles.h"
#include "siblings/renderer/raster_device.h"
#include "siblings/renderer/renderer.h"

namespace mivra {

// A true-colour bitmap to draw on.
class Surface {
public:
    // The contents are lost when the size changes.
    HDC Sized(SIZE size);
    HDC Dc() const { return dc_.get(); }
    PixelSurface Pixels() const { return {bits_, size_.cx, size_.cy}; }
    void Free();

private:
    SIZE size_{};
    uint32_t* bits_ = nullptr;
    UniqueBitmap bitmap_;
    // After the bitmap, which cannot be deleted while it is selected.
    UniqueDc dc_;
};

struct FrameRequest {
    SIZE size;
    Picture picture;
    const Appearance& look;
    bool greeking;
};

// The off-screen picture of a display, brought up to date with as little drawing as will do.
class FrameCache {
public:
    // The scene looks different within this part of the drawing, or everywhere for null.
    void Damage(const Box* drawingArea);
    // Whether Compose would answer the same pixels as last time.
    bool IsUpToDate(const FrameRequest& request) const;
    // The device context that holds the requested picture.
    HDC Compose(const FrameRequest& request, Renderer& renderer, FontEngine& fonts);
    // The picture of the last Compose, if it had this size; else null.
    HDC Last(SIZE size) const;
    void Free();

private:
    bool DiffersOnlyInView(const FrameRequest& request) const;
    bool IsTooHeavyAt(const Projection& projection) const;
    std::optional<POINT> ShiftTo(const Projection& projection) const;
    void Scroll(POINT shift, const FrameRequest& request, Renderer& renderer, FontEngine& fonts);
    bool Paint(const RECT& area, const FrameRequest& request, Renderer& renderer, FontEngine& fonts);
    void Stretch(const FrameRequest& request);

    Surface drawn_;
    SIZE size_{};
    // What drawn_ shows; nothing while it is of no use.
    std::optional<Picture> drawnPicture_;
    Box damage_;
    size_t effort_ = 0;
    // Lines may be a pixel out where scrolled and new parts meet.
    bool scrolled_ = false;

    Surface stretched_;
    HDC last_ = nullptr;
    Projection lastProjection_;
};

} // namespace mivra
