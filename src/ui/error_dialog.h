#pragma once

#include "framework/window.h"

#include <string>

namespace mivra {

/// Ends with IDOK for OK and Continue, and with IDCANCEL for Stop Loading and Escape.
class CErrorDialog : public Dialog {
public:
    struct Report {
        bool isWarning;
        /// Continue and Stop Loading take the place of OK.
        bool offersToStop;
        std::wstring heading;
        std::wstring message;
    };

    explicit CErrorDialog(Report report);

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnInitDialog();
    void EmboldenHeading();

    Report report_;
    UniqueFont headingFont_;
};

} // namespace mivra
