#pragma once

#include <functional>
#include <string>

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

/// A Markdown table, each row of which is printed as soon as it is measured.
class Table {
public:
    Table();
    void Add(const Row& row);
    bool AllKept() const { return allKept_; }

private:
    bool allKept_ = true;
};

std::string Milliseconds(double seconds);

double SecondsOf(const std::function<void()>& work);

/// The least of several measurements, which is the one that other programs disturbed least.
double Best(int runs, const std::function<double()>& measure);

/// Ends the benchmark unless the work that was timed has really been done.
void Require(bool done, const char* what);

} // namespace mivra
