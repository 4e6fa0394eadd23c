#pragma once

#include "idl/model.h"
#include "support/com_helpers.h"
#include "support/viewer_state.h"
#include "tests/support/recording_host.h"

#include <map>

namespace mivra {

inline constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

inline COLORREF CentrePixel(const RecordingHost& host)
{
    const RECT area = ClientRectOf(host.ViewWindow());
    return host.ViewPixel(area.right / 2, area.bottom / 2);
}

inline EventLog LoadEvents(const RecordingHost& host)
{
    return host.Log({"OnUnloadItem", "OnInitLoadItem", "OnBeginLoadItem", "OnEndLoadItem"});
}

inline ComPtr<IVnPage> PageNamed(const RecordingHost& host, std::wstring_view name)
{
    return ComCollection::GetItemByName<IVnPage>(GetPagesCollection(host.Viewer()), name);
}

// The bytes of kThreeSheets up to the second sheet, padded so that the reader gets to see the first.
struct SplitDocument {
    std::string body;
    size_t firstPart;

    SplitDocument() : body(kThreeSheets), firstPart(body.find("<sheet id=\"b\""))
    {
        constexpr size_t kPadding = 200'000;
        body.insert(firstPart, kPadding, ' ');
        firstPart += kPadding;
    }
};

// Counts the messages of one window as a hook of the host's thread sees them: those sent to it (WH_CALLWNDPROC), or
// those taken from its queue (WH_GETMESSAGE).
class WatchedMessages {
public:
    WatchedMessages(HWND window, int hookType)
    {
        watched_ = window;
        counts_.clear();
        hook_ = SetWindowsHookExW(hookType, hookType == WH_CALLWNDPROC ? &Sent : &Taken, nullptr, GetCurrentThreadId());
    }
    ~WatchedMessages() { UnhookWindowsHookEx(hook_); }
    WatchedMessages(const WatchedMessages&) = delete;
    WatchedMessages& operator=(const WatchedMessages&) = delete;

    size_t Count(UINT message) const { return counts_.contains(message) ? counts_.at(message) : 0; }

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->hwnd == watched_) ++counts_[sent->message];
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* taken = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && taken->hwnd == watched_) ++counts_[taken->message];
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND watched_ = nullptr;
    static inline std::map<UINT, size_t> counts_;
    HHOOK hook_ = nullptr;
};

} // namespace mivra
