/*
 * Prints to a file through the real spooler and reads the result back. A TestPrinter directs its
 * output to a PostScript file in its own temporary folder. Ghostscript, started through a Unix
 * shell, turns that file into one picture per page or into text, and PrintedSheet measures the
 * pictures in millimetres.
 */
#include "tests/support/test_printer.h"

#include "framework/spooler.h"
#include "framework/text.h"
#include "scripts/printer/file_printer.h"

#include <winspool.h>

#include <algorithm>
#include <cstdio>

namespace mivra {
namespace {

constexpr wchar_t kOutputName[] = L"output.ps";

std::wstring UnixPath(const std::wstring& path)
{
    const auto convert = FindExport<char*(const wchar_t*)>(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name");
    char* const converted = convert ? convert(path.c_str()) : nullptr;
    // Wine allocates the path on the process heap, so it is freed there and not with free or
    // delete.
    const ScopeExit free([&] { HeapFree(GetProcessHeap(), 0, converted); });
    EXPECT_TRUE(converted) << "The test printer needs Wine.";
    return converted ? Widen(converted, CP_UTF8) : L"";
}

} // namespace

PrintedSheet::PrintedSheet(std::string picture, int dpi) : mmPerPixel_(25.4 / dpi)
{
    // Ghostscript writes one line of comment after the format's name.
    EXPECT_EQ(std::sscanf(picture.substr(0, 200).c_str(), "P6 #%*[^\n] %d %d", &width_, &height_), 2);
    // The header's length varies, so the pixels are counted from the end: three bytes each, row by
    // row from the top.
    pixels_ = picture.substr(picture.size() - 3 * width_ * height_);
}

COLORREF PrintedSheet::ColorAt(double x, double y) const
{
    // At 40 dpi a pixel is 0.635 mm wide, so x = 10 falls in column 15.
    const size_t at = 3 * (static_cast<size_t>(y / mmPerPixel_) * width_ + static_cast<size_t>(x / mmPerPixel_));
    return RGB(pixels_.at(at), pixels_.at(at + 1), pixels_.at(at + 2));
}

std::optional<SheetBox> PrintedSheet::Box(COLORREF color, bool equal) const
{
    // Converted to char like the stored bytes; where char is signed, a stored 255 reads as -1 and
    // would never equal the int 255.
    const char wanted[] = {char(GetRValue(color)), char(GetGValue(color)), char(GetBValue(color))};
    // Right and bottom lie one past the last match: a single pixel in column 3 gives left 3 and
    // right 4. Right stays 0 only when nothing matches.
    int left = width_, top = height_, right = 0, bottom = 0;
    const char* pixel = pixels_.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x, pixel += 3) {
            if ((pixel[0] == wanted[0] && pixel[1] == wanted[1] && pixel[2] == wanted[2]) != equal) continue;
            if (x < left) left = x;
            if (x >= right) right = x + 1;
            if (y < top) top = y;
            bottom = y + 1;
        }
    }
    if (!right) return std::nullopt;
    return SheetBox{left * mmPerPixel_, top * mmPerPixel_, right * mmPerPixel_, bottom * mmPerPixel_};
}

TestPrinter::TestPrinter(std::wstring name, Kind kind) : name_(std::move(name))
{
    // Wine's driver remembers the last paper of a printer's name for as long as the process lives.
    static int serial = 0;
    name_ += L' ' + std::to_wstring(++serial);
    const std::wstring output = UnixPath(folder_.Path() + kOutputName) + (kind == Kind::kBroken ? L"/nowhere" : L"");
    const bool small = kind == Kind::kSmall;
    const wchar_t* driver = kind == Kind::kHp ? L"HP test driver" : small ? L"Small test driver" : L"Test driver";
    EXPECT_TRUE(InstallFilePrinter({name_, driver, output, small}));
    MakeDefault();
}

TestPrinter::~TestPrinter()
{
    // The members go after this body, so the printer is removed while its output folder still
    // exists.
    RemovePrinter(name_);
}

void TestPrinter::RemoveAllPrinters()
{
    for (const PrinterInfo& printer : ListPrinters()) RemovePrinter(printer.name);
}

void TestPrinter::MakeDefault() const
{
    EXPECT_TRUE(SetDefaultPrinterW(name_.c_str()));
}

std::string TestPrinter::PostScript() const
{
    return ReadWholeFile(folder_.Path() + kOutputName);
}

void TestPrinter::RunGhostscript(const std::wstring& options, const TemporaryFolder& output) const
{
    // A Unix program cannot be waited for, so it leaves its exit status in a file.
    const std::wstring status = output.Path() + L"status";
    const std::wstring script =
        FormatText(L"cd \"${0%%/*}\"; gs -q -dSAFER %s '%s' >log 2>&1; echo $? >status.new; mv status.new status\n",
                   options.c_str(), UnixPath(folder_.Path() + kOutputName).c_str());
    std::wstring command = L"Z:\\bin\\sh \"" + UnixPath(output.Write(L"run", Narrow(script, CP_UTF8))) + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, hence the mutable buffer. A failed assertion
    // leaves only this helper, and the caller goes on to read the output folder.
    ASSERT_TRUE(CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    const UniqueHandle handles[] = {UniqueHandle(process.hProcess), UniqueHandle(process.hThread)};
    ASSERT_TRUE(PumpUntil([&] { return !ReadWholeFile(status).empty(); }));
    EXPECT_EQ(ReadWholeFile(status), "0\n") << "Ghostscript: " << ReadWholeFile(output.Path() + L"log");
}

std::vector<PrintedSheet> TestPrinter::Sheets(int dpi) const
{
    const TemporaryFolder output;
    RunGhostscript(FormatText(L"-sDEVICE=ppmraw -r%d -o %%d.ppm", dpi), output);
    std::vector<PrintedSheet> sheets;
    // Ghostscript numbers the pages from 1. The first missing file reads as empty and ends the
    // loop.
    for (std::string picture;
         !(picture = ReadWholeFile(output.Path() + std::to_wstring(sheets.size() + 1) + L".ppm")).empty();)
        sheets.emplace_back(std::move(picture), dpi);
    return sheets;
}

std::string TestPrinter::Text() const
{
    const TemporaryFolder output;
    RunGhostscript(L"-sDEVICE=txtwrite -o text", output);
    return ReadWholeFile(output.Path() + L"text");
}

} // namespace mivra
