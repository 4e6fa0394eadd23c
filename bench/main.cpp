// scripts/bench times the peers between the first two of these:
//   bench write FOLDER                 writes dense.zpx and dense.pdf
//   bench measure FOLDER PEER_SECONDS  prints the table, and answers 1 when a limit is missed
//   bench panes                        prints the rows of the panes alone

#include "bench/dense_sheet.h"
#include "bench/measurements.h"
#include "framework/boundary.h"
#include "framework/text.h"

#include <commctrl.h>

#include <cstdio>
#include <fstream>

namespace mivra {
namespace {

constexpr int kMissed = 1;
constexpr int kFailed = 2;

int Write(const std::string& folder)
{
    const DenseSheet sheet;
    Require(!!(std::ofstream(folder + "/dense.zpx", std::ios::binary) << sheet.Zpx() << std::flush) &&
                !!(std::ofstream(folder + "/dense.pdf", std::ios::binary) << sheet.Pdf() << std::flush),
            "The dense sheet cannot be written.");
    return 0;
}

int MeasurePanes(Table table = {})
{
    MeasurePaneGrowth(table);
    return table.AllKept() ? 0 : kMissed;
}

int MeasureAll(const std::string& folder, double peerSeconds)
{
    Require(peerSeconds > 0, "The peer's time is not a positive number.");
    Table table;
    MeasureDenseSheet(Widen(folder + "\\dense.zpx", CP_ACP), peerSeconds, table);
    return MeasurePanes(table);
}

int Run(const std::vector<std::string>& arguments)
{
    try {
        if (arguments.size() == 2 && arguments[0] == "write") return Write(arguments[1]);
        if (arguments.size() == 3 && arguments[0] == "measure")
            return MeasureAll(arguments[1], std::stod(arguments[2]));
        if (arguments.size() == 1 && arguments[0] == "panes") return MeasurePanes();
        std::fputs("Run scripts/bench.\n", stderr);
    } catch (const ComError& error) {
        std::fprintf(stderr, "The control cannot be hosted: 0x%08lX\n", error.result);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return kFailed;
}

} // namespace
} // namespace mivra

int main(int argc, char** argv)
{
    OleInitialize(nullptr);
    InitCommonControls();
    const int status = mivra::Run({argv + 1, argv + argc});
    OleUninitialize();
    return status;
}
