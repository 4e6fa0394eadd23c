#pragma once

#include <optional>
#include <string>

#include "framework/handles.h"

namespace mivra {

struct PrinterAddress {
    std::wstring device;
    std::wstring driver;
    std::wstring port;
};

// Reads the profile's "device,driver,port"; nothing when a part is missing.
std::optional<PrinterAddress> ParsePrinterAddress(std::wstring entry);

// A device context of the default printer, with its paper turned as asked where the printer can do that. Throws when
// there is none.
UniqueDc CreateDefaultPrinterDc(bool landscape);

} // namespace mivra
