#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mivra {

/// One line of the table: a measured value, and how it compares with its yardstick.
struct Row {
    std::string work;
    std::string measured;
    double ratio;
    double limit;
    /// What the ratio counts: "of the peer".
    std::string yardstick;
};

/// Prints the rows as a Markdown table. True when every limit is kept.
bool PrintTable(const std::vector<Row>& rows);

std::string Milliseconds(double seconds);

double SecondsOf(const std::function<void()>& work);

/// The least of several measurements, which is the one that other programs disturbed least.
double Best(int runs, const std::function<double()>& measure);

/// Ends the benchmark unless the work that was timed has really been done.
void Require(bool done, const char* what);

} // namespace mivra
