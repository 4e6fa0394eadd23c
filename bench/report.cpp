#include "bench/report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace mivra {

bool PrintTable(const std::vector<Row>& rows)
{
    constexpr char kLine[] = "| %-44s | %9s | %-29s | %7s | %-6s |\n";
    const auto dashes = [](size_t count) { return std::string(count, '-'); };
    std::printf(kLine, "work", "measured", "that is", "at most", "");
    std::printf(kLine, dashes(44).c_str(), dashes(9).c_str(), dashes(29).c_str(), dashes(7).c_str(), dashes(6).c_str());

    bool allKept = true;
    for (const Row& row : rows) {
        char ratio[64], limit[16];
        // Two significant digits, without an exponent.
        const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(std::max(row.ratio, 1e-6)))));
        std::snprintf(ratio, sizeof ratio, "%.*f %s", decimals, row.ratio, row.yardstick.c_str());
        std::snprintf(limit, sizeof limit, "%g", row.limit);
        const bool kept = row.ratio <= row.limit;
        std::printf(kLine, row.work.c_str(), row.measured.c_str(), ratio, limit, kept ? "kept" : "MISSED");
        allKept &= kept;
    }
    return allKept;
}

std::string Milliseconds(double seconds)
{
    const double milliseconds = seconds * 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f ms", milliseconds < 1 ? 3 : milliseconds < 20 ? 1 : 0, milliseconds);
    return text;
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Best(int runs, const std::function<double()>& measure)
{
    double best = measure();
    while (--runs > 0) best = std::min(best, measure());
    return best;
}

void Require(bool done, const char* what)
{
    if (!done) throw std::runtime_error(what);
}

} // namespace mivra
