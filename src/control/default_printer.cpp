/*
 * Opens a device context for the user's default printer. The "device" entry of the "windows"
 * profile section is split into device, driver and port, which then select the printer and its
 * settings. A missing printer or a failed step ends in a ComError.
 */
#include "control/default_printer.h"

#include <winspool.h>

#include "framework/boundary.h"
#include "framework/spooler.h"
#include "print/print_layout.h"

namespace mivra {
namespace {

// In characters, including the terminating null.
constexpr DWORD kMaxProfileEntry = 1024;

DevMode OrientedSettings(const std::wstring& device, bool landscape)
{
    DevMode settings = DevMode::Default(device);
    settings.SetLandscape(landscape);
    if (!settings || !settings.Merge(device)) throw ComError{kErrorPrintFailed};
    return settings;
}

} // namespace

std::optional<PrinterAddress> ParsePrinterAddress(std::wstring entry)
{
    // Skips leading separators, then cuts off the text up to the next one. Empty fields are thus
    // passed over, and ",,," leaves all three parts empty.
    const auto take = [&](const wchar_t* separators) {
        entry.erase(0, entry.find_first_not_of(separators));
        std::wstring part = entry.substr(0, entry.find_first_of(separators));
        entry.erase(0, part.size());
        return part;
    };
    // Braces guarantee evaluation from left to right, which the successive cuts rely on. Only a
    // comma ends the device, as its name may contain spaces: "Plan Room,winspool,LPT1:" gives
    // "Plan Room", "winspool" and "LPT1:".
    PrinterAddress address{take(L","), take(L", "), take(L", ")};
    if (address.port.empty()) return std::nullopt;
    return address;
}

UniqueDc CreateDefaultPrinterDc(bool landscape)
{
    wchar_t entry[kMaxProfileEntry]{};
    GetProfileStringW(L"windows", L"device", L",,,", entry, kMaxProfileEntry);
    const std::optional<PrinterAddress> address = ParsePrinterAddress(entry);
    if (!address) throw ComError{E_FAIL};

    const auto& [device, driver, port] = *address;
    DevMode settings;
    // The result is the angle of landscape to portrait, and 0 means that the printer has no
    // landscape. The settings then stay empty and `landscape` has no effect.
    if (DeviceCapabilitiesW(device.c_str(), port.c_str(), DC_ORIENTATION, nullptr, nullptr) > 0)
        settings = OrientedSettings(device, landscape);
    UniqueDc dc(CreateDCW(driver.c_str(), device.c_str(), port.c_str(), settings.Get()));
    if (!dc) throw ComError{E_FAIL};
    return dc;
}

} // namespace mivra
