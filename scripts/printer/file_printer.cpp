/*
 * Installs and removes printers whose output goes to a file, through the Windows spooler calls.
 * Installation removes a printer of the same name, writes a temporary PPD description, registers a
 * driver from it, and then adds a printer that joins this driver to the output path. Each step
 * needs the one before, and the first failure ends the installation with false.
 */
#include "file_printer.h"

#include <windows.h>
#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <span>

namespace mivra {
namespace {

struct Paper {
    const char* name;
    double widthMm, heightMm;
};
// A4 has to stay first: a driver with onlyA4 takes just the first entry, and the description names
// A4 as its default.
constexpr Paper kPapers[] = {{"A4", 210, 297}, {"A3", 297, 420},  {"A2", 420, 594},
                             {"A1", 594, 841}, {"A0", 841, 1189}, {"Letter", 215.9, 279.4}};
constexpr double kPointsPerMm = 72 / 25.4;
// A quarter of an inch, at 72 points to the inch.
constexpr double kMarginPoints = 18;

bool WriteDescription(const std::filesystem::path& path, bool onlyA4)
{
    std::ofstream ppd(path, std::ios::binary);
    ppd << "*PPD-Adobe: \"4.3\"\n*NickName: \"PostScript file\"\n*LanguageLevel: \"2\"\n*ColorDevice: True\n"
           "*DefaultResolution: 300dpi\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*DefaultFont: Courier\n*DefaultPageSize: A4\n";
    for (const auto& [name, widthMm, heightMm] : std::span(kPapers, onlyA4 ? 1 : std::size(kPapers))) {
        // A4 becomes 595.276 by 841.89 points at the stream's six significant digits, and its
        // imageable area runs from 18 18 to 577.276 823.89.
        const double width = widthMm * kPointsPerMm, height = heightMm * kPointsPerMm;
        ppd << "*PageSize " << name << '/' << name << ": \"<</PageSize[" << width << ' ' << height
            << "]>>setpagedevice\"\n";
        ppd << "*PaperDimension " << name << ": \"" << width << ' ' << height << "\"\n";
        ppd << "*ImageableArea " << name << ": \"" << kMarginPoints << ' ' << kMarginPoints << ' '
            << width - kMarginPoints << ' ' << height - kMarginPoints << "\"\n";
    }
    // Flushing first brings out write errors that would otherwise stay in the buffer. A file that
    // could not be opened gives false here too.
    return ppd.flush().good();
}

bool InstallDriver(std::wstring name, bool onlyA4)
{
    // The driver's name also names the file, so it must be valid as a file name.
    std::wstring description = std::filesystem::temp_directory_path() / (name + L".ppd");
    if (!WriteDescription(description, onlyA4)) return false;

    wchar_t library[] = L"wineps.drv", dataType[] = L"RAW";
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = name.data();
    driver.pDriverPath = driver.pConfigFile = library;
    driver.pDataFile = description.data();
    driver.pDefaultDataType = dataType;
    // The flags have the spooler copy the files and accept a full path, here in the temporary
    // directory, in place of its own driver directory. The description can therefore be deleted
    // right after the call.
    const bool added =
        AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY);
    DeleteFileW(description.c_str());
    return added;
}

} // namespace

bool InstallFilePrinter(const FilePrinter& printer)
{
    // Comes first because AddPrinterW refuses a name that is taken. If a later step fails, the
    // removed printer is not restored.
    RemovePrinter(printer.name);
    if (!InstallDriver(printer.driver, printer.onlyA4)) return false;

    // The spooler structure wants writable strings, so it points into this copy, which has to live
    // until AddPrinterW returns.
    FilePrinter texts = printer;
    wchar_t processor[] = L"WinPrint", dataType[] = L"RAW", comment[] = L"Writes a PostScript file";
    PRINTER_INFO_2W info = {};
    info.pPrinterName = texts.name.data();
    info.pDriverName = texts.driver.data();
    // The output path serves as the name of the port.
    info.pPortName = texts.output.data();
    info.pComment = comment;
    info.pPrintProcessor = processor;
    info.pDatatype = dataType;
    const HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    // The returned handle has to be closed; the printer itself stays installed.
    return added && ClosePrinter(added);
}

void RemovePrinter(const std::wstring& name)
{
    std::wstring writable = name;
    HANDLE printer = nullptr;
    // A printer that cannot be opened is taken as absent, and the call ends quietly.
    if (!OpenPrinterW(writable.data(), &printer, nullptr)) return;
    DeletePrinter(printer);
    ClosePrinter(printer);
}

} // namespace mivra
