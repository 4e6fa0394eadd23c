#pragma once

#include "framework/window.h"
#include "support/event_receiver.h"

namespace mivra {

class CVnPageViewer;

/// Two bars in the corner of the view, one inside the other: the outer for the document, the inner for the sheet.
/// It follows the "PROGRESS" items that the host leaves unhandled.
class CProgressWindow : public Window {
public:
    CProgressWindow(CVnPageViewer& control, HWND parent);

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void Paint(HDC dc) const;

    CVnPageViewer& control_;
    int sheetPercent_ = 0;
    int documentPercent_ = 0;
    EventReceiver events_;
};

} // namespace mivra
