#pragma once

#include "tests/print/replaced_import.h"

#include <atomic>

namespace mivra {

/// Keeps the print thread at the start of one sheet until the test lets it go, so that a test finds the print where
/// it needs it, however fast the machine is. Sheets count from 1 across the whole print. The print must have ended
/// before this goes, since its thread may be inside the stand-in for StartPage.
class [[nodiscard]] HeldSheet : Immovable {
public:
    explicit HeldSheet(int sheet);
    /// Lets the thread go, if it is still held.
    ~HeldSheet();

    /// Dispatches messages until the thread waits at the sheet; false when it never gets there.
    [[nodiscard]] bool WaitUntilHeld() const;
    void Release() const;
    /// The sheets that the thread has begun, the held one included.
    int SheetsBegun() const { return begun_; }
    /// True when the thread had to go on by itself because nobody let it go, which would hide a hang.
    bool WasLetGoByItself() const { return letGoByItself_; }

private:
    static int WINAPI StartHeldPage(HDC dc);

    static inline std::atomic<HeldSheet*> current_ = nullptr;
    const int sheet_;
    std::atomic<int> begun_ = 0;
    std::atomic<bool> letGoByItself_ = false;
    UniqueHandle held_, released_;
    ReplacedImport startPage_;
};

} // namespace mivra
