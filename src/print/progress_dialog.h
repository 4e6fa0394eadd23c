#pragma once

#include "framework/window.h"

#include <functional>

namespace mivra {

// wParam is the number of pages done.
constexpr UINT WM_PRINTPROGRESS_PAGE = 0x4E55;
constexpr UINT WM_PRINTPROGRESS_CLOSE = 0x4E52;

// The modeless dialog of a running print. Cancel only asks; the dialog stays until the print has ended.
class CPrintProgressDlg : public Dialog {
public:
    CPrintProgressDlg(int pageCount, std::wstring title, std::function<void()> cancel);

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void ShowProgress(int pagesDone);
    void Cancel();

    int pageCount_;
    std::wstring title_;
    std::function<void()> cancel_;
};

} // namespace mivra
