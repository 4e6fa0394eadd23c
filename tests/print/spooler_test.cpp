#include "framework/spooler.h"

#include "framework/system_version.h"
#include "print/page_plan.h"
#include "tests/print/replaced_import.h"
#include "tests/support/test_printer.h"

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <cstring>

namespace mivra {
namespace {

constexpr SystemVersion kWindows98{VER_PLATFORM_WIN32_WINDOWS, 4}, kWindowsNt4{VER_PLATFORM_WIN32_NT, 4},
    kWindowsXp{VER_PLATFORM_WIN32_NT, 5};

// The block belongs to the returned UniqueGlobal. Where a caller passes GlobalOf(...).get()
// directly, the temporary lives until the end of the full expression, so the handle is valid
// throughout that call.
UniqueGlobal GlobalOf(const void* data, size_t size)
{
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
    std::memcpy(LockedGlobal<BYTE>(memory.get()).Get(), data, size);
    return memory;
}

TEST(Spooler, GivesTheSameAnswersInItsWideAndItsNarrowForm)
{
    for (const SystemVersion system : {kWindowsXp, kWindows98}) {
        SCOPED_TRACE(system.platform);
        const TestPrinter printer(L"Caf\u00e9");
        // Declared after the printer, so the replaced version ends before the printer is
        // destroyed.
        const ScopedValue version(CurrentSystemVersion(), system);
        EXPECT_EQ(GetPrinterInfo(printer.Name()).value().driver, L"Test driver");

        DevMode mode = DevMode::Default(printer.Name());
        ASSERT_TRUE(mode);
        const std::vector<PrinterPaper> papers = GetPrinterPapers(printer.Name(), mode);
        ASSERT_EQ(papers.size(), 6u);
        const PrinterPaper& a3 = papers[1];
        EXPECT_EQ(a3.name, L"A3");
        // Paper sizes are in tenths of a millimetre: A3 is 420 mm high, hence 4200. Two quarters
        // of an inch are 12.7 mm, hence the 127 below.
        EXPECT_NEAR(a3.size.cy, 4200, 1);
        // A quarter of an inch is lost at each edge.
        EXPECT_NEAR(GetPrintableSize(printer.Name(), mode, a3.id).cx, 2970 - 127, 10);

        mode.SetPaper(a3.id);
        mode.SetLandscape(true);
        const UniqueDc dc = CreatePrinterDC(printer.Name(), mode);
        // HORZSIZE is in whole millimetres. Landscape turns the 420 mm side of A3 across, and the
        // lost 12.7 mm round to 13.
        EXPECT_NEAR(GetDeviceCaps(dc.get(), HORZSIZE), 420 - 13, 1);
        mode.SetPaper(papers[0].id);
        EXPECT_TRUE(mode.ApplyTo(dc.get()));
        // The orientation stays when only the paper changes: 297 mm is the long side of the first
        // paper, lying across.
        EXPECT_NEAR(GetDeviceCaps(dc.get(), HORZSIZE), 297 - 13, 1);
    }
}

TEST(Spooler, Windows9xKnowsNoNameBeyondItsCodePage)
{
    const TestPrinter printer(L"\u4E2D");
    for (const SystemVersion system : {kWindowsXp, kWindows98}) {
        const ScopedValue version(CurrentSystemVersion(), system);
        // Comparing with IsWin9x() tests both directions: the wide pass has to find the printer,
        // the narrow pass must not, since a Western code page has no such character.
        EXPECT_EQ(GetPrinterPapers(printer.Name()).empty(), IsWin9x());
        EXPECT_EQ(!DevMode::Default(printer.Name()), IsWin9x());
        EXPECT_EQ(!CreatePrinterDC(printer.Name(), {}), IsWin9x());
    }
}

TEST(Spooler, ReadsTheNamesOfACommonDialogInTheSystemsWidth)
{
    const struct {
        // DEVNAMES counts its offsets in characters from its own start. Its four WORDs take 8
        // bytes, which are 4 wide characters, so the texts begin at 4. The driver and output names
        // share the empty text there, and the device name follows its terminator at 5.
        DEVNAMES offsets{4, 5, 4, 0};
        wchar_t texts[6] = L"\0Caf\u00e9";
    } wide;
    const struct {
        // The same layout in bytes: the texts begin at 8 and the device name at 9.
        DEVNAMES offsets{8, 9, 8, 0};
        char texts[6] = "\0Caf\xE9";
    } narrow;
    EXPECT_EQ(GetDevNamesDevice(nullptr), L"");
    EXPECT_EQ(GetDevNamesDevice(GlobalOf(&wide, sizeof wide).get()), L"Caf\u00e9");
    const ScopedValue version(CurrentSystemVersion(), kWindows98);
    EXPECT_EQ(GetDevNamesDevice(GlobalOf(&narrow, sizeof narrow).get()), L"Caf\u00e9");
}

TEST(Spooler, KeepsTheDriversPartBehindANarrowDeviceModeOfAnyAge)
{
    constexpr std::string_view kDriversPart = "private bytes";
    // The second size ends just before dmICMMethod, as in older structures, so dmDisplayFrequency
    // is the last field that both sizes have.
    for (const size_t size : {sizeof(DEVMODEA), offsetof(DEVMODEA, dmICMMethod)}) {
        SCOPED_TRACE(size);
        DEVMODEA header{};
        std::strcpy(reinterpret_cast<char*>(header.dmDeviceName), "Caf\xE9");
        std::strcpy(reinterpret_cast<char*>(header.dmFormName), "A3");
        header.dmSize = size;
        header.dmDriverExtra = kDriversPart.size();
        header.dmCollate = DMCOLLATE_TRUE;
        header.dmDisplayFrequency = 60;
        // The short form needs 124 + 13 = 137 bytes but gets the 156 of a full DEVMODEA, with
        // zeros at the end. ToNarrow() has to return the same padding to compare equal below.
        std::vector<BYTE> narrow(std::max(size + kDriversPart.size(), sizeof header));
        std::memcpy(narrow.data(), &header, size);
        // The driver's part starts at dmSize, not at sizeof(DEVMODEA). In the short form it lies
        // where dmICMMethod would be.
        std::ranges::copy(kDriversPart, narrow.begin() + size);

        const DevMode mode = DevMode::FromNarrow(narrow);
        // The device and form names have 32 characters each, and each character grows by one byte:
        // 2 * 32 = 64.
        ASSERT_EQ(mode->dmSize, size + 64);
        EXPECT_STREQ(mode->dmDeviceName, L"Caf\u00e9");
        EXPECT_STREQ(mode->dmFormName, L"A3");
        EXPECT_EQ(mode->dmDisplayFrequency, 60u);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(mode.Get()) + mode->dmSize, mode->dmDriverExtra),
                  kDriversPart);
        EXPECT_EQ(mode.ToNarrow(), narrow);

        const UniqueGlobal block = mode.ToGlobal();
        const std::wstring name(40, L'x');
        EXPECT_STREQ(DevMode::CopyDevMode(block.get(), name)->dmDeviceName, L"Caf\u00e9");
        // Under NT 4 the given name replaces the one in the block, cut to 31 characters so that
        // the terminator fits into the 32 of dmDeviceName.
        const ScopedValue version(CurrentSystemVersion(), kWindowsNt4);
        EXPECT_EQ(DevMode::CopyDevMode(block.get(), name)->dmDeviceName, name.substr(0, 31));
    }
}

// Three sizes, but only two names that fill their slots, and identifiers only for the printer "odd".
int WINAPI OddCapabilities(LPCWSTR printer, LPCWSTR, WORD capability, LPWSTR out, const DEVMODEW*)
{
    // A result of -1 is how DeviceCapabilities reports failure.
    if (capability == DC_PAPERS && std::wstring_view(printer) != L"odd") return -1;
    if (capability != DC_PAPERNAMES) return 3;
    // A null buffer asks for the count alone. Each name has a slot of 64 characters, and none of
    // these gets a terminator.
    if (out) std::fill_n(out, 2 * 64, L'x');
    return 2;
}

TEST(Spooler, SurvivesADriversOddAnswers)
{
    const ReplacedImport driver(nullptr, "DeviceCapabilitiesW", OddCapabilities);
    const std::vector<PrinterPaper> papers = GetPrinterPapers(L"odd");
    // The shortest list decides: three identifiers and three sizes, but two names.
    ASSERT_EQ(papers.size(), 2u);
    // Reading has to stop at the end of the slot, or the first name would run on into the second.
    EXPECT_EQ(papers[0].name, std::wstring(64, L'x'));
    EXPECT_TRUE(GetPrinterPapers(L"failing").empty());
}

// A driver that names only the first of its two papers.
int WINAPI PapersWithOneName(LPCWSTR, LPCWSTR, WORD capability, LPWSTR out, const DEVMODEW*)
{
    static constexpr WORD kIds[] = {DMPAPER_A4, DMPAPER_A3};
    static constexpr SIZE kSizes[] = {{2100, 2970}, {2970, 4200}};
    switch (capability) {
    case DC_PAPERS:
        // DeviceCapabilities passes every kind of list through the same LPWSTR parameter, so
        // identifiers and sizes are copied in as bytes.
        if (out) std::memcpy(out, kIds, sizeof kIds);
        return 2;
    case DC_PAPERSIZE:
        if (out) std::memcpy(out, kSizes, sizeof kSizes);
        return 2;
    case DC_PAPERNAMES:
        if (out) std::fill_n(out, 64, L'x');
        return 1;
    default: return -1;
    }
}

TEST(Spooler, FindsTheNearestPaperAlsoAmongThoseWithoutAName)
{
    const ReplacedImport driver(nullptr, "DeviceCapabilitiesW", PapersWithOneName);
    // A3 is off by 70 and 100, A4 by 800 and 1130. A3 is the paper without a name, so a search
    // among named papers alone would give A4.
    EXPECT_EQ(FindNearestPaper(L"any", {2900, 4100}), DMPAPER_A3);
    EXPECT_EQ(FindNearestPaper(L"any", {2000, 3000}), DMPAPER_A4);
}

} // namespace
} // namespace mivra
