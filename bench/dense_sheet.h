#pragma once

#include <array>
#include <string>
#include <vector>

namespace mivra {

/// An A0 sheet strewn with short paths, the same on every run.
class DenseSheet {
public:
    static constexpr double kWidth = 1189;
    static constexpr double kHeight = 841;
    static constexpr int kPaths = 250'000;
    static constexpr int kSegmentsPerPath = 4;
    /// One path in so many is an object node, for hit tests to find.
    static constexpr int kPathsPerNode = 1000;

    /// Millimetres from the top left.
    struct Point {
        double x;
        double y;
    };

    DenseSheet();

    std::string Zpx() const;
    /// The same geometry for the peers.
    std::string Pdf() const;
    std::vector<Point> PointsOnNodes() const;

private:
    std::vector<std::array<Point, kSegmentsPerPath + 1>> paths_;
};

} // namespace mivra
