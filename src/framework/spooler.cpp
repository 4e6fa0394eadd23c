/*
 * Talks to the spooler and printer drivers about settings, papers, contexts and printer lists.
 * Settings are held as one wide DEVMODE block with the driver's private bytes behind it. On
 * Windows 9x that block is converted to the narrow layout for each call and the driver's answer is
 * converted back. Changes to the settings that involve a driver go through `DevMode::Exchange`,
 * which replaces the block only after the driver has succeeded. Lists are asked for twice, first
 * for the size and then for the data.
 */
#include "framework/spooler.h"

#include "framework/system_version.h"
#include "framework/text.h"

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace mivra {
namespace {

using UniquePrinter = Unique<HANDLE, ClosePrinter>;
using Bytes = std::vector<BYTE>;
// DC_PAPERNAMES fills fixed slots of 64 characters, so an array of that size lets `Capability`
// count one slot as one entry.
template <class Char>
using PaperNameSlot = std::array<Char, 64>;

constexpr wchar_t kSpoolerDriver[] = L"WINSPOOL";

std::string Ansi(const std::wstring& text)
{
    return Narrow(text, CP_ACP);
}

std::wstring Wide(std::string_view text)
{
    return Widen(text, CP_ACP);
}

std::wstring Wide(std::wstring_view text)
{
    return std::wstring(text);
}

// A name that fills its slot has no terminator.
template <class Slot>
std::wstring NameIn(const Slot& slot)
{
    return Wide(std::basic_string_view(std::begin(slot), std::ranges::find(slot, 0)));
}

template <size_t kSize>
void PutName(wchar_t (&slot)[kSize], const std::wstring& name)
{
    // Zeros go in first and one character is held back, so the slot is terminated even when the
    // name is cut.
    std::ranges::fill(slot, 0);
    name.copy(slot, kSize - 1);
}

template <size_t kSize>
void PutName(BYTE (&slot)[kSize], const std::wstring& name)
{
    // Unlike the wide form, this does not clear the slot, so it relies on a target that is already
    // zeroed, as in `ConvertDevMode`.
    Ansi(name).copy(reinterpret_cast<char*>(slot), kSize - 1);
}

template <size_t kSize>
std::wstring NameIn(const BYTE (&slot)[kSize])
{
    // The names of a DEVMODEA are BYTE arrays; seen as char they are decoded from the ANSI code
    // page.
    return NameIn(reinterpret_cast<const char(&)[kSize]>(slot));
}

// The order of `texts` is the order of preference; null and empty entries are passed over.
template <class Char>
std::wstring FirstText(std::initializer_list<Char*> texts)
{
    for (const Char* text : texts)
        if (text && *text) return Wide(text);
    return {};
}

template <class Mode>
const Mode* ModeIn(const Bytes& bytes)
{
    return bytes.empty() ? nullptr : reinterpret_cast<const Mode*>(bytes.data());
}

// The two layouts differ in nothing but the width of their two names. An old driver's public part ends early.
template <class To, class From>
Bytes ConvertDevMode(const Bytes& source)
{
    // The numbers lie in two runs, one between the names and one after the form name. Each is
    // copied as a block to its own offset, 32 in a DEVMODEA and 64 in a DEVMODEW for the first.
    constexpr size_t kFirstNumbers = offsetof(From, dmSpecVersion), kLastNumbers = offsetof(From, dmLogPixels);
    if (source.size() < sizeof(From)) return {};
    const size_t publicSize = ModeIn<From>(source)->dmSize;
    // The public part must at least reach past dmFields and must not claim more bytes than there
    // are.
    if (publicSize < offsetof(From, dmOrientation) || publicSize > source.size()) return {};
    From from{};
    std::memcpy(&from, source.data(), std::min(publicSize, sizeof from));

    To to{};
    PutName(to.dmDeviceName, NameIn(from.dmDeviceName));
    std::memcpy(&to.dmSpecVersion, &from.dmSpecVersion, offsetof(From, dmFormName) - kFirstNumbers);
    PutName(to.dmFormName, NameIn(from.dmFormName));
    std::memcpy(&to.dmLogPixels, &from.dmLogPixels, sizeof from - kLastNumbers);
    // The size is moved by the growth of the names. A full DEVMODEA of 156 bytes gives 156 - 102 +
    // 166 = 220. One that ends at 70, before the form name, gives 70 - 32 + 64 = 102; a form name
    // that is cut short is dropped.
    to.dmSize = publicSize >= kLastNumbers
                    ? std::min(publicSize, sizeof from) - kLastNumbers + offsetof(To, dmLogPixels)
                    : std::min(publicSize, offsetof(From, dmFormName)) - kFirstNumbers + offsetof(To, dmSpecVersion);
    to.dmDriverExtra = std::min<size_t>(from.dmDriverExtra, source.size() - publicSize);

    // At least a whole structure is allocated, so each public field can be read even when dmSize
    // is short.
    Bytes result(std::max<size_t>(to.dmSize + to.dmDriverExtra, sizeof to));
    std::memcpy(result.data(), &to, to.dmSize);
    // The private part starts at the source's own dmSize, even where that is larger than the
    // structure known here.
    std::memcpy(result.data() + to.dmSize, source.data() + publicSize, to.dmDriverExtra);
    return result;
}

UniquePrinter Open(std::wstring printer)
{
    // An empty name would open the print server.
    if (printer.empty()) return nullptr;
    HANDLE handle = nullptr;
    const bool opened = IsWin9x() ? OpenPrinterA(Ansi(printer).data(), &handle, nullptr)
                                  : OpenPrinterW(printer.data(), &handle, nullptr);
    return UniquePrinter(opened ? handle : nullptr);
}

// What the driver makes of `input`, or its own settings for none. Empty on failure.
template <class Char, class Mode>
Bytes AskDriver(LONG(WINAPI* documentProperties)(HWND, HANDLE, Char*, Mode*, Mode*, DWORD), HANDLE printer,
                std::basic_string<Char> name, Bytes input, HWND owner, DWORD mode)
{
    // With a size of 0 for the mode, the driver only answers how many bytes it needs.
    const LONG size = documentProperties(nullptr, printer, name.data(), nullptr, nullptr, 0);
    if (size <= 0) return {};

    // Some drivers change their input in place and leave the output alone, so both are one block.
    const bool given = !input.empty();
    // Growing keeps the given settings and adds zeros. The block never shrinks below the input,
    // whose private part may be larger than this driver asks for.
    input.resize(std::max({input.size(), static_cast<size_t>(size), sizeof(Mode)}));
    auto* const block = reinterpret_cast<Mode*>(input.data());
    mode |= DM_OUT_BUFFER | (given ? DM_IN_BUFFER : 0);
    // Cancelling the property sheet also ends here, as IDCANCEL is not IDOK.
    if (documentProperties(owner, printer, name.data(), block, given ? block : nullptr, mode) != IDOK) return {};
    return input;
}

int AskCapability(const std::wstring& printer, const DevMode& mode, WORD capability, void* out)
{
    if (!IsWin9x())
        return DeviceCapabilitiesW(printer.c_str(), nullptr, capability, static_cast<LPWSTR>(out), mode.Get());
    // Only these systems look at the port.
    const std::wstring port = GetPrinterInfo(printer).value_or(PrinterInfo{}).port;
    // The temporary strings and the narrow block live until the end of the full expression, thus
    // through the call.
    return DeviceCapabilitiesA(Ansi(printer).c_str(), Ansi(port).c_str(), capability, static_cast<LPSTR>(out),
                               ModeIn<DEVMODEA>(mode.ToNarrow()));
}

template <class Entry>
std::vector<Entry> Capability(const std::wstring& printer, const DevMode& mode, WORD capability)
{
    // A failure is answered with -1, which becomes an empty list.
    const auto ask = [&](Entry* out) { return std::max(AskCapability(printer, mode, capability, out), 0); };
    std::vector<Entry> entries(ask(nullptr));
    // The second answer may be smaller than the first; entries that were not filled are cut off.
    if (!entries.empty()) entries.resize(std::min<size_t>(ask(entries.data()), entries.size()));
    return entries;
}

template <class Char>
std::vector<std::wstring> GetPaperNames(const std::wstring& printer, const DevMode& mode)
{
    std::vector<std::wstring> names;
    for (const auto& slot : Capability<PaperNameSlot<Char>>(printer, mode, DC_PAPERNAMES))
        names.push_back(NameIn(slot));
    return names;
}

// Windows 9x has no driver that stands for every printer.
UniqueDc CreateNarrowContext(decltype(CreateDCA)* create, const std::wstring& printer, const DevMode& mode)
{
    // A narrow context needs the driver's name, which only the printer's own record supplies.
    const std::optional<PrinterInfo> info = GetPrinterInfo(printer);
    if (!info) return nullptr;
    return UniqueDc(
        create(Ansi(info->driver).c_str(), Ansi(printer).c_str(), nullptr, ModeIn<DEVMODEA>(mode.ToNarrow())));
}

template <class Record>
std::optional<PrinterInfo> ReadPrinterInfo(decltype(GetPrinterW)* getPrinter, HANDLE printer)
{
    DWORD size = 0;
    // This call is meant to fail and leave the required size. The block then holds the record and
    // the texts it points to, so they are copied out before it is freed.
    getPrinter(printer, 2, nullptr, 0, &size);
    Bytes buffer(size);
    if (!size || !getPrinter(printer, 2, buffer.data(), size, &size)) return std::nullopt;

    const auto& record = *reinterpret_cast<const Record*>(buffer.data());
    return PrinterInfo{.name = FirstText({record.pPrinterName}),
                       .location = FirstText({record.pLocation, record.pPortName, record.pServerName}),
                       .port = FirstText({record.pPortName}),
                       .driver = FirstText({record.pDriverName}),
                       .comment = FirstText({record.pComment}),
                       .status = record.Status};
}

} // namespace

DevMode DevMode::Default(const std::wstring& printer)
{
    DevMode mode;
    // An empty mode sends no input, so the driver answers with its own settings. If it fails, the
    // result stays empty.
    mode.Exchange(printer, nullptr, 0);
    return mode;
}

DevMode DevMode::FromGlobal(HGLOBAL memory)
{
    DevMode mode;
    const LockedGlobal<DEVMODEW> source(memory);
    // dmSize and dmDriverExtra lie before dmFields, so a block that reaches this far can be asked
    // for its size.
    if (!source || GlobalSize(memory) < offsetof(DEVMODEW, dmFields)) return mode;
    // The sizes in the block are not taken beyond the memory that holds them.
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

DevMode DevMode::CopyDevMode(HGLOBAL memory, const std::wstring& printer)
{
    DevMode mode = FromGlobal(memory);
    if (IsWindows2000OrLater()) return mode;
    // The round trip keeps only what a narrow block can hold. The device name is then written anew
    // from `printer`, cut to 31 characters.
    mode = FromNarrow(mode.ToNarrow());
    if (mode) PutName(mode.Public()->dmDeviceName, printer);
    return mode;
}

DevMode DevMode::FromNarrow(const Bytes& narrow)
{
    DevMode mode;
    mode.bytes_ = ConvertDevMode<DEVMODEW, DEVMODEA>(narrow);
    return mode;
}

Bytes DevMode::ToNarrow() const
{
    return ConvertDevMode<DEVMODEA, DEVMODEW>(bytes_);
}

void DevMode::SetPaper(WORD paperId)
{
    if (!*this) return;
    // These three would win over the identifier.
    Public()->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
    // The driver heeds a member only if its bit in dmFields is set, so the setters change both.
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
    // The prompt flag is all that separates this from `Merge`.
    return Exchange(printer, owner, DM_IN_PROMPT);
}

bool DevMode::ApplyTo(HDC dc) const
{
    // An empty mode is refused before the context is touched.
    return *this && (IsWin9x() ? ResetDCA(dc, ModeIn<DEVMODEA>(ToNarrow())) : ResetDCW(dc, Get()));
}

bool DevMode::Exchange(const std::wstring& printer, HWND owner, DWORD mode)
{
    const UniquePrinter handle = Open(printer);
    if (!handle) return false;
    // `AskDriver` works on a copy, so a failure or a cancelled sheet leaves `bytes_` as it was.
    Bytes result =
        IsWin9x()
            ? FromNarrow(AskDriver(DocumentPropertiesA, handle.get(), Ansi(printer), ToNarrow(), owner, mode)).bytes_
            : AskDriver(DocumentPropertiesW, handle.get(), printer, bytes_, owner, mode);
    if (result.empty()) return false;
    bytes_ = std::move(result);
    return true;
}

std::wstring GetDevNamesDevice(HGLOBAL devNames)
{
    const LockedGlobal<DEVNAMES> names(devNames);
    if (!names) return {};
    // The offset counts characters, not bytes, so the cast must come before the addition.
    return IsWin9x() ? Wide(reinterpret_cast<const char*>(names.Get()) + names->wDeviceOffset)
                     : Wide(reinterpret_cast<const wchar_t*>(names.Get()) + names->wDeviceOffset);
}

std::vector<WORD> GetPaperIds(const std::wstring& printer, const DevMode& mode)
{
    return Capability<WORD>(printer, mode, DC_PAPERS);
}

std::vector<SIZE> GetPaperSizes(const std::wstring& printer, const DevMode& mode)
{
    return Capability<SIZE>(printer, mode, DC_PAPERSIZE);
}

std::vector<PrinterPaper> GetPrinterPapers(const std::wstring& printer, const DevMode& mode)
{
    const auto ids = GetPaperIds(printer, mode);
    const auto names = IsWin9x() ? GetPaperNames<char>(printer, mode) : GetPaperNames<wchar_t>(printer, mode);
    const auto sizes = GetPaperSizes(printer, mode);

    std::vector<PrinterPaper> papers;
    // The lists come from separate calls and may differ in length; with 10 identifiers, 10 names
    // and 9 sizes, 9 papers are listed.
    for (size_t i = 0; i < std::min({ids.size(), names.size(), sizes.size()}); ++i)
        papers.push_back({ids[i], names[i], sizes[i]});
    return papers;
}

bool CanCollate(const std::wstring& printer, const DevMode& mode)
{
    // Comparing with 1 also turns a failed query, -1, into false.
    return AskCapability(printer, mode, DC_COLLATE, nullptr) == 1;
}

UniqueDc CreatePrinterDC(const std::wstring& printer, const DevMode& mode)
{
    if (IsWin9x()) return CreateNarrowContext(CreateDCA, printer, mode);
    return UniqueDc(CreateDCW(kSpoolerDriver, printer.c_str(), nullptr, mode.Get()));
}

UniqueDc CreatePrinterIC(const std::wstring& printer, DevMode mode)
{
    // The merge works on this function's own copy, and it fills an empty mode with the driver's
    // settings.
    if (!IsWin9x())
        return UniqueDc(mode.Merge(printer) ? CreateICW(kSpoolerDriver, printer.c_str(), nullptr, mode.Get())
                                            : nullptr);

    // A driver of these systems gets its own block back, with nothing changed but the paper.
    DevMode own = DevMode::Default(printer);
    if (own && mode) {
        own.Public()->dmFields = mode->dmFields;
        own.Public()->dmPaperSize = mode->dmPaperSize;
        own.Public()->dmOrientation = mode->dmOrientation;
    }
    // The second merge lets the driver fit its private part to the paper that was just put in.
    return own.Merge(printer) ? CreateNarrowContext(CreateICA, printer, own) : nullptr;
}

SIZE GetPrintableSize(const std::wstring& printer, DevMode mode, WORD paperId)
{
    if (!mode) return {};
    mode.SetPaper(paperId);
    // Portrait is forced so that the width and height do not depend on the orientation in the
    // caller's mode.
    mode.SetLandscape(false);
    const UniqueDc context = CreatePrinterIC(printer, std::move(mode));
    if (!context) return {};
    // The capabilities are whole millimetres: 203 becomes 2030.
    return {GetDeviceCaps(context.get(), HORZSIZE) * 10, GetDeviceCaps(context.get(), VERTSIZE) * 10};
}

std::vector<PrinterInfo> ListPrinters()
{
    constexpr DWORD kWhich = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD size = 0, count = 0;
    // The first call only finds the size; with no printers it stays 0 and the list is empty.
    EnumPrintersW(kWhich, nullptr, 4, nullptr, 0, &size, &count);
    std::vector<BYTE> buffer(size);
    if (!size || !EnumPrintersW(kWhich, nullptr, 4, buffer.data(), size, &size, &count)) return {};

    std::vector<PrinterInfo> printers;
    for (const PRINTER_INFO_4W& record : std::span(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data()), count)) {
        PrinterInfo& printer = printers.emplace_back();
        printer.name = FirstText({record.pPrinterName});
        // A local printer keeps an empty location.
        if (record.Attributes & PRINTER_ATTRIBUTE_NETWORK) printer.location = FirstText({record.pServerName});
    }
    return printers;
}

std::optional<PrinterInfo> GetPrinterInfo(const std::wstring& printer)
{
    const UniquePrinter handle = Open(printer);
    if (!handle) return std::nullopt;
    return IsWin9x() ? ReadPrinterInfo<PRINTER_INFO_2A>(GetPrinterA, handle.get())
                     : ReadPrinterInfo<PRINTER_INFO_2W>(GetPrinterW, handle.get());
}

} // namespace mivra
