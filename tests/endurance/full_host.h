#pragma once

#include "tests/support/recording_host.h"

namespace mivra {

/// Three small sheets with something for every pane. The first has a link at kLinkPoint and an object at kObjectPoint
/// of the view, and a font that no system has.
extern const std::string_view kRichDocument;
inline constexpr POINT kLinkPoint{170, 240}, kObjectPoint{470, 240};

/// A host whose control has its navigation window, with every pane bound.
class FullHost : public RecordingHost {
public:
    explicit FullHost(bool services = true);

    void ShowNavigator() const;
    /// A list, tree or button of the pane with this id on the navigation page.
    HWND PaneItem(const wchar_t* paneId, int item) const;
    void ClickPageElement(const wchar_t* id) const;

    /// Does nothing once the control has gone.
    void Mouse(UINT message, POINT point, WPARAM keys = 0) const;
    void Drag(POINT from, POINT to) const;
    void Run(const wchar_t* command, long argument = 0) const;
    /// Waits until nothing is being loaded or printed any more, or the control has gone.
    [[nodiscard]] bool WaitUntilIdle() const;

private:
    Variant Element(const wchar_t* id) const;

    HWND navigator_ = nullptr;
};

/// While it lives, a user answers every modal dialog of this thread with OK.
class AgreeableUser : Immovable {
public:
    AgreeableUser();
    ~AgreeableUser();

private:
    UINT_PTR timer_;
};

/// Ends the program, and says at what, when it lives far longer than any one step takes.
class Watchdog : Immovable {
public:
    explicit Watchdog(std::string step);
    ~Watchdog();

private:
    std::string step_;
    HANDLE timer_ = nullptr;
};

/// Expects that none of the product's libraries has an object or a lock left.
void ExpectNoLiveObjects();
/// The product's COM libraries that are in the process.
std::vector<std::wstring> LoadedLibraries();

/// A number from the environment, by which a run is made longer or different.
unsigned NumberFromEnvironment(const char* name, unsigned otherwise);

} // namespace mivra
