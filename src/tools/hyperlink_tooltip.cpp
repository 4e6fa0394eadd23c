#include "tools/hyperlink_tooltip.h"

#include "control/page_viewer.h"
#include "tools/tool_geometry.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

constexpr WindowClass kWindowClass{L"MivraHyperlinkTooltip", CS_SAVEBITS, WindowClass::kNoBackground, false};
constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xE6);
constexpr wchar_t kTypeface[] = L"Microsoft Sans Serif";
constexpr long kFontHeight = 14;
constexpr UINT kTextFormat = DT_NOPREFIX | DT_WORDBREAK;

UniqueFont MakeFont(long weight)
{
    const FONTENUMPROCW keepFirst = [](const LOGFONTW* found, const TEXTMETRICW*, DWORD, LPARAM kept) CALLBACK {
        *reinterpret_cast<LOGFONTW*>(kept) = *found;
        return 0;
    };
    LOGFONTW font{};
    EnumFontsW(WindowDc(nullptr), kTypeface, keepFirst, reinterpret_cast<LPARAM>(&font));
    if (!font.lfFaceName[0]) return nullptr;
    font.lfHeight = kFontHeight;
    font.lfWidth = 0;
    font.lfWeight = weight;
    return UniqueFont(CreateFontIndirectW(&font));
}

HGDIOBJ OrSystemFont(const UniqueFont& font)
{
    return font ? font.get() : GetStockObject(SYSTEM_FONT);
}

SIZE LineSize(HDC dc, const UniqueFont& font, const std::wstring& text)
{
    const SelectedObject selected(dc, OrSystemFont(font));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

SIZE ParagraphSize(HDC dc, const UniqueFont& font, const std::wstring& text, long width)
{
    const SelectedObject selected(dc, OrSystemFont(font));
    RECT area{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &area, kTextFormat | DT_CALCRECT);
    return {area.right, area.bottom};
}

RECT ScreenAround(POINT point)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcMonitor;
}

} // namespace

CHyperlinkTooltip::CHyperlinkTooltip(ViewerLink viewer)
    : viewer_(std::move(viewer)), background_(CreateSolidBrush(kBackground)), textFont_(MakeFont(FW_NORMAL)),
      hintFont_(MakeFont(FW_BOLD))
{
}

void CHyperlinkTooltip::Show(POINT pointer, std::wstring text, std::wstring hint)
{
    Hide();
    text_ = std::move(text);
    hint_ = std::move(hint);
    const RECT screen = ScreenAround(pointer);
    const RECT place = TooltipRect(pointer, Measure(screen), screen);
    // A popup that nothing owns would otherwise get a taskbar button of its own, titled with the link's text.
    if (!Create(kWindowClass, GetDesktopWindow(), place, WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, text_.c_str()))
        return;
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
}

Reply CHyperlinkTooltip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Draw(PaintDc(Handle())); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetActiveWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    // A click on the tooltip is a click on the link: it must neither take the focus from the view nor be lost.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        AskForMouseLeave(Handle());
        PassToView(message, wParam, PointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: PassToView(message, wParam, PointOf(lParam)); return 0;
    default: return kUnhandled;
    }
}

/// A pointer that enters a link from below ends up on the tooltip, and is still on the link as far as the user is
/// concerned; and when it leaves the tooltip, it leaves the view. This may well destroy the tooltip.
void CHyperlinkTooltip::PassToView(UINT message, WPARAM keys, POINT point)
{
    const ViewerScope viewer = viewer_.Lock();
    if (!viewer || !viewer->Ui()) return;
    MapWindowPoints(Handle(), viewer->Ui()->Handle(), &point, 1);
    SendMessageW(viewer->Ui()->Handle(), message, keys, MAKELPARAM(point.x, point.y));
}

SIZE CHyperlinkTooltip::Measure(const RECT& screen)
{
    // Wrapped paragraphs keep a pixel off each side of the screen.
    const long width = Width(screen) - 2;
    const WindowDc dc(nullptr);
    const TooltipMeasure measure = MeasureTooltip(
        {LineSize(dc, textFont_, text_), LineSize(dc, hintFont_, hint_)},
        {ParagraphSize(dc, textFont_, text_, width), ParagraphSize(dc, hintFont_, hint_, width)}, Width(screen));
    textHeight_ = measure.lineHeight;
    return measure.size;
}

void CHyperlinkTooltip::Draw(HDC dc) const
{
    const SavedDc saved(dc);
    RECT area = ClientRectOf(Handle());
    const auto fill = [&](const RECT& part, HGDIOBJ brush) { FillRect(dc, &part, static_cast<HBRUSH>(brush)); };
    fill(area, background_.get());
    fill({0, 0, area.right, 1}, GetStockObject(LTGRAY_BRUSH));
    fill({0, 0, 1, area.bottom}, GetStockObject(LTGRAY_BRUSH));
    fill({0, area.bottom - 1, area.right, area.bottom}, GetStockObject(DKGRAY_BRUSH));
    fill({area.right - 1, 0, area.right, area.bottom}, GetStockObject(DKGRAY_BRUSH));

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    InflateRect(&area, -1, 0);
    SelectObject(dc, OrSystemFont(textFont_));
    DrawTextW(dc, text_.c_str(), -1, &area, kTextFormat);
    area.top += textHeight_;
    SelectObject(dc, OrSystemFont(hintFont_));
    DrawTextW(dc, hint_.c_str(), -1, &area, kTextFormat);
}

} // namespace mivra
