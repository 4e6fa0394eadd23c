/*
 * Supplies the renderer tests with shape helpers, a bitmap in memory whose pixels can be read
 * back, and a fixture that owns a scene and receives its reports. A test adds shapes to builder_,
 * calls Load to hand the finished geometry to the scene, and looks at the result through Printed
 * or a canvas of its own. Reports from the scene gather as strings in events_, which TakeEvents
 * hands out and empties.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/handles.h"
#include "idl/renderer.h"
#include "siblings/renderer/mivra_renderer.h"
#include "siblings/renderer/sheet_builder.h"

namespace mivra {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDesk = RGB(120, 120, 120);

inline ShapeAttributes Stroked(float width, COLORREF color = kInk)
{
    return {.stroke = color, .fill = kNoPaint, .strokeWidth = width};
}

// Leaves the path unfinished so that several figures can share one fill; the caller ends it with
// EndPath. There must be at least one corner, as front() of an empty vector is undefined.
inline void AddFigure(SheetBuilder& builder, const std::vector<MivraPoint>& corners, bool closed)
{
    builder.MoveTo(corners.front());
    for (size_t i = 1; i < corners.size(); ++i) builder.LineTo(corners[i]);
    if (closed) builder.ClosePath();
}

inline void AddLine(SheetBuilder& builder, const std::vector<MivraPoint>& corners, const ShapeAttributes& attributes)
{
    AddFigure(builder, corners, false);
    builder.EndPath(attributes);
}

inline void AddSquare(SheetBuilder& builder, double x, double y, double side, const ShapeAttributes& attributes)
{
    AddFigure(builder, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true);
    builder.EndPath(attributes);
}

// Pixels to draw on and to look at.
class Pixels {
public:
    Pixels(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr))
    {
        // The negative height puts the top row first, and 32-bit pixels need no padding at the row
        // ends, so pixel (x, y) is found at y * width + x.
        const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
        bitmap_.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        SelectObject(Dc(), bitmap_.get());
    }

    HDC Dc() const { return dc_.get(); }
    COLORREF At(int x, int y) const
    {
        // The bits are read straight from memory while GDI may still hold drawing calls in this
        // thread's batch. The coordinates are not checked.
        GdiFlush();
        const RGBQUAD pixel = bits_[y * width_ + x];
        return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    }
    // The other bitmap must be at least as large, as it is read at the same coordinates.
    int Differences(const Pixels& other) const
    {
        int count = 0;
        ForEach([&](int x, int y) { count += At(x, y) != other.At(x, y); });
        return count;
    }
    // Around all that is not paper.
    RECT Inked() const
    {
        // Starts empty, which UnionRect ignores, so the first inked pixel sets the rectangle.
        // Right and lower edges are exclusive: a lone pixel at (3, 4) gives 3, 4, 4, 5, and a
        // blank sheet leaves zeros.
        RECT inked{};
        ForEach([&](int x, int y) {
            const RECT pixel{x, y, x + 1, y + 1};
            if (At(x, y) != kPaper) UnionRect(&inked, &inked, &pixel);
        });
        return inked;
    }
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) visit(x, y);
        }
    }

private:
    int width_;
    int height_;
    RGBQUAD* bits_ = nullptr;
    UniqueBitmap bitmap_;
    // Declared after the bitmap so that it is destroyed first, since a bitmap cannot be deleted
    // while it is selected into a device context.
    UniqueDc dc_;
};

// The picture that a view canvas paints its window with, after a WM_PAINT if one is due.
inline Pixels Painted(IViewCanvas* canvas, HWND window, int width, int height)
{
    UpdateWindow(window);
    HBITMAP handle = nullptr;
    EXPECT_EQ(canvas->GetBitmap(&handle), S_OK);
    // The caller owns the bitmap that GetBitmap returns. The device context is declared later and
    // so goes first.
    const UniqueBitmap bitmap(handle);
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    SelectObject(dc.get(), handle);
    Pixels pixels(width, height);
    BitBlt(pixels.Dc(), 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    return pixels;
}

struct Probe {
    int x;
    int y;
    COLORREF color;
};

inline void ExpectPixels(const Pixels& pixels, const std::vector<Probe>& probes)
{
    for (const Probe& probe : probes)
        EXPECT_EQ(pixels.At(probe.x, probe.y), probe.color) << "at " << probe.x << ", " << probe.y;
}

// A white sheet of 100 by 100 units, and a page that notes what its scene tells it.
class SceneTest : public testing::Test, public SceneOwner {
protected:
    static constexpr int kSide = 100;

    SceneTest() { scene_->SetSheet(kSide, kSide, kPaper); }

    void Load() { scene_->SetGeometry(builder_.Finish()); }

    HRESULT PrintInto(HDC dc, MivraPoint min = {0, 0}, MivraPoint max = {kSide, kSide})
    {
        // Borrows the scene for this call; the scene returns to its former canvas when this one is
        // destroyed.
        MivraPrintCanvas canvas;
        canvas.SetScene(scene_.get());
        canvas.SetDC(dc);
        canvas.SetSize(kSide, kSide);
        return canvas.Print(min, max, false, true, kWholePictureEdges);
    }

    // Without arguments, a pixel for each unit.
    Pixels Printed(MivraPoint min = {0, 0}, MivraPoint max = {kSide, kSide})
    {
        Pixels pixels(kSide, kSide);
        EXPECT_EQ(PrintInto(pixels.Dc(), min, max), S_OK);
        return pixels;
    }

    // The renderer never looks behind these pointers, so they can carry the number itself.
    template <class Object>
    static Object* ObjectFor(uint32_t part)
    {
        // Adding 1 keeps part 0 apart from a null pointer. Whoever turns the pointer back into a
        // number has to take the 1 off again.
        return reinterpret_cast<Object*>(uintptr_t{part + 1});
    }

    IVnPagePaper* PaperObject() override { return nullptr; }
    IVnPageLayer* PaperLayerObject() override { return nullptr; }
    IVnPageLink* LinkObject(uint32_t link) override { return ObjectFor<IVnPageLink>(link); }
    IVnPageObjectNode* NodeObject(uint32_t node) override { return ObjectFor<IVnPageObjectNode>(node); }
    void OnBeginCanvasUpdate(DrawReason reason, const RECT&) override
    {
        Note(reason == DrawReason::Exposed   ? L"begin exposed"
             : reason == DrawReason::Changed ? L"begin changed"
                                             : L"begin greeked");
    }
    void OnEndCanvasUpdate(DrawReason) override { Note(L"end"); }
    void OnViewNameChanged(const std::wstring& name) override { Note(L"view " + name); }
    void OnSceneCleared() override { Note(L"cleared"); }

    void Note(const std::wstring& event)
    {
        // Stored before the listener runs, because a listener may destroy the scene that is
        // reporting.
        events_.push_back(event);
        if (listener_) listener_(event);
    }
    using Events = std::vector<std::wstring>;
    Events TakeEvents() { return std::exchange(events_, {}); }

    SheetBuilder builder_;
    std::unique_ptr<MivraScene> scene_ = std::make_unique<MivraScene>(this);
    std::function<void(const std::wstring&)> listener_;

private:
    Events events_;
};

} // namespace mivra
