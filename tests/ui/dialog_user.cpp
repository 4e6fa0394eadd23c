/*
 * Answers modal dialogs from a queue of steps that a timer works off. A tick looks for the
 * innermost open dialog, takes the next step from the queue and runs it there, also inside the
 * dialog's own message loop while the call that opened it is still waiting. The timer procedure
 * reaches its object through one static pointer, so one DialogUser at a time may exist.
 */
#include "tests/ui/dialog_user.h"

#include "framework/text.h"
#include "framework/window.h"
#include "tests/support/test_environment.h"

#include <commdlg.h>

#include <dlgs.h>

namespace mivra {
namespace {

DialogUser* currentUser = nullptr;

/// The innermost one: it has disabled the others.
HWND OpenDialog()
{
    HWND found = nullptr;
    const auto visit = [](HWND window, LPARAM out) CALLBACK -> BOOL {
        const bool isDialog = GetClassLongW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
        if (!isDialog || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
    };
    EnumThreadWindows(GetCurrentThreadId(), visit, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// A timer fires only when no posted message is waiting, so each step sees all that the last one set off.
DialogUser::DialogUser() : timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnIdle))
{
    currentUser = this;
}

DialogUser::~DialogUser()
{
    // KillTimer does not remove a timer message that is already queued, which is why OnIdle also
    // checks currentUser for null.
    KillTimer(nullptr, timer_);
    currentUser = nullptr;
}

DialogUser& DialogUser::Then(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

DialogUser& DialogUser::ThenClick(int button)
{
    return Then([button](HWND dialog) { Click(dialog, button); });
}

bool DialogUser::Finish()
{
    // The queue is empty as soon as the last step is taken from it, so the messages which that
    // step posted still have to be dispatched.
    const bool finished = PumpUntil([this] { return steps_.empty(); });
    PumpMessages();
    return finished;
}

void DialogUser::Click(HWND dialog, int button)
{
    const HWND item = GetDlgItem(dialog, button);
    EXPECT_TRUE(IsWindowVisible(item)) << "button " << button;
    // The command goes to the dialog and not to the button, so a checkbox would not flip by
    // itself.
    if ((GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        CheckDlgButton(dialog, button, !IsDlgButtonChecked(dialog, button));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(item));
}

void CALLBACK DialogUser::OnIdle(HWND, UINT, UINT_PTR, DWORD)
{
    // A step may pump messages itself; acting_ keeps the next one from starting inside it.
    const HWND dialog = currentUser && !currentUser->acting_ ? OpenDialog() : nullptr;
    if (!dialog) return;
    if (currentUser->steps_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << Narrow(WindowText(dialog), CP_UTF8);
        EndDialog(dialog, IDCANCEL);
        return;
    }
    const Step step = std::move(currentUser->steps_.front());
    currentUser->steps_.pop_front();
    const ScopedValue acting(currentUser->acting_, true);
    step(dialog);
}

std::wstring ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

DialogUser::Step ChooseFile(const std::wstring& proposed, const std::wstring& path)
{
    return [=](HWND dialog) {
        const HWND name = GetDlgItem(dialog, GetDlgItem(dialog, cmb13) ? cmb13 : edt1);
        EXPECT_EQ(WindowText(name), proposed);
        SetWindowTextW(name, path.c_str());
        DialogUser::Click(dialog, IDOK);
    };
}

} // namespace mivra
