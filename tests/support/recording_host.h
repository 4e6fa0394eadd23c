#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/connection_point.h"
#include "framework/control_site.h"
#include "idl/control.h"
#include "tests/support/recording_services.h"
#include "tests/support/test_environment.h"

namespace mivra {

using EventLog = std::vector<std::string>;

// The sheets "a", "b" and "c", titled "Alpha", "Beta" and "Gamma" and filled with red, green and blue.
extern const std::string_view kThreeSheets;

// One event of the control.
struct RecordedEvent {
    // The name and the arguments as words: "OnUpdateUiItem COMMAND 1 PRINT", "OnEndLoadItem SHEET page:plan 0".
    // Other values read true, false, empty, null and object. The handled flag is left out.
    std::string text;
    // In reading order, the handled flag included.
    std::vector<Variant> arguments;

    // A pattern is the leading words of the text; "*" stands for any one word.
    bool Matches(std::string_view pattern) const;
    void MarkHandled() const;
};

struct HostOptions {
    // Without this the test calls Activate itself.
    bool activate = true;
    // Offers Services() as the host's handler. Without it the host is a bare container.
    bool services = false;
    // Also offers the second handler, of a host with its own navigator.
    bool frameHandler = false;
    // Errors, warnings and missing fonts are marked handled unless the test wants their dialogs.
    bool dialogs = false;
    // Without this the host lets go of the control as a careless container does, without deactivating or closing it,
    // so that the control's window is still there when its last reference goes.
    bool closes = true;
    SIZE size = {640, 480};
};

// Hosts the built control through COM in a visible window and records its events.
//
//     RecordingHost host;
//     ASSERT_TRUE(host.Open(kThreeSheets));
//     host.Veto("OnUnloadItem SHEET");
//     EXPECT_EQ(host->put_Page(Variant(2)), S_FALSE);
class RecordingHost {
public:
    explicit RecordingHost(HostOptions options = {});
    ~RecordingHost();

    IVnMivraViewer2* Viewer() const { return viewer_; }
    IVnMivraViewer2* operator->() const { return viewer_; }
    RecordingServices& Services() const { return *services_.Get(); }

    HRESULT Activate();
    // Closes the control and lets go of it. May be called from inside an event. A host that does not close only lets
    // go.
    void Close();
    void Resize(int width, int height);

    HWND TopWindow() const { return top_.Handle(); }
    HWND ControlWindow() const;
    // The window that shows the sheet and takes the input.
    HWND ViewWindow() const;
    // The colour on the screen at a point of the view, once pending painting is done.
    COLORREF ViewPixel(int x, int y) const;

    // Loads a document and waits until it and its first sheet are loaded and the queue is empty.
    bool Open(std::string_view documentText);
    bool OpenFile(const std::wstring& path);
    // The path of a file with this content, which lasts as long as the host.
    std::wstring WriteFile(std::string_view content);
    // Waits as Open does, for a load that the test has started. False when it ends without a sheet.
    bool WaitUntilLoaded();
    // The descriptor of the sheet on display; empty when there is none.
    std::wstring PageName() const;

    // Runs for each later event that matches, after it has been recorded.
    void On(std::string pattern, std::function<void(const RecordedEvent&)> hook);
    // The same for the next match only.
    void Once(std::string pattern, std::function<void(const RecordedEvent&)> hook);
    // Marks each later event that matches as handled.
    void Veto(std::string pattern);
    void ClearHooks() { hooks_.clear(); }

    const std::deque<RecordedEvent>& Events() const { return events_; }
    // The texts of the events that match any of the patterns, in order.
    EventLog Log(std::initializer_list<std::string_view> patterns = {""}) const;
    size_t Count(std::string_view pattern) const { return Log({pattern}).size(); }
    // Null when none matches.
    const RecordedEvent* Last(std::string_view pattern) const;
    // Waits until an event that matches is on record; earlier ones count.
    bool WaitForEvent(std::string_view pattern);
    void ClearEvents() { events_.clear(); }

private:
    class Sink;
    class CarelessSite;

    struct Hook {
        std::string pattern;
        std::function<void(const RecordedEvent&)> run;
        bool once;
    };

    void Record(const RecordedEvent& event);

    HostOptions options_;
    TemporaryFolder folder_;
    int filesWritten_ = 0;
    std::deque<RecordedEvent> events_;
    std::vector<Hook> hooks_;
    ComPtr<RecordingServices> services_;
    Window top_;
    ControlSite site_;
    ComPtr<IVnMivraViewer2> viewer_;
    ComPtr<Sink> sink_;
};

} // namespace mivra
