#pragma once

#include "framework/handles.h"
#include "siblings/renderer/drawing_device.h"

namespace mivra {

// Rounds figures to pixels and hands them to GDI, many in one call wherever the colour allows.
// It uses only what every kind of device context understands, and leaves the context as it was.
class GdiDevice final : public DrawingDevice {
public:
    GdiDevice(HDC dc, const RECT& clip);

    void FillRectangle(const RECT& rect, COLORREF color) override;
    void DrawLines(const Figures& figures, COLORREF color) override;
    void DrawStrands(std::span<const StrandRun> strands, COLORREF color) override;
    void FillArea(const Figures& figures, COLORREF color) override;
    void FillOutline(const Figures& figures, COLORREF color) override;
    void DrawString(std::wstring_view text, POINT start, const int* advances, HFONT font, COLORREF color) override;
    bool Finish() override;

private:
    enum class Batch { kLines, kPolygons };

    void Join(Batch batch, COLORREF color);
    void AddFigure(const Figures::Figure& figure, double rounding);
    void Flush();
    void FlushLines();
    void UsePen(COLORREF color);
    void UseBrush(COLORREF color);

    HDC dc_;
    bool oldMetafile_;
    bool succeeded_ = true;

    Batch batch_ = Batch::kLines;
    COLORREF batchColor_ = kNoPaint;
    std::vector<POINT> points_;
    std::vector<INT> counts_;
    Figures strandLines_;

    COLORREF penColor_ = kNoPaint;
    COLORREF brushColor_ = kNoPaint;
    HFONT font_ = nullptr;
    UniquePen pen_;
    UniqueBrush brush_;
    // Last, so that pen and brush are deselected before they are deleted.
    SavedDc saved_;
};

} // namespace mivra
