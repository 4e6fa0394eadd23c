/*
 * Tests two controls meant for use in pages: one that draws text upwards and one that shows the
 * viewer's menus. The text is judged by the pixels it leaves in a memory bitmap, the menu by the
 * command that reaches the host.
 */
#include "idl/shell.h"
#include "resources/ids/shell.h"
#include "support/com_helpers.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

/// The smallest rectangle around what the control draws in a white square.
RECT InkOf(IUnknown* control)
{
    constexpr int kSide = 120;
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    // Made to match the screen, because a bitmap made to match a fresh memory context would be
    // monochrome.
    const UniqueBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr), kSide, kSide));
    const SelectedObject selected(dc.get(), bitmap.get());
    PatBlt(dc.get(), 0, 0, kSide, kSide, WHITENESS);
    const RECT square{0, 0, kSide, kSide};
    EXPECT_EQ(OleDraw(control, DVASPECT_CONTENT, dc.get(), &square), S_OK);
    RECT ink{};
    // Walks the square row by row: the offset takes the pixel back to the left edge and one down.
    // A pixel counts as ink when its red value is below 128, and the union with the empty starting
    // rectangle is the first such pixel itself.
    for (RECT pixel{0, 0, 1, 1}; pixel.top < kSide; OffsetRect(&pixel, -kSide, 1))
        for (; pixel.left < kSide; OffsetRect(&pixel, 1, 0))
            if (GetRValue(GetPixel(dc.get(), pixel.left, pixel.top)) < 128) UnionRect(&ink, &ink, &pixel);
    return ink;
}

TEST(RotatedText, ReadsUpwardsInTheFontOfItsFirstDrawing)
{
    const auto text = CreateInstance<IRotatedUIText>(CLSID_CRotatedUIText);
    text->put_text(Bstr(L"Navigator"));
    text->put_FontHeight(20);
    const RECT ink = InkOf(text);
    EXPECT_GT(Height(ink), 3 * Width(ink));
    // The sum is twice the middle, so the text lies within two pixels of the centre line at 60.
    EXPECT_NEAR(ink.top + ink.bottom, 120, 4);

    text->put_FontHeight(8);
    // The new height comes after the first drawing, so it must change nothing.
    EXPECT_EQ(Height(InkOf(text)), Height(ink));

    DWORD hit = HITRESULT_HIT;
    // The point is a corner of the ink, yet the control reports it as outside.
    EXPECT_EQ(text.As<IViewObjectEx>()->QueryHitPoint(DVASPECT_CONTENT, &ink, {ink.left, ink.top}, 0, &hit), S_OK);
    EXPECT_EQ(hit, DWORD{HITRESULT_OUTSIDE});
}

TEST(MenuWidget, NamesTheMenusAndSendsTheChosenCommandToTheView)
{
    RecordingHost host;
    const auto widget = CreateInstance<IHtmlMenuWidget>(CLSID_CHtmlMenuWidget);
    EXPECT_EQ(IntegerOf(GetProperty(widget, L"MenuCount")), 0);
    EXPECT_EQ(widget->SetViewerMenu(IDR_VIEWER_MENU, Variant(CreateInfoItem())), E_FAIL);
    ASSERT_EQ(widget->SetViewerMenu(IDR_VIEWER_MENU, Variant(host.Viewer())), S_OK);
    EXPECT_EQ(IntegerOf(GetProperty(widget, L"MenuCount")), 5);
    EXPECT_EQ(GetText(widget, &IHtmlMenuWidget::get_MenuText, 0), L"<u>F</u>ile");
    // An index beyond the five menus is ignored and still succeeds.
    EXPECT_EQ(widget->Show(99, 0, 0), S_OK);

    // The menu's own loop takes these: down to the first item, and choose it.
    host.Veto("OnCommand");
    PumpMessages();
    for (const WPARAM key : {VK_DOWN, VK_RETURN}) PostMessageW(host.ViewWindow(), WM_KEYDOWN, key, 0);
    EXPECT_EQ(widget->Show(0, 10, 10), S_OK);
    EXPECT_TRUE(host.WaitForEvent("OnCommand"));

    host.Close();
    // No keys are queued this time, so a menu that opened without its viewer would keep its loop
    // waiting.
    EXPECT_EQ(widget->Show(0, 10, 10), S_OK);
}

} // namespace
} // namespace mivra
