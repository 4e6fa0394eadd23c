#pragma once

#include "framework/handles.h"

#include <optional>
#include <string>
#include <vector>

// Printers are named by their device names. Whatever a driver cannot answer comes back empty. On Windows 9x the
// spooler is called in its narrow form; what comes in and goes out here is always wide.
namespace mivra {

/// A printer's device mode, with its driver's private part.
class DevMode {
public:
    DevMode() = default;
    /// The driver's current settings.
    static DevMode Default(const std::wstring& printer);
    static DevMode FromGlobal(HGLOBAL memory);
    UniqueGlobal ToGlobal() const;
    /// The same for the block of a common dialog, which before Windows 2000 is good only for what a narrow one holds.
    static DevMode CopyDevMode(HGLOBAL memory, const std::wstring& printer);
    /// From and to a DEVMODEA with its driver's part. Empty stays empty.
    static DevMode FromNarrow(const std::vector<BYTE>& narrow);
    std::vector<BYTE> ToNarrow() const;

    explicit operator bool() const { return !bytes_.empty(); }
    /// Null when empty.
    const DEVMODEW* Get() const { return *this ? reinterpret_cast<const DEVMODEW*>(bytes_.data()) : nullptr; }
    const DEVMODEW* operator->() const { return Get(); }
    size_t Size() const { return bytes_.size(); }
    bool Has(DWORD field) const { return *this && (Get()->dmFields & field); }

    // The setters leave an empty device mode as it is.
    void SetPaper(WORD paperId);
    void SetLandscape(bool landscape);
    void SetCopies(int copies, bool collate);

    /// Has the driver bring its private part in line with the public one.
    bool Merge(const std::wstring& printer);
    /// Shows the driver's property sheet; false, and no change, when it is cancelled.
    bool Edit(const std::wstring& printer, HWND owner);
    /// Gives a printer's context these settings from its next page on.
    bool ApplyTo(HDC dc) const;

private:
    friend UniqueDc CreatePrinterIC(const std::wstring& printer, DevMode mode);

    DEVMODEW* Public() { return const_cast<DEVMODEW*>(Get()); }
    bool Exchange(const std::wstring& printer, HWND owner, DWORD mode);

    std::vector<BYTE> bytes_;
};

/// The printer that a common dialog's DEVNAMES block names.
std::wstring GetDevNamesDevice(HGLOBAL devNames);

struct PrinterPaper {
    /// A DMPAPER_ value, or one of the driver's own.
    WORD id = 0;
    std::wstring name;
    /// In tenths of a millimetre.
    SIZE size{};
};

/// Each list in the driver's order; a paper's identifier and size share a position.
std::vector<WORD> GetPaperIds(const std::wstring& printer, const DevMode& mode = {});
std::vector<SIZE> GetPaperSizes(const std::wstring& printer, const DevMode& mode = {});
/// The papers that have an identifier, a name and a size.
std::vector<PrinterPaper> GetPrinterPapers(const std::wstring& printer, const DevMode& mode = {});
bool CanCollate(const std::wstring& printer, const DevMode& mode);

UniqueDc CreatePrinterDC(const std::wstring& printer, const DevMode& mode);
/// A context that answers questions but cannot print.
UniqueDc CreatePrinterIC(const std::wstring& printer, DevMode mode);
/// The printable area of a paper in portrait, in tenths of a millimetre.
SIZE GetPrintableSize(const std::wstring& printer, DevMode mode, WORD paperId);

struct PrinterInfo {
    std::wstring name;
    std::wstring location;
    std::wstring port;
    std::wstring driver;
    std::wstring comment;
    /// PRINTER_STATUS_ bits.
    DWORD status = 0;
};

/// Local and connected printers, without asking any of them: names only, and a shared one's server as its location.
std::vector<PrinterInfo> ListPrinters();
/// May wait for a print server.
std::optional<PrinterInfo> GetPrinterInfo(const std::wstring& printer);

} // namespace mivra
