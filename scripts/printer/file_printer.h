#pragma once

#include <string>

namespace mivra {

// A printer of Wine's spooler that writes PostScript to a file. It offers A4 (the default) to A0 and Letter at
// 300 dpi, with a margin of a quarter of an inch.
struct FilePrinter {
    std::wstring name;
    // HPIP.dll accepts the printer when this begins with "HP".
    std::wstring driver;
    // A Unix path. Each print replaces the file.
    std::wstring output;
    // Printers with the same driver have the same papers.
    bool onlyA4 = false;
};

// Replaces any printer of the same name.
bool InstallFilePrinter(const FilePrinter& printer);
void RemovePrinter(const std::wstring& name);

} // namespace mivra
