/*
 * Gives tests their waiting, their files and their watch for faults. Both pumps dispatch messages
 * on the calling thread, so its windows keep working during a wait. Faults reach a handler for the
 * whole process, which reports them to GoogleTest unless a shared counter, raised and lowered by
 * ExpectedFaults objects, is above zero.
 */
#include "tests/support/test_environment.h"

#include "framework/module.h"
#include "framework/text.h"

#include <atomic>
#include <filesystem>
#include <fstream>

namespace mivra {
namespace {

namespace fs = std::filesystem;

constexpr ULONGLONG kWaitLimitMs = 20'000;
constexpr ULONGLONG kEmulationSlowdown = 6;
constexpr DWORD kPollMs = 5;

// A count rather than a flag, so that scopes can nest; atomic because the handler runs on
// whichever thread faults.
std::atomic<int> faultsExpected;

LONG CALLBACK ReportFault(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& fault = *pointers->ExceptionRecord;
    // An access violation, 0xC0000005, passes this mask; a thrown C++ exception, 0xE06D7363, does
    // not.
    const bool fromProcessor = (fault.ExceptionCode & 0xF0000000) == 0xC0000000;
    if (!fromProcessor || faultsExpected) return EXCEPTION_CONTINUE_SEARCH;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const wchar_t*>(fault.ExceptionAddress), &module);
    const auto offset = static_cast<char*>(fault.ExceptionAddress) - reinterpret_cast<char*>(module);
    ADD_FAILURE() << "fault 0x" << std::hex << fault.ExceptionCode << " at " << Narrow(GetModulePath(module), CP_UTF8)
                  << "+0x" << offset;
    // The handler only reports. The search goes on, so the code that would have caught the fault
    // still does.
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

std::wstring ProjectPath(const std::wstring& relative)
{
    // Test programs lie in build/<target>/<folder>/.
    return fs::path(GetModuleDirectory(nullptr) + L"..\\..\\..\\" + relative).lexically_normal();
}

std::wstring ViewerPath(const std::wstring& name)
{
    return ProjectPath((sizeof(void*) == 8 ? L"dist\\x64\\Viewer\\" : L"dist\\x86\\Viewer\\") + name);
}

bool PumpUntil(const std::function<bool()>& condition)
{
    const ULONGLONG limit = GetTickCount64() + kWaitLimitMs * (IsEmulated() ? kEmulationSlowdown : 1);
    while (!condition()) {
        if (GetTickCount64() > limit) return false;
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            // Wakes for new input or after 5 ms, so a condition that changes without a message,
            // such as a file appearing, is noticed too.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
        }
    }
    return true;
}

void PumpMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool IsEmulated()
{
    return GetEnvironmentVariableW(L"MIVRA_EMULATED", nullptr, 0) != 0;
}

void WatchForFaults()
{
    // TRUE puts the handler first in the list. Vectored handlers run before any __except block, so
    // a fault that a boundary swallows is still seen.
    AddVectoredExceptionHandler(TRUE, ReportFault);
}

ExpectedFaults::ExpectedFaults()
{
    ++faultsExpected;
}

ExpectedFaults::~ExpectedFaults()
{
    --faultsExpected;
}

TemporaryFolder::TemporaryFolder()
{
    GUID unique;
    CoCreateGuid(&unique);
    path_ = fs::temp_directory_path() / FormatText(L"mivra-test-%08lx\\", unique.Data1);
    CreateDirectoryW(path_.c_str(), nullptr);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code stillInUse;
    fs::remove_all(path_, stillInUse);
}

std::wstring TemporaryFolder::Write(const std::wstring& name, std::string_view content) const
{
    const fs::path path = path_ + name;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::vector<std::wstring> TemporaryFolder::FileNames() const
{
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
    return names;
}

std::string ReadWholeFile(const std::wstring& path)
{
    std::ifstream file(fs::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace mivra
