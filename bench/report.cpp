/*
 * Prints the benchmark's table row by row and supplies the timing and checking helpers that the
 * measurements share. A Table prints its heading when it is built, then judges each added row
 * against its limit and remembers whether one was missed.
 */
#include "bench/report.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace mivra {
namespace {

void PrintLine(const std::array<std::string, 5>& cells, char padding = ' ')
{
    constexpr std::array<size_t, 5> kWidths{40, 8, 29, 7, 6};
    std::string line = "|";
    // The min keeps the unsigned subtraction from wrapping: a cell wider than its column gets no
    // padding and pushes the line out. Empty cells padded with '-' make the Markdown separator.
    for (size_t i = 0; i < cells.size(); ++i)
        line += ' ' + cells[i] + std::string(kWidths[i] - std::min(kWidths[i], cells[i].size()), padding) + " |";
    std::puts(line.c_str());
    // Shows the row at once even when the output goes to a file or a pipe.
    std::fflush(stdout);
}

} // namespace

Table::Table()
{
    PrintLine({"work", "measured", "that is", "at most", ""});
    PrintLine({}, '-');
}

// A ratio of 0.034 gets 3 decimals and 12.3 gets none, printing "12". The floor of 1e-6 keeps the
// logarithm finite for a ratio of zero.
void Table::Add(const Row& row)
{
    // Two significant digits, without an exponent.
    const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(std::max(row.ratio, 1e-6)))));
    char ratio[64], limit[16];
    std::snprintf(ratio, sizeof ratio, "%.*f %s", decimals, row.ratio, row.yardstick.c_str());
    std::snprintf(limit, sizeof limit, "%g", row.limit);
    // Compares the unrounded ratio, so 0.5004 prints as 0.50 and still misses a limit of 0.5.
    const bool kept = row.ratio <= row.limit;
    PrintLine({row.work, row.measured, ratio, limit, kept ? "kept" : "MISSED"});
    allKept_ &= kept;
}

// Precision follows size: 0.0005 s gives "0.500 ms", 0.0123 s gives "12.3 ms" and 0.25 s gives
// "250 ms".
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

// Measures once even when runs is zero or less, so there is always a value to return.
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
