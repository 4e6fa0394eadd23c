#pragma once

#include "idl/model.h"
#include "support/com_helpers.h"
#include "tests/support/recording_host.h"

namespace mivra {

// The sheet "plan" is 400 by 300 with cream paper: a red left half on the layer "Left", a white square top right, the
// object "Door" in two nodes (1, 2), a lone node (3), the markup "m" (4), a link, and the view "Corner". The sheet
// "other" is green. Model units are 10 sheet units, from the bottom left.
inline constexpr std::string_view kPlan = R"(<zpx version="1">
  <sheet id="plan" width="400" height="300" paper="#ffffc0">
    <model-units matrix="10 0 0 -10 0 300"/>
    <view name="Corner" x="0" y="0" width="40" height="30"/>
    <path layer="Left" d="M0,0 H200 V300 H0 z" fill="#f00"/>
    <path layer="Right" d="M360,0 h40 v40 h-40 z" fill="#fff"/>
    <object id="Door"><property name="Width" value="950"/></object>
    <node object="Door"><path d="M220,100 h30 v30 h-30 z"/></node>
    <node object="Door"><path d="M270,100 h30 v30 h-30 z"/></node>
    <node><path d="M320,100 h30 v30 h-30 z"/></node>
    <markup id="m"><path d="M220,200 h30 v30 h-30 z" fill="#f0f"/></markup>
    <link href="#Corner"><path d="M270,215 h30" stroke="#000" stroke-width="9"/></link>
  </sheet>
  <sheet id="other" width="400" height="300">
    <view name="Middle" x="100" y="100" width="40" height="30"/>
    <path d="M0,0 H400 V300 H0 z" fill="#0f0"/>
  </sheet>
</zpx>)";

inline constexpr COLORREF kPlanRed = RGB(255, 0, 0);
inline constexpr COLORREF kPlanPaper = RGB(255, 255, 192);

template <class Value, class Interface>
Value Read(IVnMivraViewer2* viewer, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*))
{
    Value value{};
    EXPECT_EQ((viewer->*getter)(&value), S_OK);
    return value;
}

// A host that offers services and shows kPlan.
class PlanTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Open(kPlan));
        host.ClearEvents();
        host.Services().calls.clear();
    }

    // The client pixel of a point as the document writes it, y downwards.
    POINT At(double x, double y)
    {
        double point[] = {x, y};
        EXPECT_EQ(host->TransformPointC(3, point, 2, point), S_OK);
        return {static_cast<LONG>(point[0]), static_cast<LONG>(point[1])};
    }

    COLORREF ColorAt(double x, double y)
    {
        const POINT point = At(x, y);
        return host.ViewPixel(point.x, point.y);
    }

    std::wstring ViewText() { return GetText(host.Viewer(), &IVnPageViewer2::get__View); }

    EventLog Settled(std::initializer_list<std::string_view> patterns)
    {
        PumpMessages();
        EventLog log = host.Log(patterns);
        host.ClearEvents();
        return log;
    }

    // The second handler keeps the navigation window, and so its panes, from joining in.
    RecordingHost host{{.services = true, .frameHandler = true}};
};

} // namespace mivra
