#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "siblings/renderer/gdi_device.h"

namespace mivra {

// The pixels of a 32-bit top-down DIB section, row after row.
struct PixelSurface {
    uint32_t* bits = nullptr;
    LONG width = 0;
    LONG height = 0;
};

// Writes lines and areas straight into the pixels, as GDI would have drawn them, and leaves texts to
// GDI. It touches nothing outside its clip, so devices with clips apart may draw on one surface at once.
class RasterDevice final : public DrawingDevice {
public:
    // Texts go to the device context, which has the surface selected. A device without one draws no text.
    RasterDevice(const PixelSurface& surface, const RECT& clip, HDC textDc);

    void FillRectangle(const RECT& rect, COLORREF color) override;
    void DrawLines(const Figures& figures, COLORREF color) override;
    void DrawStrands(std::span<const StrandRun> strands, COLORREF color) override;
    void FillArea(const Figures& figures, COLORREF color) override;
    void FillOutline(const Figures& figures, COLORREF color) override;
    void DrawString(std::wstring_view text, POINT start, const int* advances, HFONT font, COLORREF color) override;
    bool Finish() override;

private:
    // An edge of an area from top to bottom, which the rows between cross.
    struct Edge {
        LONG top;
        LONG bottom;
        int64_t x;  // at the top
        int64_t dx; // over the height
        int64_t dy;
        int winding;
    };
    struct Crossing {
        LONG x;
        int winding;
    };

    void TakeCorners(const Figures::Figure& figure, double rounding);
    // From the first pixel up to the last one, which is left out. With more lines than one, each of
    // the others lies a pixel further right or down, across the line's shorter axis.
    void DrawLine(POINT from, POINT to, uint32_t pixel, LONG lines = 1);
    void Fill(const Figures& figures, uint32_t pixel);
    void FillRow(LONG y, LONG left, LONG right, uint32_t pixel);

    PixelSurface surface_;
    RECT clip_;
    HDC textDc_;
    std::optional<GdiDevice> text_;

    std::vector<POINT> corners_;
    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::vector<Crossing> crossings_;
};

} // namespace mivra
