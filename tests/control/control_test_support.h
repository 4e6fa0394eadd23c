#pragma once

#include "idl/model.h"
#include "support/com_helpers.h"
#include "support/viewer_state.h"
#include "tests/support/recording_host.h"

namespace mivra {

inline constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

inline COLORREF CentrePixel(const RecordingHost& host)
{
    const RECT area = ClientRectOf(host.ViewWindow());
    return host.ViewPixel(area.right / 2, area.bottom / 2);
}

inline EventLog LoadEvents(const RecordingHost& host)
{
    return host.Log({"OnUnloadItem", "OnInitLoadItem", "OnBeginLoadItem", "OnEndLoadItem"});
}

inline ComPtr<IVnPage> PageNamed(const RecordingHost& host, std::wstring_view name)
{
    return ComCollection::GetItemByName<IVnPage>(GetPagesCollection(host.Viewer()), name);
}

// The bytes of kThreeSheets up to the second sheet, padded so that the reader gets to see the first.
struct SplitDocument {
    std::string body;
    size_t firstPart;

    SplitDocument() : body(kThreeSheets), firstPart(body.find("<sheet id=\"b\""))
    {
        constexpr size_t kPadding = 200'000;
        body.insert(firstPart, kPadding, ' ');
        firstPart += kPadding;
    }
};

} // namespace mivra
