/*
 * Lists an HP printer's papers, works out scale and device mode for a drawing on one of them, and
 * logs printed pages. A caller creates a printer, picks an id from GetMedia, creates a job and
 * gives it that id, the paper size and the printable rectangle before asking for the scale or
 * device mode. Jobs copy what they need from the printer; the log is the one state that all of
 * them share. Objects go back to the factory's Delete.
 */
#include "siblings/hpip/hpip.h"

#include "framework/boundary.h"
#include "framework/spooler.h"
#include "framework/text.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace mivra {
namespace {

using HPInstantPrinting::MediaRecord;

// An exception must not reach the caller, who gets an empty answer.
template <class Body>
auto AnswerOf(Body body)
{
    // Value-initialised, so a body that throws leaves 0, false or null behind.
    decltype(body()) answer{};
    Boundary([&] { answer = body(); });
    return answer;
}

// One mutex covers the path, the language and the whole of a write, so jobs on different threads
// cannot mix their lines.
class Log {
public:
    void SetFile(std::wstring path)
    {
        const std::lock_guard lock(mutex_);
        path_ = std::move(path);
    }

    void SetLanguage(LANGID language)
    {
        const std::lock_guard lock(mutex_);
        language_ = language;
    }

    void Write(const std::wstring& text)
    {
        const std::lock_guard lock(mutex_);
        // No path means that logging is off.
        if (path_.empty()) return;
        // Opened anew for each line: append access puts the text at the end of the file, and the
        // sharing flags let others read and write it meanwhile.
        const UniqueHandle file = OwnFile(CreateFileW(
            path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
        SYSTEMTIME now;
        GetLocalTime(&now);
        const std::string line =
            Narrow(FormatText(L"%04d-%02d-%02d %02d:%02d:%02d [%04X] %s\r\n", now.wYear, now.wMonth, now.wDay,
                              now.wHour, now.wMinute, now.wSecond, language_, text.c_str()),
                   CP_UTF8);
        DWORD written = 0;
        if (file) WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    std::mutex mutex_;
    std::wstring path_;
    LANGID language_ = 0;
};

Log printLog;

class Printer final : public HPInstantPrinting::CPrinter {
public:
    explicit Printer(PrinterInfo info) : info_(std::move(info)) {}

    const std::wstring& Name() const { return info_.name; }
    bool IsUsable() const override { return info_.driver.starts_with(L"HP"); }

    // Meant to be called twice: first without a buffer to learn the size, then with one. Three
    // papers need 3 * 160 = 480 bytes.
    bool GetMedia(void* buffer, DWORD size, DWORD* needed, DWORD* count, DWORD) const override
    {
        return needed && count && AnswerOf([&] {
                   const std::vector<PrinterPaper> papers = GetPrinterPapers(Name());
                   *count = static_cast<DWORD>(papers.size());
                   *needed = *count * sizeof(MediaRecord);
                   // Both counts are already set here, so a caller whose buffer is missing or too
                   // small still learns what to allocate.
                   if (!buffer || size < *needed) return false;
                   for (uint32_t id = 0; id < *count; ++id) {
                       // The id is the index in the list, which Job uses to look the paper up in
                       // its own copy.
                       MediaRecord record{id, papers[id].size.cx, papers[id].size.cy, {}};
                       // copy() writes no terminator. The record starts zeroed and at most 73 of
                       // its 74 characters are filled, so the last one stays null.
                       papers[id].name.copy(record.name, ARRAYSIZE(record.name) - 1);
                       static_cast<MediaRecord*>(buffer)[id] = record;
                   }
                   return true;
               });
    }

private:
    PrinterInfo info_;
};

class Job final : public HPInstantPrinting::CJob {
public:
    // Reads the papers and the default device mode once, so every later answer of this job rests
    // on the same list.
    explicit Job(const std::wstring& printer)
        : printer_(printer), papers_(GetPrinterPapers(printer)), defaults_(DevMode::Default(printer))
    {
    }

    void SetMediaID(uint32_t id) override { media_ = id; }
    // Only the orientation is kept; a square paper counts as portrait.
    void SetPaperSize(int width, int height) override { landscape_ = width > height; }
    void SetPrintableRect(int left, int top, int right, int bottom) override
    {
        drawing_ = {right - left, bottom - top};
    }

    double GetScale() const override
    {
        return AnswerOf([&] {
            // Takes the spooler's id of the paper, not the index in media_. An unknown medium
            // leaves no room at all, which gives 0 for a drawing that has any extent.
            SIZE room = Medium() ? GetPrintableSize(printer_, defaults_, Medium()->id) : SIZE{};
            // The room is measured with the default, portrait or not as it stands, and turned to
            // match a landscape drawing.
            if (landscape_) std::swap(room.cx, room.cy);
            const auto limit = [](double available, LONG needed) {
                return needed > available ? available / needed : 1;
            };
            // The tighter direction decides. Room of 2000 by 2900 for a drawing of 4000 by 2900
            // gives limits of 0.5 and 1, hence 50.
            return 100 * std::min(limit(room.cx, drawing_.cx), limit(room.cy, drawing_.cy));
        });
    }

    DWORD GetDevMode(void* buffer, DWORD size) const override
    {
        return AnswerOf([&]() -> DWORD {
            if (!Medium()) return 0;
            // Works on a copy, so the defaults stay as they were for GetScale and later calls.
            DevMode mode = defaults_;
            mode.SetPaper(Medium()->id);
            mode.SetLandscape(landscape_);
            if (!mode.Merge(printer_)) return 0;
            if (buffer && size >= mode.Size()) std::memcpy(buffer, mode.Get(), mode.Size());
            return static_cast<DWORD>(mode.Size());
        });
    }

    void PagePrinted(HDC) override
    {
        Boundary([&] {
            if (Medium()) printLog.Write(FormatText(L"%s: one page on %s", printer_.c_str(), Medium()->name.c_str()));
        });
    }

private:
    // Null when the index is past the end: with five papers, 4 is the last valid one. Looked up at
    // each use, as SetMediaID accepts any number.
    const PrinterPaper* Medium() const { return media_ < papers_.size() ? &papers_[media_] : nullptr; }

    std::wstring printer_;
    std::vector<PrinterPaper> papers_;
    DevMode defaults_;
    uint32_t media_ = 0;
    bool landscape_ = false;
    SIZE drawing_{};
};

} // namespace
} // namespace mivra

namespace HPInstantPrinting {

using namespace mivra;

void SetLogFile(const wchar_t* path)
{
    Boundary([&] { printLog.SetFile(path ? path : L""); });
}

void SetLangID(LANGID language)
{
    Boundary([&] { printLog.SetLanguage(language); });
}

CPrinter* CHPIPFactory::CreatePrinter(const wchar_t* printerName)
{
    return AnswerOf([&] {
        const std::optional<PrinterInfo> info = printerName ? GetPrinterInfo(printerName) : std::nullopt;
        return info ? new Printer(*info) : nullptr;
    });
}

// CPrinter's destructor is protected and not virtual, so the object must be deleted as the type
// that CreatePrinter made.
void CHPIPFactory::Delete(CPrinter* printer)
{
    delete static_cast<Printer*>(printer);
}

CJob* CHPIPFactory::CreateJob(const CPrinter* printer)
{
    if (!printer || !printer->IsUsable()) return nullptr;
    return AnswerOf([&] { return new Job(static_cast<const Printer*>(printer)->Name()); });
}

void CHPIPFactory::Delete(CJob* job)
{
    delete static_cast<Job*>(job);
}

} // namespace HPInstantPrinting
