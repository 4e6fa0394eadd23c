#include "framework/spooler.h"

#include <winspool.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace mivra {
namespace {

using UniquePrinter = Unique<HANDLE, ClosePrinter>;
// A name that fills its slot has no terminator.
using PaperNameSlot = std::array<wchar_t, 64>;

constexpr wchar_t kSpoolerDriver[] = L"WINSPOOL";

UniquePrinter Open(std::wstring printer)
{
    HANDLE handle = nullptr;
    // An empty name would open the print server.
    return UniquePrinter(!printer.empty() && OpenPrinterW(printer.data(), &handle, nullptr) ? handle : nullptr);
}

template <class Entry>
std::vector<Entry> Capability(const std::wstring& printer, const DevMode& mode, WORD capability)
{
    const auto ask = [&](Entry* out) {
        return std::max(
            DeviceCapabilitiesW(printer.c_str(), nullptr, capability, reinterpret_cast<LPWSTR>(out), mode.Get()), 0);
    };
    std::vector<Entry> entries(ask(nullptr));
    if (!entries.empty()) entries.resize(std::min<size_t>(ask(entries.data()), entries.size()));
    return entries;
}

std::wstring FirstText(std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* text : texts)
        if (text && *text) return text;
    return {};
}

} // namespace

DevMode DevMode::Default(const std::wstring& printer)
{
    DevMode mode;
    mode.Exchange(printer, nullptr, 0);
    return mode;
}

DevMode DevMode::FromGlobal(HGLOBAL memory)
{
    DevMode mode;
    const LockedGlobal<DEVMODEW> source(memory);
    if (!source || GlobalSize(memory) < offsetof(DEVMODEW, dmFields)) return mode;
    const size_t size = std::min<size_t>(source->dmSize + source->dmDriverExtra, GlobalSize(memory));
    mode.bytes_.resize(std::max(size, sizeof(DEVMODEW)));
    std::memcpy(mode.bytes_.data(), source.Get(), size);
    return mode;
}

UniqueGlobal DevMode::ToGlobal() const
{
    UniqueGlobal memory(*this ? GlobalAlloc(GMEM_MOVEABLE, bytes_.size()) : nullptr);
    if (const LockedGlobal<BYTE> target(memory.get()); target) std::ranges::copy(bytes_, target.Get());
    return memory;
}

void DevMode::SetPaper(WORD paperId)
{
    if (!*this) return;
    // These three would win over the identifier.
    Public()->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
    Public()->dmFields |= DM_PAPERSIZE;
    Public()->dmPaperSize = static_cast<short>(paperId);
}

void DevMode::SetLandscape(bool landscape)
{
    if (!*this) return;
    Public()->dmFields |= DM_ORIENTATION;
    Public()->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

void DevMode::SetCopies(int copies, bool collate)
{
    if (!*this) return;
    Public()->dmFields |= DM_COPIES | DM_COLLATE;
    Public()->dmCopies = static_cast<short>(copies);
    Public()->dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
}

bool DevMode::Merge(const std::wstring& printer)
{
    return Exchange(printer, nullptr, 0);
}

bool DevMode::Edit(const std::wstring& printer, HWND owner)
{
    return Exchange(printer, owner, DM_IN_PROMPT);
}

bool DevMode::Exchange(std::wstring printer, HWND owner, DWORD mode)
{
    const UniquePrinter handle = Open(printer);
    const LONG size = handle ? DocumentPropertiesW(nullptr, handle.get(), printer.data(), nullptr, nullptr, 0) : 0;
    if (size <= 0) return false;

    // Some drivers change their input in place and leave the output alone, so both are one copy.
    std::vector<BYTE> result = bytes_;
    result.resize(std::max({result.size(), static_cast<size_t>(size), sizeof(DEVMODEW)}));
    auto* const buffer = reinterpret_cast<DEVMODEW*>(result.data());
    mode |= DM_OUT_BUFFER | (*this ? DM_IN_BUFFER : 0);
    if (DocumentPropertiesW(owner, handle.get(), printer.data(), buffer, *this ? buffer : nullptr, mode) != IDOK)
        return false;
    bytes_ = std::move(result);
    return true;
}

std::vector<PrinterPaper> GetPrinterPapers(const std::wstring& printer, const DevMode& mode)
{
    const auto ids = Capability<WORD>(printer, mode, DC_PAPERS);
    const auto names = Capability<PaperNameSlot>(printer, mode, DC_PAPERNAMES);
    const auto sizes = Capability<SIZE>(printer, mode, DC_PAPERSIZE);

    std::vector<PrinterPaper> papers;
    for (size_t i = 0; i < std::min({ids.size(), names.size(), sizes.size()}); ++i)
        papers.push_back({ids[i], {names[i].begin(), std::ranges::find(names[i], L'\0')}, sizes[i]});
    return papers;
}

bool CanCollate(const std::wstring& printer, const DevMode& mode)
{
    return DeviceCapabilitiesW(printer.c_str(), nullptr, DC_COLLATE, nullptr, mode.Get()) == 1;
}

UniqueDc CreatePrinterDC(const std::wstring& printer, const DevMode& mode)
{
    return UniqueDc(CreateDCW(kSpoolerDriver, printer.c_str(), nullptr, mode.Get()));
}

UniqueDc CreatePrinterIC(const std::wstring& printer, DevMode mode)
{
    return UniqueDc(mode.Merge(printer) ? CreateICW(kSpoolerDriver, printer.c_str(), nullptr, mode.Get()) : nullptr);
}

SIZE GetPrintableSize(const std::wstring& printer, DevMode mode, WORD paperId)
{
    if (!mode) return {};
    mode.SetPaper(paperId);
    mode.SetLandscape(false);
    const UniqueDc context = CreatePrinterIC(printer, std::move(mode));
    if (!context) return {};
    return {GetDeviceCaps(context.get(), HORZSIZE) * 10, GetDeviceCaps(context.get(), VERTSIZE) * 10};
}

std::vector<PrinterInfo> ListPrinters()
{
    constexpr DWORD kWhich = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD size = 0, count = 0;
    EnumPrintersW(kWhich, nullptr, 4, nullptr, 0, &size, &count);
    std::vector<BYTE> buffer(size);
    if (!size || !EnumPrintersW(kWhich, nullptr, 4, buffer.data(), size, &size, &count)) return {};

    std::vector<PrinterInfo> printers;
    for (const PRINTER_INFO_4W& record : std::span(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data()), count)) {
        PrinterInfo& printer = printers.emplace_back();
        printer.name = FirstText({record.pPrinterName});
        if (record.Attributes & PRINTER_ATTRIBUTE_NETWORK) printer.location = FirstText({record.pServerName});
    }
    return printers;
}

std::optional<PrinterInfo> GetPrinterInfo(const std::wstring& printer)
{
    const UniquePrinter handle = Open(printer);
    DWORD size = 0;
    if (handle) GetPrinterW(handle.get(), 2, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (!size || !GetPrinterW(handle.get(), 2, buffer.data(), size, &size)) return std::nullopt;

    const auto& record = *reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    return PrinterInfo{FirstText({record.pPrinterName}),
                       FirstText({record.pLocation, record.pPortName, record.pServerName}),
                       FirstText({record.pDriverName}), FirstText({record.pComment}), record.Status};
}

} // namespace mivra
