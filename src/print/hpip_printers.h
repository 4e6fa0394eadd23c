#pragma once

#include "framework/spooler.h"
#include "print/papers.h"
#include "siblings/hpip/hpip.h"

#include <mutex>

namespace mivra {

using HpipMediaRecord = HPInstantPrinting::MediaRecord;
struct HpipLibrary;

// One HP Instant Printing job and its printer's device context.
class CHpipJob : Immovable {
public:
    CHpipJob(std::shared_ptr<HPInstantPrinting::CJob> job, std::wstring printer, int mediaId);

    // Makes the device context, or adapts it, for a drawing's paper and the part of it that must appear.
    // It stays the job's. Null on failure.
    HDC CreateDC(TenthsSize paperSize, const RECT& printableRect);
    HDC CreateDC(TenthsSize paperSize) { return CreateDC(paperSize, {0, 0, paperSize.width, paperSize.height}); }
    HDC Dc() const { return dc_.get(); }
    double Scale() const { return job_->GetScale(); }
    void PagePrinted() { job_->PagePrinted(dc_.get()); }
    int MediaId() const { return mediaId_; }

private:
    std::shared_ptr<HPInstantPrinting::CJob> job_;
    std::wstring printer_;
    int mediaId_;
    UniqueDc dc_;
};

// An installed printer. Name and IsHpipPrinter may be called from any thread.
class CHpipPrinterEntry : Immovable {
public:
    CHpipPrinterEntry(std::shared_ptr<const HpipLibrary> library, const PrinterInfo& info);

    const std::wstring& Name() const { return name_; }
    bool IsHpipPrinter();

    // Asks the printer for status, driver, location and comment.
    void Upgrade();
    const PrinterInfo& Info() const { return info_; }
    const std::wstring& StatusText() const { return statusText_; }

    const std::vector<HpipMediaRecord>& GetMedia();
    // Null when the library refuses.
    std::shared_ptr<CHpipJob> CreateJobForMedia(int mediaId);

private:
    // Call with the lock held.
    HPInstantPrinting::CPrinter* EnsurePrinter();

    const std::shared_ptr<const HpipLibrary> library_;
    const std::wstring name_;
    PrinterInfo info_;
    std::wstring statusText_;
    std::vector<HpipMediaRecord> media_;
    std::mutex printerLock_;
    std::shared_ptr<HPInstantPrinting::CPrinter> printer_;
};

// The printers installed when the list was made. The set never changes, so any thread may look one up.
class CHpipPrinterList : Immovable {
public:
    // Null when the control has not loaded HPIP.dll.
    static std::unique_ptr<CHpipPrinterList> Create(const std::wstring& logFile, LANGID language);

    // Completes every entry, once. This may wait for print servers.
    void Refresh();

    const std::vector<std::unique_ptr<CHpipPrinterEntry>>& Entries() const { return entries_; }
    CHpipPrinterEntry* Find(const std::wstring& name) const;
    bool IsUsable(const std::wstring& name) const;

private:
    std::vector<std::unique_ptr<CHpipPrinterEntry>> entries_;
    bool complete_ = false;
};

// The string resource for a printer's whole status value.
UINT PrinterStatusTextId(DWORD status);

} // namespace mivra
