#pragma once

#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"
#include "tools/view_canvas.h"

#include "siblings/renderer/mivra_renderer.h"

namespace mivra {

/// The part of the paper that a view shows.
struct Viewport {
    MivraPoint min;
    MivraPoint max;

    double Width() const { return max.x - min.x; }
    /// To a hundredth of a millimetre.
    bool operator==(const Viewport& other) const;
};

void PrintTo(const Viewport& view, std::ostream* out);

/// A control that shows a small sheet, and the user's hand on it. Places are millimetres from the sheet's top left.
class ToolFixture : public testing::Test {
protected:
    static constexpr POINT kEmptyPlace{200, 250};
    static constexpr POINT kSheetLink{50, 50};
    static constexpr POINT kMenuLink{110, 50};
    static constexpr POINT kDoor{50, 150};
    static constexpr POINT kWindow{110, 150};

    /// By default without the navigation window, whose panes answer a selection with events of their own.
    explicit ToolFixture(HostOptions options = {.services = true, .frameHandler = true}) : host_(options) {}

    void SetUp() override;

    IViewCanvas* Canvas() const;
    MivraScene& Scene() const { return *SceneOf(Canvas()); }
    Viewport View() const;
    POINT PixelOf(POINT place) const;
    /// In paper coordinates.
    MivraPoint PaperAt(POINT pixel) const;
    /// The pixels that are on the screen now, pending painting or not.
    std::vector<uint32_t> Screen() const;

    void Command(const wchar_t* name);
    void Mouse(UINT message, POINT pixel);
    void Hover(POINT place) { Mouse(WM_MOUSEMOVE, PixelOf(place)); }
    void Click(POINT place);
    void Drag(POINT fromPixel, POINT toPixel);
    void Wheel(POINT pixel, short delta);
    void Key(UINT key);

    RecordingHost host_;
};

} // namespace mivra
