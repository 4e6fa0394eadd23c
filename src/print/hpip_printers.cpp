/*
 * Reaches HP Instant Printing through HPIP.dll, provided that the process has already loaded it.
 * CHpipPrinterList::Create binds the exports and makes one entry for each installed printer; an
 * entry creates its library printer on first need, lists papers from it and makes jobs, and a job
 * turns its settings into a device context. Entries and library objects share ownership of
 * HpipLibrary, so the module cannot be unloaded under them. Status and driver details come later,
 * through Refresh.
 */
#include "print/hpip_printers.h"

#include "framework/module.h"
#include "resources/ids/print.h"

#include <winspool.h>

#include <algorithm>

namespace mivra {

namespace hp = HPInstantPrinting;

struct HpipLibrary {
    // Null unless the library is loaded and complete.
    static std::shared_ptr<const HpipLibrary> Find()
    {
        // The control loads it from its own installation; a bare LoadLibrary would search the host's path.
        const HMODULE loaded = GetModuleHandleW(L"HPIP.dll");
        if (!loaded) return nullptr;
        // Loading by full path adds a reference to the module that is already there, which
        // GetModuleHandleW does not, so it stays even if the control frees its own.
        auto library = std::make_shared<HpipLibrary>(UniqueLibrary(LoadLibraryW(GetModulePath(loaded).c_str())));
        // A library that lacks one of the six functions is treated as absent, so callers need not
        // test them one by one.
        const bool complete = library->setLogFile && library->setLangId && library->createPrinter &&
                              library->deletePrinter && library->createJob && library->deleteJob;
        return complete ? library : nullptr;
    }

    template <class Function>
    struct Export {
        Export(const UniqueLibrary& module, const char* name) : function(FindExport<Function>(module.get(), name)) {}
        // Lets an export be called, tested for null and passed on like a plain function pointer.
        operator Function*() const { return function; }
        Function* function;
    };

    // Must stay the first member: the exports below are initialised from it, in order of
    // declaration.
    UniqueLibrary module;
    Export<decltype(hp::SetLogFile)> setLogFile{module, hp::kSetLogFileName};
    Export<decltype(hp::SetLangID)> setLangId{module, hp::kSetLangIdName};
    Export<decltype(hp::CHPIPFactory::CreatePrinter)> createPrinter{module, hp::kCreatePrinterName};
    Export<decltype(hp::CHPIPFactory::CreateJob)> createJob{module, hp::kCreateJobName};
    Export<void(hp::CPrinter*)> deletePrinter{module, hp::kDeletePrinterName};
    Export<void(hp::CJob*)> deleteJob{module, hp::kDeleteJobName};
};

namespace {

struct StatusText {
    DWORD status;
    UINT id;
};
// Each row stands for a whole status value, not for a bit to be tested.
constexpr StatusText kStatusTexts[] = {
    {0, IDS_PRINTER_READY},
    {PRINTER_STATUS_PAUSED, IDS_PRINTER_PAUSED},
    {PRINTER_STATUS_ERROR, IDS_PRINTER_ERROR},
    {PRINTER_STATUS_PENDING_DELETION, IDS_PRINTER_PENDING_DELETION},
    {PRINTER_STATUS_PAPER_JAM, IDS_PRINTER_PAPER_JAM},
    {PRINTER_STATUS_PAPER_OUT, IDS_PRINTER_PAPER_OUT},
    {PRINTER_STATUS_MANUAL_FEED, IDS_PRINTER_MANUAL_FEED},
    {PRINTER_STATUS_PAPER_PROBLEM, IDS_PRINTER_PAPER_PROBLEM},
    {PRINTER_STATUS_OFFLINE, IDS_PRINTER_OFFLINE},
    {PRINTER_STATUS_IO_ACTIVE, IDS_PRINTER_IO_ACTIVE},
    {PRINTER_STATUS_BUSY, IDS_PRINTER_BUSY},
    {PRINTER_STATUS_PRINTING, IDS_PRINTER_PRINTING},
    {PRINTER_STATUS_OUTPUT_BIN_FULL, IDS_PRINTER_OUTPUT_BIN_FULL},
    {PRINTER_STATUS_NOT_AVAILABLE, IDS_PRINTER_NOT_AVAILABLE},
    {PRINTER_STATUS_WAITING, IDS_PRINTER_WAITING},
    {PRINTER_STATUS_PROCESSING, IDS_PRINTER_PROCESSING},
    {PRINTER_STATUS_INITIALIZING, IDS_PRINTER_INITIALIZING},
    {PRINTER_STATUS_WARMING_UP, IDS_PRINTER_WARMING_UP},
    {PRINTER_STATUS_TONER_LOW, IDS_PRINTER_TONER_LOW},
    {PRINTER_STATUS_NO_TONER, IDS_PRINTER_NO_TONER},
    {PRINTER_STATUS_PAGE_PUNT, IDS_PRINTER_PAGE_PUNT},
    {PRINTER_STATUS_USER_INTERVENTION, IDS_PRINTER_USER_INTERVENTION},
    {PRINTER_STATUS_OUT_OF_MEMORY, IDS_PRINTER_OUT_OF_MEMORY},
    {PRINTER_STATUS_DOOR_OPEN, IDS_PRINTER_DOOR_OPEN},
    {PRINTER_STATUS_SERVER_UNKNOWN, IDS_PRINTER_SERVER_UNKNOWN},
    {PRINTER_STATUS_POWER_SAVE, IDS_PRINTER_POWER_SAVE},
};

// The library stays loaded for as long as one of its objects lives.
template <class Object>
std::shared_ptr<Object> Own(Object* object, std::type_identity_t<void (*)(Object*)> destroy,
                            std::shared_ptr<const HpipLibrary> library)
{
    // A shared_ptr made from null with a deleter would still call the deleter, so null is returned
    // without one.
    if (!object) return nullptr;
    // The deleter's copy of library is released only after destroy has run, so the code of destroy
    // is still loaded while it runs.
    return {object, [destroy, library](Object* owned) { destroy(owned); }};
}

} // namespace

UINT PrinterStatusTextId(DWORD status)
{
    // A combination such as PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE equals no row and
    // gives IDS_PRINTER_UNKNOWN.
    const auto row = std::ranges::find(kStatusTexts, status, &StatusText::status);
    return row == std::end(kStatusTexts) ? IDS_PRINTER_UNKNOWN : row->id;
}

CHpipJob::CHpipJob(std::shared_ptr<hp::CJob> job, std::wstring printer, int mediaId)
    : job_(std::move(job)), printer_(std::move(printer)), mediaId_(mediaId)
{
    // The job must not be null here; CreateJobForMedia tests it first. The paper is set before
    // CreateDC asks for the DEVMODE.
    job_->SetMediaID(mediaId);
}

HDC CHpipJob::CreateDC(TenthsSize paperSize, const RECT& printableRect)
{
    job_->SetPaperSize(paperSize.width, paperSize.height);
    job_->SetPrintableRect(printableRect.left, printableRect.top, printableRect.right, printableRect.bottom);
    // The first call asks only for the size, the second fills the buffer. A size of zero or a
    // second answer that differs from the first counts as failure.
    std::vector<BYTE> bytes(job_->GetDevMode(nullptr, 0));
    if (bytes.empty() || job_->GetDevMode(bytes.data(), static_cast<DWORD>(bytes.size())) != bytes.size())
        return nullptr;

    const auto* mode = reinterpret_cast<const DEVMODEW*>(bytes.data());
    // ResetDCW changes the existing context and returns the same handle, or null on failure; dc_
    // owns it either way.
    if (dc_) return ResetDCW(dc_.get(), mode);
    dc_.reset(::CreateDCW(L"WINSPOOL", printer_.c_str(), nullptr, mode));
    return dc_.get();
}

CHpipPrinterEntry::CHpipPrinterEntry(std::shared_ptr<const HpipLibrary> library, const PrinterInfo& info)
    : library_(std::move(library)), name_(info.name), info_(info)
{
}

hp::CPrinter* CHpipPrinterEntry::EnsurePrinter()
{
    // Created once and then kept. If the library refuses, printer_ stays null and the next call
    // tries again.
    if (!printer_) printer_ = Own(library_->createPrinter(name_.c_str()), library_->deletePrinter, library_);
    return printer_.get();
}

bool CHpipPrinterEntry::IsHpipPrinter()
{
    // Any thread may ask first, and without the lock two of them could both create the printer.
    const std::lock_guard lock(printerLock_);
    return EnsurePrinter() && printer_->IsUsable();
}

void CHpipPrinterEntry::Upgrade()
{
    // If the query fails, the earlier details stay. No lock is taken, so this must not run while
    // another thread reads Info or StatusText.
    if (const std::optional<PrinterInfo> info = GetPrinterInfo(name_)) {
        info_ = *info;
        statusText_ = LoadResourceString(PrinterStatusTextId(info->status));
    }
}

const std::vector<HpipMediaRecord>& CHpipPrinterEntry::GetMedia()
{
    // IsHpipPrinter takes the same lock, which is not recursive, so it has to return before the
    // lock is taken below. It also makes sure that printer_ exists.
    if (!media_.empty() || !IsHpipPrinter()) return media_;
    const std::lock_guard lock(printerLock_);
    DWORD size = 0, count = 0;
    printer_->GetMedia(nullptr, 0, &size, &count, 0);
    // One record more than reported: for three records the vector has four, so a count of 3 passes
    // the test below and a count of 4 is rejected.
    std::vector<HpipMediaRecord> media(size / sizeof(HpipMediaRecord) + 1);
    if (printer_->GetMedia(media.data(), size, &size, &count, 0) && count < media.size()) {
        media.resize(count);
        // Stored only on success, so a failed query is repeated next time. A filled list is never
        // replaced, and references to it stay valid as long as the entry.
        media_ = std::move(media);
    }
    return media_;
}

std::shared_ptr<CHpipJob> CHpipPrinterEntry::CreateJobForMedia(int mediaId)
{
    const std::lock_guard lock(printerLock_);
    if (!EnsurePrinter()) return nullptr;
    const auto job = Own(library_->createJob(printer_.get()), library_->deleteJob, library_);
    // The job gets the printer's name as well, because it opens its device context by that name.
    return job ? std::make_shared<CHpipJob>(job, name_, mediaId) : nullptr;
}

std::unique_ptr<CHpipPrinterList> CHpipPrinterList::Create(const std::wstring& logFile, LANGID language)
{
    const std::shared_ptr<const HpipLibrary> library = HpipLibrary::Find();
    if (!library) return nullptr;
    // The log file and language are set before the first library printer can be created, as
    // entries do that only on demand.
    library->setLogFile(logFile.c_str());
    library->setLangId(language);

    auto list = std::make_unique<CHpipPrinterList>();
    for (const PrinterInfo& info : ListPrinters())
        list->entries_.push_back(std::make_unique<CHpipPrinterEntry>(library, info));
    return list;
}

void CHpipPrinterList::Refresh()
{
    // The flag is set before the work, so later calls return at once, even if an entry could not
    // be completed.
    if (std::exchange(complete_, true)) return;
    for (const auto& entry : entries_) entry->Upgrade();
}

CHpipPrinterEntry* CHpipPrinterList::Find(const std::wstring& name) const
{
    // The name has to match exactly, including case.
    const auto entry = std::ranges::find(entries_, name, &CHpipPrinterEntry::Name);
    return entry == entries_.end() ? nullptr : entry->get();
}

bool CHpipPrinterList::IsUsable(const std::wstring& name) const
{
    CHpipPrinterEntry* const entry = Find(name);
    // May create the library printer on the first question; an unknown name is simply not usable.
    return entry && entry->IsHpipPrinter();
}

} // namespace mivra
