#include "control/default_printer.h"

#include <winspool.h>

#include <algorithm>
#include <vector>

#include "framework/boundary.h"

namespace mivra {
namespace {

constexpr HRESULT kPrinterSetupFailed = static_cast<HRESULT>(0x80004009);
constexpr DWORD kMaxProfileEntry = 1024;

// A DEVMODE followed by the driver's own bytes.
std::vector<BYTE> OrientedSettings(std::wstring device, bool landscape)
{
    HANDLE opened = nullptr;
    if (!OpenPrinterW(device.data(), &opened, nullptr)) throw ComError{kPrinterSetupFailed};
    const Unique<HANDLE, ClosePrinter> printer(opened);
    const auto exchange = [&](DEVMODEW* mode, DWORD direction) {
        const LONG result = DocumentPropertiesW(nullptr, printer.get(), device.data(), mode, mode, direction);
        if (result <= 0) throw ComError{kPrinterSetupFailed};
        return static_cast<size_t>(result);
    };

    std::vector<BYTE> settings(std::max(exchange(nullptr, 0), sizeof(DEVMODEW)));
    auto* mode = reinterpret_cast<DEVMODEW*>(settings.data());
    exchange(mode, DM_OUT_BUFFER);
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    exchange(mode, DM_IN_BUFFER | DM_OUT_BUFFER);
    return settings;
}

} // namespace

std::optional<PrinterAddress> ParsePrinterAddress(std::wstring entry)
{
    const auto take = [&](const wchar_t* separators) {
        entry.erase(0, entry.find_first_not_of(separators));
        std::wstring part = entry.substr(0, entry.find_first_of(separators));
        entry.erase(0, part.size());
        return part;
    };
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
    std::vector<BYTE> settings;
    if (DeviceCapabilitiesW(device.c_str(), port.c_str(), DC_ORIENTATION, nullptr, nullptr) > 0)
        settings = OrientedSettings(device, landscape);
    const auto* mode = settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data());
    UniqueDc dc(CreateDCW(driver.c_str(), device.c_str(), port.c_str(), mode));
    if (!dc) throw ComError{E_FAIL};
    return dc;
}

} // namespace mivra
