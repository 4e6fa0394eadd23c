// add_printer OUTPUT: gives a Wine prefix a printer that writes PostScript to the Unix path OUTPUT.
// It becomes the default printer unless there is one.

#include "file_printer.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: add_printer OUTPUT\n", stderr);
        return 2;
    }
    const mivra::FilePrinter printer{L"PostScript file", L"PostScript file", argv[1]};
    if (!mivra::InstallFilePrinter(printer)) {
        std::fprintf(stderr, "add_printer: the spooler refused the printer (error %lu)\n", GetLastError());
        return 1;
    }
    wchar_t current[MAX_PATH];
    DWORD length = ARRAYSIZE(current);
    return GetDefaultPrinterW(current, &length) || SetDefaultPrinterW(printer.name.c_str()) ? 0 : 1;
}
