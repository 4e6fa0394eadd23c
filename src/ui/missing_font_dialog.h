#pragma once

#include "framework/control_site.h"
#include "support/event_receiver.h"

#include <string>

namespace mivra {

class CVnPageViewer;
class CVnPageViewerUI;

/// Lists the fonts that a sheet lacks. The "MISSINGFONTS" item opens and closes it, so the host hears of both.
class CMissingFontDialog : public Dialog {
public:
    CMissingFontDialog(CVnPageViewer& control, CVnPageViewerUI& ui);

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnBeginLoadItem(BSTR type, const VARIANT& data);
    void OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT& result);

    void OnInitDialog();
    LSTATUS OnClose(bool confirmed);
    void Close();
    bool IsSuppressed() const;

    CVnPageViewer& control_;
    CVnPageViewerUI& ui_;
    std::wstring productName_;
    std::wstring documentFileName_;
    bool commandEnabled_ = true;
    ControlSite pane_;
    EventReceiver events_;
};

} // namespace mivra
