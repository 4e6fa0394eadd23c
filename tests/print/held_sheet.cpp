#include "tests/print/held_sheet.h"

#include "tests/support/test_environment.h"

namespace mivra {
namespace {

// Far longer than any sheet takes, even under an emulator; only a test that forgets to let go waits this long.
constexpr DWORD kLongestHoldMs = 120'000;

} // namespace

HeldSheet::HeldSheet(int sheet)
    : sheet_(sheet), held_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      released_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), startPage_(kViewerModule, "StartPage", StartHeldPage)
{
    current_ = this;
}

HeldSheet::~HeldSheet()
{
    Release();
    current_ = nullptr;
}

bool HeldSheet::WaitUntilHeld() const
{
    return PumpUntil([this] { return WaitForSingleObject(held_.get(), 0) == WAIT_OBJECT_0; });
}

void HeldSheet::Release() const
{
    SetEvent(released_.get());
}

int WINAPI HeldSheet::StartHeldPage(HDC dc)
{
    if (HeldSheet* const self = current_; self && ++self->begun_ == self->sheet_) {
        SetEvent(self->held_.get());
        if (WaitForSingleObject(self->released_.get(), kLongestHoldMs) != WAIT_OBJECT_0) self->letGoByItself_ = true;
    }
    return StartPage(dc);
}

} // namespace mivra
