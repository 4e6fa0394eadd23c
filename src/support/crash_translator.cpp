/*
 * Turns a processor fault into a C++ exception and, on the way, may write a minidump.
 * CrashTranslator builds a MinidumpWriter, whose constructor opens the settings, takes a named
 * mutex and loads DbgHelp; Write then checks the settings, chooses a path and writes the file. A
 * step that fails is traced to the debugger and ends the attempt, but the exception is still
 * returned. The mutex is held until the writer is destroyed.
 */
#include "support/crash_translator.h"

#include "framework/module.h"
#include "framework/text.h"
#include "support/registry.h"

#include <dbghelp.h>

namespace mivra {
namespace {

constexpr wchar_t kDebugKey[] = L"Software\\Vantreel\\ZPX Common\\Debug";
constexpr wchar_t kDbgHelpName[] = L"DBGHELP.DLL";
constexpr DWORD kMutexWaitMs = 1000;
// Together with the 11 characters of the library name and the terminator this makes 2036 + 11 + 1
// = 2048.
constexpr size_t kDbgHelpFolderLimit = 2036;
constexpr size_t kDumpPathLimit = 4096;

void Trace(const std::wstring& text)
{
    OutputDebugStringW((L"MINIDUMP: " + text).c_str());
}

void TraceLastError(const wchar_t* what)
{
    Trace(FormatText(L"%s: %lu\n", what, GetLastError()));
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH];
    // The call returns the length without the terminator, which becomes the length of the text.
    // Both arguments are evaluated before the constructor copies, so the buffer is filled by then.
    return std::wstring(folder, GetSystemDirectoryW(folder, MAX_PATH)) + L'\\';
}

/// Looks for the library without running any of its code.
bool ComposerIsPresent()
{
    return UniqueLibrary(LoadLibraryExW(L"ZpxComposer.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE)) != nullptr;
}

std::wstring DumpFileName()
{
    const bool composer = ComposerIsPresent();
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The precisions pad with zeros, so 42 milliseconds appear as 0042 and the names of one
    // product sort by time. The thread id follows in hexadecimal.
    return FormatText(L"%s.%d.%d.%d.%d_%4.4hu_%2.2hu_%2.2hu_%2.2hu_%2.2hu_%2.2hu_%4.4hu__%x.dmp",
                      composer ? L"ZPXComposer" : L"ZPXViewer", composer ? 2 : 6, 0, 0, 200, now.wYear, now.wMonth,
                      now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, GetCurrentThreadId());
}

/// Writes one dump, holding the mutex that keeps other threads and processes from writing theirs.
class MinidumpWriter : Immovable {
public:
    explicit MinidumpWriter(EXCEPTION_POINTERS* pointers) : pointers_(pointers)
    {
        settings_.Open(HKEY_CURRENT_USER, kDebugKey, KEY_READ);
        // Without the mutex the library is not loaded and writeDump_ stays null, which is how
        // Write knows that it must not go on.
        if (AcquireMutex()) LoadDbgHelp();
    }

    void Write()
    {
        if (!writeDump_) return Trace(L"Not writing MINIDUMP...\n");
        Trace(L"Writing MINIDUMP...\n");
        // S_FALSE marks a dump that ChoosePath turned down, and skips the closing trace. The
        // boundary turns a second fault, raised while dumping, into a failure code.
        const HRESULT written = OuterBoundary([this] { return ChoosePath() ? WriteDumpFile() : S_FALSE; });
        if (FAILED(written)) Trace(L"Secondary SEH during MINIDUMP.\n");
        if (written != S_FALSE) Trace(L"Finished writing MINIDUMP.\n");
    }

    const std::wstring& Path() const { return path_; }

private:
    std::wstring Setting(const wchar_t* name) const
    {
        std::wstring text;
        settings_.ReadString(name, text);
        return text;
    }

    bool AcquireMutex()
    {
        // The name makes the mutex common to several processes. It is created unowned, so the wait
        // below decides ownership whether it is new or already existed.
        mutex_.reset(CreateMutexA(nullptr, FALSE, "_VnUtil_Minidump_"));
        if (!mutex_) {
            TraceLastError(L"Error in ::CreateMutex()");
            return false;
        }
        const DWORD waited = WaitForSingleObjectEx(mutex_.get(), kMutexWaitMs, FALSE);
        // An abandoned mutex is owned as well, and has to be given back.
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ownership_.reset(mutex_.get());
        if (waited != WAIT_OBJECT_0) Trace(L"Failed to acquire global mutex - abandoning...\n");
        // After an abandoned wait the mutex is owned but no dump follows.
        return waited == WAIT_OBJECT_0;
    }

    void LoadDbgHelp()
    {
        std::wstring folder = Setting(L"DbgHelp Path");
        if (folder.size() >= kDbgHelpFolderLimit) {
            Trace(L"DbgHelp.dll path exceeds 2048 characters\n");
            folder.clear();
        }
        // Never by its bare name: the search path includes folders that others can write to.
        const std::wstring path = (folder.empty() ? SystemFolder() : folder) + kDbgHelpName;
        Trace(L"Loading... " + path);
        dbgHelp_.reset(LoadLibraryW(path.c_str()));
        if (!dbgHelp_) return Trace(L"Failed to load DbgHelp.dll\n");
        writeDump_ = FindExport<decltype(MiniDumpWriteDump)>(dbgHelp_.get(), "MiniDumpWriteDump");
        if (!writeDump_) Trace(L"Could not resolve 'MiniDumpWriteDump' entry-point inside DbgHelp.dll\n");
    }

    bool ChoosePath()
    {
        DWORD enabled = 0;
        // Dumps are opt-in: a missing value, or one other than 1, stops here.
        if (!settings_.ReadDword(L"Enable Minidump", enabled) || enabled != 1) {
            Trace(L"Not writing MINIDUMP... (invalid or missing registry value)\n");
            return false;
        }
        std::wstring folder = Setting(L"Minidump Path");
        if (folder.empty()) folder = Setting(L"Log Path");
        if (folder.empty()) folder = GetModuleDirectory(nullptr);
        // No separator is added, so a folder from the settings has to end in a backslash.
        const std::wstring path = folder + DumpFileName();
        if (path.size() >= kDumpPathLimit) {
            Trace(L"Minidump file and path greater than 4096 characters ... aborting minidump.\n");
            return false;
        }
        // Set once the checks have passed, so Path() stays empty when no dump was asked for. It
        // names the file that was tried, even if creating it then fails.
        path_ = path;
        return true;
    }

    HRESULT WriteDumpFile()
    {
        // CREATE_NEW refuses to overwrite an existing file, and the share mode of 0 keeps others
        // from opening it during the write.
        const UniqueHandle file =
            OwnFile(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), pointers_, TRUE};
        if (!file)
            TraceLastError(L"Error in creating MiniDump file");
        else if (!writeDump_(GetCurrentProcess(), GetCurrentProcessId(), file.get(), MiniDumpNormal, &exception,
                             nullptr, nullptr))
            TraceLastError(L"Error in ::MiniDumpWriteDump()");
        return S_OK;
    }

    EXCEPTION_POINTERS* pointers_;
    RegistryKey settings_;
    UniqueHandle mutex_;
    // Members are destroyed in reverse order: the library is unloaded first, then the mutex is
    // released, and its handle is closed after that. Moving this above mutex_ would release
    // through a closed handle.
    Unique<HANDLE, ReleaseMutex> ownership_;
    UniqueLibrary dbgHelp_;
    decltype(&MiniDumpWriteDump) writeDump_ = nullptr;
    std::wstring path_;
};

} // namespace

std::exception_ptr CrashTranslator(DWORD code, EXCEPTION_POINTERS* pointers)
{
    if (IsBadReadPtr(pointers, sizeof *pointers)) {
        OutputDebugStringW(L"Bad exception pointer passed for exception reason");
        return nullptr;
    }
    // The last error is read before the dump code makes system calls that would overwrite it. The
    // empty braces fill dumpPath with zeros.
    Minidump_Exception exception{GetLastError(), code, {}};
    // A fault while the dump is being written must not ask for another.
    static thread_local bool writing = false;
    // The flag belongs to one thread, so a fault on another thread can still ask for its own dump
    // and waits at the mutex.
    if (!writing) {
        const ScopedValue busy(writing, true);
        MinidumpWriter writer(pointers);
        writer.Write();
        // Copies at most 259 characters and adds no terminator; the last of the 260 elements is
        // still zero from the initialisation. A longer path is cut.
        writer.Path().copy(exception.dumpPath, MAX_PATH - 1);
    }
    return std::make_exception_ptr(exception);
}

} // namespace mivra
