#include "panes/layer_buttons.h"

#include "framework/handles.h"
#include "framework/module.h"
#include "framework/system_version.h"
#include "framework/window.h"
#include "resources/ids/panes.h"

#include <array>

namespace mivra {
namespace {

constexpr int kImageSize = 16;

constexpr struct {
    UINT id;
    UINT face;
    UINT mask;
} kButtons[] = {
    {IDC_SHOW_LAYERS, IDB_SHOW_LAYERS, IDB_SHOW_LAYERS_MASK},
    {IDC_HIDE_LAYERS, IDB_HIDE_LAYERS, IDB_HIDE_LAYERS_MASK},
};

UniqueBitmap LoadResourceBitmap(UINT id)
{
    return UniqueBitmap(LoadBitmapW(ResourceInstance(), MAKEINTRESOURCEW(id)));
}

void DrawFrame(HDC dc, const RECT& area, bool pressed)
{
    const auto [l, t, r, b] = area;
    const struct {
        int raised;
        int pressed;
        std::array<POINT, 3> corners;
    } edges[] = {
        {COLOR_3DHILIGHT, COLOR_3DDKSHADOW, {{{l, b - 2}, {l, t}, {r - 1, t}}}},
        {COLOR_3DLIGHT, COLOR_3DSHADOW, {{{l + 1, b - 3}, {l + 1, t + 1}, {r - 2, t + 1}}}},
        {COLOR_3DSHADOW, COLOR_3DLIGHT, {{{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}}}},
        {COLOR_3DDKSHADOW, COLOR_3DHILIGHT, {{{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}}}},
    };
    for (const auto& edge : edges) {
        const UniquePen pen(CreatePen(PS_SOLID, 0, GetSysColor(pressed ? edge.pressed : edge.raised)));
        const SelectedObject selected(dc, pen.get());
        Polyline(dc, edge.corners.data(), static_cast<int>(edge.corners.size()));
    }
}

/// Leaves out the black pixels of `face`, for systems without MaskBlt.
void DrawWithoutBlack(HDC dc, POINT at, HDC face)
{
    const UniqueBitmap maskBits(CreateBitmap(kImageSize, kImageSize, 1, 1, nullptr));
    const UniqueDc mask(CreateCompatibleDC(dc));
    const SelectedObject selected(mask.get(), maskBits.get());
    // Copied into one bit, the background colour becomes 1; copied back, 1 becomes the background colour.
    SetBkColor(face, RGB(0, 0, 0));
    BitBlt(mask.get(), 0, 0, kImageSize, kImageSize, face, 0, 0, SRCCOPY);
    const SavedDc saved(dc);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    BitBlt(dc, at.x, at.y, kImageSize, kImageSize, mask.get(), 0, 0, SRCAND);
    BitBlt(dc, at.x, at.y, kImageSize, kImageSize, face, 0, 0, SRCPAINT);
}

void DrawImage(HDC dc, POINT at, UINT faceId, UINT maskId)
{
    const UniqueBitmap faceBits = LoadResourceBitmap(faceId);
    const UniqueDc face(CreateCompatibleDC(dc));
    const SelectedObject selected(face.get(), faceBits.get());
    if (IsWin9x()) return DrawWithoutBlack(dc, at, face.get());
    MaskBlt(dc, at.x, at.y, kImageSize, kImageSize, face.get(), 0, 0, LoadResourceBitmap(maskId).get(), 0, 0,
            MAKEROP4(SRCPAINT, SRCCOPY));
}

} // namespace

void SetLayerButtonImages(HWND pane, UniqueBitmap (&faces)[2])
{
    for (size_t button = 0; button < std::size(kButtons); ++button) {
        faces[button] = LoadResourceBitmap(kButtons[button].face);
        SendDlgItemMessageW(pane, kButtons[button].id, BM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(faces[button].get()));
    }
}

bool DrawLayerButton(const DRAWITEMSTRUCT& button)
{
    for (const auto& [id, face, mask] : kButtons) {
        if (id != button.CtlID) continue;
        const RECT& area = button.rcItem;
        const bool pressed = button.itemState & ODS_SELECTED;
        DrawFrame(button.hDC, area, pressed);
        const RECT inner{area.left + 2, area.top + 2, area.right - 3, area.bottom - 3};
        FillRect(button.hDC, &inner, GetSysColorBrush(COLOR_3DFACE));
        DrawImage(button.hDC, {Width(inner) - kImageSize + pressed, Height(inner) - kImageSize + pressed}, face, mask);
        return true;
    }
    return false;
}

} // namespace mivra
