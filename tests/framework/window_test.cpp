/*
 * Checks that a Window survives being destroyed, deleted or interrupted by a fault inside its own
 * handler, and that a subclass gives its window back. ScriptedWindow runs a given action on
 * WM_USER and counts final messages.
 */
#include "framework/window.h"

#include "tests/support/test_environment.h"

namespace mivra {
namespace {

class ScriptedWindow : public Window {
public:
    explicit ScriptedWindow(std::function<void()> onUser) : onUser_(std::move(onUser)) {}
    HWND Open() { return Create({L"MivraScriptedWindow"}, HWND_MESSAGE, {}, 0); }

    int finalMessages = 0;

private:
    Reply OnMessage(UINT message, WPARAM, LPARAM) override
    {
        if (message != WM_USER) return kUnhandled;
        // A copy, because the action may delete this object and onUser_ with it. Nothing after the
        // call touches a member.
        const auto action = onUser_;
        action();
        return 5;
    }
    void OnFinalMessage(HWND) override { ++finalMessages; }

    std::function<void()> onUser_;
};

TEST(Window, TheFinalMessageWaitsForTheRunningHandler)
{
    ScriptedWindow window([&] {
        window.Destroy();
        EXPECT_FALSE(window.Exists());
        EXPECT_EQ(window.finalMessages, 0);
    });
    // The count is still 0 inside the handler and becomes 1 before SendMessageW returns.
    EXPECT_EQ(SendMessageW(window.Open(), WM_USER, 0, 0), 5);
    EXPECT_EQ(window.finalMessages, 1);
}

TEST(Window, MayBeDeletedInsideItsHandler)
{
    // The lambda refers to the pointer, which is filled by the time the message comes.
    std::unique_ptr<ScriptedWindow> window = std::make_unique<ScriptedWindow>([&] { window.reset(); });
    const HWND handle = window->Open();
    EXPECT_EQ(SendMessageW(handle, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(Window, AFaultInAHandlerEndsOnlyThatMessage)
{
    // Volatile hides from the compiler that the pointer is null.
    static int* volatile nowhere = nullptr;
    const ExpectedFaults expected;
    ScriptedWindow window([] { *nowhere = 1; });
    // The result is 0 and not 5, because the handler never reached its return.
    EXPECT_EQ(SendMessageW(window.Open(), WM_USER, 0, 0), 0);
    window.Destroy();
    EXPECT_EQ(window.finalMessages, 1);
}

TEST(Window, ASubclassLetsGoOfTheWindowItBorrowed)
{
    const UniqueWindow label(CreateWindowW(L"STATIC", L"text", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    {
        ScriptedWindow subclass([] {});
        ASSERT_TRUE(subclass.Subclass(label.get()));
        EXPECT_EQ(SendMessageW(label.get(), WM_USER, 0, 0), 5);
        // The text still comes from the label, since unhandled messages go on to its own
        // procedure.
        EXPECT_EQ(WindowText(label.get()), L"text");
    }
    // Now the label's own procedure answers WM_USER, with 0.
    EXPECT_EQ(SendMessageW(label.get(), WM_USER, 0, 0), 0);
    EXPECT_TRUE(IsWindow(label.get()));
}

} // namespace
} // namespace mivra
