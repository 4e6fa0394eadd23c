/*
 * Sets up shell tests with a recording viewer host and a clean registry branch. ShellHost sets its
 * product name and service answers before it activates, then drops the startup events so a test
 * sees just what it causes. ShellTest deletes and reads the key of that same product name, so the
 * two must keep sharing kShellTestProduct.
 */
#pragma once

#include "framework/text.h"
#include "support/com_helpers.h"
#include "support/registry.h"
#include "support/viewer_state.h"
#include "tests/support/recording_host.h"

namespace mivra {

inline constexpr wchar_t kShellTestProduct[] = L"Shell Test";

/// A host with services and a product of its own, whose first events have been delivered and forgotten.
class ShellHost : public RecordingHost {
public:
    // The base is told not to activate, because the product name and answers must be in place
    // first. With options.activate false, the test has to call Activate itself and clear the first
    // events with Forget.
    explicit ShellHost(HostOptions options = {}, std::map<HostService, Variant> answers = {})
        : RecordingHost(
              {.activate = false, .services = true, .frameHandler = options.frameHandler, .dialogs = options.dialogs})
    {
        Services().productName = kShellTestProduct;
        Services().answers = std::move(answers);
        if (!options.activate) return;
        ThrowIfFailed(Activate());
        Forget();
    }

    void Forget()
    {
        // Pumping comes first, or events still in the queue would arrive after the clearing and
        // show up in the test's log.
        PumpMessages();
        ClearEvents();
        Services().calls.clear();
    }

    /// Runs a command and delivers what it posts.
    void Run(std::wstring_view command, long argument = 0)
    {
        EXPECT_EQ(Viewer()->ExecuteCommandEx(Bstr(command), argument), S_OK);
        PumpMessages();
    }

    void Enable(std::wstring_view command, bool enabled = true)
    {
        Viewer()->EnableCommand(Bstr(command), ToVariantBool(enabled));
    }

    bool IsEnabled(std::wstring_view command) const
    {
        VARIANT_BOOL enabled = VARIANT_FALSE;
        Viewer()->get__CommandEnabled(Bstr(command), &enabled);
        return enabled == VARIANT_TRUE;
    }

    HWND ActiveWindow() const
    {
        Variant window;
        Viewer()->get__ActiveWindow(window.Put());
        return static_cast<HWND>(HandleOf(window));
    }
};

/// Each test starts as a user who has stored nothing.
class ShellTest : public testing::Test {
protected:
    ShellTest() { RegDeleteTreeW(HKEY_CURRENT_USER, FormatText(L"Software\\Vantreel\\%s", kShellTestProduct).c_str()); }

    static RegistryKey UserInterfaceKey()
    {
        RegistryKey key;
        EXPECT_EQ(RegistryStore::OpenUserInterfaceKey(key, kShellTestProduct), ERROR_SUCCESS);
        return key;
    }

    static DWORD StoredValue(const wchar_t* name)
    {
        // The read's result is dropped, so a returned 0 does not prove that the value exists.
        DWORD value = 0;
        UserInterfaceKey().ReadDword(name, value);
        return value;
    }
};

} // namespace mivra
