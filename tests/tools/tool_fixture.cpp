/*
 * Opens a small known sheet in a real control and turns places on that sheet into window messages.
 * Three coordinate systems meet here: places in millimetres down from the sheet's top left, paper
 * coordinates with y pointing up, and pixels with y pointing down. PixelOf and PaperAt convert by
 * the view at the moment of the call, so a pixel that was computed before a pan or zoom no longer
 * marks the same place. Mouse messages are sent and handled before the helper returns, while
 * Command and Key also pump what was posted.
 */
#include "tests/tools/tool_fixture.h"

#include <cmath>

namespace mivra {
namespace {

// Must equal the height of the plan sheet below, because PixelOf uses it to turn y around.
constexpr double kSheetHeight = 300;
// The places in the fixture are the middles of these squares: kSheetLink {50, 50} lies in the one
// from 30 to 70 both ways. kEmptyPlace {200, 250} is clear of them all.
constexpr char kDocument[] = R"(<zpx version="1">
  <sheet id="plan" width="400" height="300">
    <link href="#,detail" description="To the detail"><path d="M30,30 h40 v40 h-40 z"/></link>
    <link><url href="#Corner" description="Corner &amp; more"/><url href="#,detail"/><path d="M90,30 h40 v40 h-40 z"/></link>
    <object id="door"/>
    <node object="door"><path d="M30,130 h40 v40 h-40 z"/></node>
    <node><path d="M90,130 h40 v40 h-40 z"/></node>
    <view name="Corner" width="40" height="30"/>
  </sheet>
  <sheet id="detail" width="400" height="300"/>
</zpx>)";

} // namespace

bool Viewport::operator==(const Viewport& other) const
{
    // Compares corner by corner by distance, so rounding in repeated view changes does not count
    // as a difference.
    const auto close = [](MivraPoint a, MivraPoint b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.01; };
    return close(min, other.min) && close(max, other.max);
}

void PrintTo(const Viewport& view, std::ostream* out)
{
    *out << view.min.x << ',' << view.min.y << " to " << view.max.x << ',' << view.max.y;
}

void ToolFixture::SetUp()
{
    ASSERT_TRUE(host_.Open(kDocument));
    host_->put_SingleClickHyperlink(VARIANT_TRUE);
    host_->put_HyperlinkTooltipsVisible(VARIANT_TRUE);
    UpdateWindow(host_.ViewWindow());
    PumpMessages();
    // Comes last, so that a test counts only the events it causes itself.
    host_.ClearEvents();
}

IViewCanvas* ToolFixture::Canvas() const
{
    Variant canvas;
    host_->get__Canvas(canvas.Put());
    return static_cast<IViewCanvas*>(PointerOf(canvas));
}

Viewport ToolFixture::View() const
{
    Viewport view;
    Scene().GetPageViewport(view.min, view.max);
    return view;
}

POINT ToolFixture::PixelOf(POINT place) const
{
    const Viewport view = View();
    const double scale = ViewRectOf(Canvas()).right / view.Width();
    // In a view from (0, 0) to (400, 300) that is 800 pixels wide, the scale is 2 and {200, 250}
    // becomes pixel (400, 500).
    return {std::lround((place.x - view.min.x) * scale), std::lround((view.max.y - kSheetHeight + place.y) * scale)};
}

MivraPoint ToolFixture::PaperAt(POINT pixel) const
{
    const Viewport view = View();
    const double scale = ViewRectOf(Canvas()).right / view.Width();
    // The inverse of PixelOf up to the sheet's height and the rounding: in that same view, pixel
    // (400, 500) gives paper (200, 50).
    return {view.min.x + pixel.x / scale, view.max.y - pixel.y / scale};
}

std::vector<uint32_t> ToolFixture::Screen() const
{
    const RECT view = ViewRectOf(Canvas());
    BITMAPINFO format{};
    // The negative height makes the rows run from the top down, so the first element is the top
    // left pixel.
    format.bmiHeader = {sizeof format.bmiHeader, view.right, -view.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueDc copy(CreateCompatibleDC(nullptr));
    const SelectedObject selected(copy.get(), bitmap.get());
    BitBlt(copy.get(), 0, 0, view.right, view.bottom, WindowDc(host_.ViewWindow()), 0, 0, SRCCOPY);
    const auto* first = static_cast<const uint32_t*>(bits);
    // The bits belong to the bitmap, so they are copied out before it is destroyed.
    std::vector<uint32_t> pixels(first, first + view.right * view.bottom);
    // The top byte carries no colour in this format and would upset comparisons.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

void ToolFixture::Command(const wchar_t* name)
{
    ASSERT_EQ(host_->ExecuteCommand(Bstr(name)), S_OK);
    PumpMessages();
}

void ToolFixture::Mouse(UINT message, POINT pixel)
{
    // The key state is 0, so no button is reported as held even in the middle of a drag.
    SendMessageW(host_.ViewWindow(), message, 0, MAKELPARAM(pixel.x, pixel.y));
}

void ToolFixture::Click(POINT place)
{
    const POINT pixel = PixelOf(place);
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) Mouse(message, pixel);
}

void ToolFixture::Drag(POINT from, POINT to)
{
    Mouse(WM_MOUSEMOVE, from);
    Mouse(WM_LBUTTONDOWN, from);
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Mouse(WM_MOUSEMOVE, to);
    Mouse(WM_LBUTTONUP, to);
}

void ToolFixture::Wheel(POINT pixel, short delta)
{
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages.
    ClientToScreen(host_.ViewWindow(), &pixel);
    SendMessageW(host_.ViewWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(pixel.x, pixel.y));
}

void ToolFixture::Key(UINT key)
{
    SendMessageW(host_.ViewWindow(), WM_KEYDOWN, key, 0);
    PumpMessages();
}

} // namespace mivra
