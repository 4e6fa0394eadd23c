#include "tests/hostile/attendant.h"

#include "tests/support/test_environment.h"

#include <shellapi.h>

namespace mivra {
namespace {

constexpr wchar_t kScratchKey[] = L"Software\\Mivra scratch";
constexpr UINT kGlanceMs = 30;
constexpr int kHangSeconds = 60;
constexpr int kEmulatedHangSeconds = 240;

Attendant* current = nullptr;

BOOL WINAPI StartNothing(SHELLEXECUTEINFOW*)
{
    return TRUE;
}

/// Lasts as long as the process: the library is never let go.
void KeepFromTheShell(const wchar_t* library)
{
    const auto base = reinterpret_cast<char*>(LoadLibraryW(ViewerPath(library).c_str()));
    ASSERT_TRUE(base);
    const auto& headers =
        *reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    void** const first = reinterpret_cast<void**>(base + table.VirtualAddress);
    void** const last = first + table.Size / sizeof(void*);
    DWORD protection;
    VirtualProtect(first, table.Size, PAGE_READWRITE, &protection);
    void* const standIn = reinterpret_cast<void*>(StartNothing);
    std::replace(first, last, FindExport<void>(GetModuleHandleW(L"shell32"), "ShellExecuteExW"), standIn);
    VirtualProtect(first, table.Size, protection, &protection);
    ASSERT_NE(std::find(first, last, standIn), last);
}

} // namespace

Attendant::Attendant()
    : timer_(SetTimer(nullptr, 0, kGlanceMs, OnIdle)), finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    current = this;
    KeepFromTheShell(L"MivraViewer.dll");
    KeepFromTheShell(L"MivraHelpers.dll");

    HKEY scratch = nullptr;
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
    EXPECT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kScratchKey, &scratch), ERROR_SUCCESS);
    registry_.reset(scratch);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, scratch), ERROR_SUCCESS);

    Begin("the start");
    watchdog_ = std::thread([this] { Watch(); });
}

Attendant::~Attendant()
{
    SetEvent(finished_.get());
    watchdog_.join();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
    KillTimer(nullptr, timer_);
    current = nullptr;
}

void Attendant::Begin(std::string step)
{
    step_ = std::make_shared<std::string>(std::move(step));
}

void CALLBACK Attendant::OnIdle(HWND, UINT, UINT_PTR, DWORD)
{
    const auto decline = [](HWND window, LPARAM) CALLBACK -> BOOL {
        const bool isDialog = GetClassLongW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
        if (!isDialog || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
        ++current->dialogsDeclined_;
        if (GetDlgItem(window, IDNO))
            PostMessageW(window, WM_COMMAND, IDNO, 0);
        else
            PostMessageW(window, WM_CLOSE, 0, 0);
        return TRUE;
    };
    if (!current) return;
    EndMenu();
    EnumThreadWindows(GetCurrentThreadId(), decline, 0);
    // Counted from now, or on a slow machine the next glance would be due at once and the queue never be empty.
    SetTimer(nullptr, current->timer_, kGlanceMs, OnIdle);
}

void Attendant::Watch()
{
    std::shared_ptr<std::string> seen;
    for (int seconds = 0; WaitForSingleObject(finished_.get(), 1000) == WAIT_TIMEOUT; ++seconds) {
        if (const auto step = step_.load(); std::exchange(seen, step) != step) seconds = 0;
        if (seconds < (IsEmulated() ? kEmulatedHangSeconds : kHangSeconds)) continue;
        ADD_FAILURE() << "hangs in " << *seen;
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    }
}

} // namespace mivra
