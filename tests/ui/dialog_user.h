#pragma once

#include "framework/handles.h"

#include <deque>
#include <functional>
#include <string>

namespace mivra {

/// Plays the user in front of this thread's modal dialogs and message boxes. Whenever the thread is idle with one of
/// them open, the next step runs on it. A dialog that no step is left for fails the test and is closed.
class DialogUser : Immovable {
public:
    using Step = std::function<void(HWND dialog)>;

    DialogUser();
    ~DialogUser();

    DialogUser& Then(Step step);
    DialogUser& ThenClick(int button);
    /// Dispatches messages until every step has run and nothing is open or waiting any more.
    [[nodiscard]] bool Finish();

    /// Posted, so that whatever the click opens is met by the next step.
    static void Click(HWND dialog, int button);

private:
    static void CALLBACK OnIdle(HWND, UINT, UINT_PTR, DWORD);

    std::deque<Step> steps_;
    UINT_PTR timer_;
    bool acting_ = false;
};

std::wstring ItemText(HWND dialog, int id);

/// A step for a file dialog: checks the name that it proposes, and types a path in its place.
DialogUser::Step ChooseFile(const std::wstring& proposed, const std::wstring& path);

} // namespace mivra
