#pragma once

#include "framework/window.h"
#include "support/event_receiver.h"

#include <array>

namespace mivra {

class CVnPageViewer;
class CVnPageViewerUI;

/// Edits the user's preferences. The "PREFERENCES" item opens and closes it, so the host hears of both.
class CPreferencesDialog : public Dialog {
public:
    CPreferencesDialog(CVnPageViewer& control, CVnPageViewerUI& ui);

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr size_t kColorCount = 5;

    struct Swatch {
        OLE_COLOR edited = 0;
        /// As last read from the control; the colour picker opens on it.
        OLE_COLOR committed = 0;
        UniqueBitmap picture;
    };

    void OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    Reply OnButton(int id);

    void LoadFromControl();
    void SetColor(size_t index, OLE_COLOR color);
    void ShowColor(size_t index);
    void SetPicture(size_t index, UniqueBitmap picture);
    void PickColor(size_t index);
    void Apply();
    void RestoreDefaults();
    void RequestHide();

    CVnPageViewer& control_;
    CVnPageViewerUI& ui_;
    bool commandEnabled_ = false;
    std::array<Swatch, kColorCount> swatches_;
    std::array<COLORREF, 16> customColors_{};
    EventReceiver events_;
};

} // namespace mivra
