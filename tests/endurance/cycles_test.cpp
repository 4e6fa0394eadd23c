/*
 * Puts whole controls through random cycles of loading, paging, panning and printing, and checks
 * that no live objects remain and that memory, GDI objects, handles and windows stay within
 * bounds. CreateLoadPanAndPrint returns controls whose prints have started; RunCycle waits for
 * each, destroys it and then looks for leftovers. The first test compares a reading of Measure
 * from before its cycles with one from after. The other two cover controls that go away while
 * printing and libraries that are unloaded between cycles.
 */
#include "tests/endurance/full_host.h"

#include "support/viewer_state.h"
#include "tests/support/test_printer.h"

#include <algorithm>
#include <random>
#include <span>

namespace mivra {
namespace {

/// What the process holds. Wine answers 0 to the functions that count handles, so each possible one is asked after.
struct Holdings {
    long long heapBytes = 0, committedBytes = 0;
    int gdiObjects = 0, kernelHandles = 0, windows = 0;
};

long long HeapBytes()
{
    HANDLE heaps[64];
    long long bytes = 0;
    // GetProcessHeaps returns the true number of heaps even when it exceeds the array, so the
    // count is capped at 64.
    for (const HANDLE heap : std::span(heaps, std::min<size_t>(GetProcessHeaps(64, heaps), 64))) {
        HeapLock(heap);
        // A zeroed entry starts the walk at the first block; free blocks and the heap's own
        // overhead are not added.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        HeapUnlock(heap);
    }
    return bytes;
}

long long CommittedBytes()
{
    long long bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    // Steps from region to region until VirtualQuery returns 0 beyond the last usable address.
    // Mapped program images are left out, so the image of a newly loaded library does not count.
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region); at += region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE) bytes += region.RegionSize;
    return bytes;
}

Holdings Measure()
{
    constexpr UINT_PTR kHandlesTried = 4096;
    Holdings held{HeapBytes(), CommittedBytes()};
    for (UINT_PTR index = 1; index < kHandlesTried; ++index) {
        DWORD flags;
        held.gdiObjects += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
        // Kernel handles are multiples of 4, so other numbers are skipped.
        held.kernelHandles += index % 4 == 0 && GetHandleInformation(reinterpret_cast<HANDLE>(index), &flags);
    }
    // A null parent searches the top-level windows; message-only windows are found only under
    // HWND_MESSAGE.
    for (const HWND parent : {HWND{}, HWND_MESSAGE})
        for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));)
            held.windows += GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    return held;
}

std::ostream& operator<<(std::ostream& out, const Holdings& held)
{
    return out << held.heapBytes << " heap bytes, " << held.committedBytes << " committed, " << held.gdiObjects
               << " GDI objects, " << held.kernelHandles << " handles, " << held.windows << " windows";
}

class Cycles : public testing::Test {
protected:
    using Hosts = std::vector<std::unique_ptr<FullHost>>;

    /// Controls that work side by side, up to the start of their prints.
    Hosts CreateLoadPanAndPrint(int controls)
    {
        Hosts hosts;
        while (std::ssize(hosts) < controls) hosts.push_back(std::make_unique<FullHost>(Pick(2)));
        for (const auto& host : hosts) {
            if (Pick(8) == 0) host->ShowNavigator();
            const std::wstring path = Pick(16) ? host->WriteFile(kRichDocument) : ProjectPath(L"samples\\office.zpx");
            EXPECT_EQ((*host)->put_SourcePath(Bstr(path)), S_OK);
        }
        // Waiting in a loop of its own lets the loads of two controls overlap, and the prints
        // below overlap in the same way.
        for (const auto& host : hosts) {
            EXPECT_TRUE(host->WaitUntilLoaded());
            (*host)->put_Page(Variant(1 + Pick(3)));
            EXPECT_TRUE(host->WaitUntilLoaded());
            Pan(*host);
        }
        for (const auto& host : hosts)
            EXPECT_EQ(Pick(2) ? (*host)->SimplePrint(VARIANT_TRUE, VARIANT_TRUE) : (*host)->ShowPrintDialog(), S_OK);
        return hosts;
    }

    void RunCycle(int controls)
    {
        const Watchdog watchdog("a cycle");
        Hosts hosts = CreateLoadPanAndPrint(controls);
        std::shuffle(hosts.begin(), hosts.end(), random_);
        // Each control is destroyed only after it is idle and its log is read. The check for live
        // objects has to wait until the last one is gone.
        for (; !hosts.empty(); hosts.pop_back()) {
            EXPECT_TRUE(hosts.back()->WaitUntilIdle());
            EXPECT_EQ(hosts.back()->Log({"OnShowUiItem ERROR"}), EventLog{});
        }
        EXPECT_NE(printer_.PostScript(), "");
        ExpectNoLiveObjects();
    }

    void RunCycles(unsigned count)
    {
        constexpr unsigned kPairEvery = 4, kReportEvery = 50;
        for (unsigned cycle = 1; cycle <= count && !HasFailure(); ++cycle) {
            // Cycles 1, 5, 9 and so on use two controls, the others one.
            RunCycle(cycle % kPairEvery == 1 ? 2 : 1);
            if (cycle % kReportEvery == 0) std::cout << "after " << cycle << " cycles: " << Measure() << '\n';
        }
    }

private:
    void Pan(FullHost& host)
    {
        host.Run(L"ZOOMIN");
        host.Run(L"PAN");
        const auto view = [&] { return GetText(host.Viewer(), &IVnPageViewer2::get__View); };
        const std::wstring before = view();
        // The end lies at least 20 pixels from the start on both axes, even when Pick gives 0, so
        // the view has to move.
        host.Drag({320, 30}, {340 + Pick(100), 50 + Pick(100)});
        PumpMessages();
        EXPECT_NE(view(), before);
    }

    int Pick(unsigned choices) { return static_cast<int>(random_() % choices); }

    std::mt19937 random_{NumberFromEnvironment("MIVRA_SEED", 1)};
    TestPrinter printer_;
    AgreeableUser user_;
};

// MIVRA_CYCLES=1000 makes it the long run.
TEST_F(Cycles, LeaveNoObjectsAndNoMemoryBehind)
{
    // The system fills its caches of fonts and glyphs by and by. Besides, about 32 bytes stay behind for each
    // control, printing or not; their owner was not found, and the bound keeps them from growing unnoticed.
    constexpr long long kHeapForCaches = 32 << 10, kHeapForACycle = 64, kCommittedForCaches = 8 << 20;
    constexpr int kGdiObjectsForCaches = 12, kHandlesOfEndingThreads = 2;
    const unsigned count = NumberFromEnvironment("MIVRA_CYCLES", 8);

    // Warms the caches up before the first reading; these four cycles include one with two
    // controls.
    RunCycles(4);
    const Holdings start = Measure();
    RunCycles(count);
    const Holdings end = Measure();
    std::cout << "before: " << start << "\nafter:  " << end << '\n';
    // With the default 8 cycles the slack is 32768 + 8 * 64 = 33280 bytes; 1000 cycles allow
    // 96768.
    EXPECT_LE(end.heapBytes, start.heapBytes + kHeapForCaches + count * kHeapForACycle);
    EXPECT_LE(end.committedBytes, start.committedBytes + kCommittedForCaches);
    EXPECT_LE(end.gdiObjects, start.gdiObjects + kGdiObjectsForCaches);
    EXPECT_LE(end.kernelHandles, start.kernelHandles + kHandlesOfEndingThreads);
    EXPECT_LE(end.windows, start.windows);
}

// Apart from the measured cycles, because Wine's printer driver keeps the file of a document that is aborted.
TEST_F(Cycles, MayEndInTheMiddleOfAPrint)
{
    const Watchdog watchdog("abandoned prints");
    // The temporary vector ends with this statement and takes the other control with it, whose
    // print has just been started. The survivor has been moved out and must still finish its own.
    const Hosts::value_type survivor = std::move(CreateLoadPanAndPrint(2).front());
    EXPECT_TRUE(survivor->WaitUntilIdle());
    EXPECT_HRESULT_SUCCEEDED((*survivor)->ShowPrintDialog());
    EXPECT_TRUE(ViewerState::IsInState(survivor->Viewer(), VIEWER_STATE_PRINTING));
    survivor->Close();
    // Recorded events can hold objects in their arguments, which would count as alive below.
    survivor->ClearEvents();
    ExpectNoLiveObjects();
}

TEST_F(Cycles, ANewControlWorksAfterTheLibrariesWereUnloaded)
{
    for (int round = 0; round < 2; ++round) {
        RunCycle(1);
        EXPECT_TRUE(PumpUntil([] {
            // Asked repeatedly, because a library can go only once nothing in it is in use; a
            // delay of 0 asks for unloading without the usual wait.
            CoFreeUnusedLibrariesEx(0, 0);
            return LoadedLibraries().empty();
        })) << testing::PrintToString(LoadedLibraries());
    }
}

} // namespace
} // namespace mivra
