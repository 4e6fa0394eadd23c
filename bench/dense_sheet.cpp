/*
 * Builds one reproducible drawing of 250,000 short open paths and writes it in two formats. The
 * constructor fills the shared paths from a random generator, and the writers and the hit-test
 * points read them without changing them. Both texts therefore hold the same coordinates, rounded
 * to two decimals, and any second instance yields the same points as the first.
 */
#include "bench/dense_sheet.h"

#include <charconv>
#include <random>

namespace mivra {
namespace {

constexpr double kLongestStep = 4;
// Four steps of at most 4 mm make 16 mm, so a path that starts this far inside the edges cannot
// leave the sheet.
constexpr double kMargin = kLongestStep * DenseSheet::kSegmentsPerPath;
constexpr double kStrokeWidth = 0.25;
constexpr double kPointsPerMillimetre = 72 / 25.4;

// std::to_chars ignores the locale, so the decimal mark is a point in both formats. The text has
// to fit in 32 characters.
std::string Number(double value, int decimals = 2)
{
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::fixed, decimals).ptr};
}

// Objects are numbered by position from 1, and the trailer names object 1 as the root, so the
// catalog has to come first. The size counts one more for the free entry 0.
std::string PdfOfObjects(const std::vector<std::string>& objects)
{
    constexpr size_t kOffsetDigits = 10;
    const std::string size = std::to_string(objects.size() + 1);
    std::string file = "%PDF-1.4\n";
    std::string offsets = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string offset = std::to_string(file.size());
        // A cross-reference entry must be exactly 20 bytes. The first object follows the 9 bytes
        // of the header, giving "0000000009 00000 n " and a newline.
        offsets += std::string(kOffsetDigits - offset.size(), '0') + offset + " 00000 n \n";
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    return file + offsets + "trailer\n<</Size " + size + "/Root 1 0 R>>\nstartxref\n" + std::to_string(file.size()) +
           "\n%%EOF\n";
}

} // namespace

DenseSheet::DenseSheet() : paths_(kPaths)
{
    std::mt19937 random;
    // The product comes before the division to keep it in floating point; random() / random.max()
    // alone would divide integers. The default seed is fixed by the standard, which makes the
    // sheet repeatable.
    const auto between = [&](double low, double high) { return low + (high - low) * random() / random.max(); };
    for (auto& path : paths_) {
        Point at{between(kMargin, kWidth - kMargin), between(kMargin, kHeight - kMargin)};
        for (Point& point : path) {
            point = at;
            at = {at.x + between(-kLongestStep, kLongestStep), at.y + between(-kLongestStep, kLongestStep)};
        }
    }
}

std::string DenseSheet::Zpx() const
{
    std::string text = R"(<zpx version="1"><sheet id="dense" units="mm" width=")" + Number(kWidth) + R"(" height=")" +
                       Number(kHeight) + R"("><g stroke="#000000" fill="none" stroke-width=")" + Number(kStrokeWidth) +
                       "\">\n";
    for (int i = 0; i < kPaths; ++i) {
        std::string data;
        for (const Point& point : paths_[i])
            data += (data.empty() ? "M" : " L") + Number(point.x) + ',' + Number(point.y);
        const std::string path = "<path d=\"" + data + "\"/>";
        // Paths 0, 1000, 2000 and so on become nodes, 250 in all. PointsOnNodes steps through the
        // same indices.
        text += (i % kPathsPerNode ? path : "<node>" + path + "</node>") + '\n';
    }
    return text + "</g></sheet></zpx>\n";
}

std::string DenseSheet::Pdf() const
{
    // Six decimals matter here: with 2.83 instead of 2.834646, the 1189 mm width would come out
    // about 5.5 points short.
    const std::string scale = Number(kPointsPerMillimetre, 6);
    const std::string width = Number(kWidth * kPointsPerMillimetre), height = Number(kHeight * kPointsPerMillimetre);
    // The matrix turns y into height - scale * y, because PDF counts upwards from the bottom. The
    // stroke width follows it and so is in millimetres too.
    std::string content = scale + " 0 0 -" + scale + " 0 " + height + " cm " + Number(kStrokeWidth) + " w\n";
    for (const auto& path : paths_) {
        for (const Point& point : path)
            content += Number(point.x) + ' ' + Number(point.y) + (&point == path.data() ? " m " : " l ");
        content += "S\n";
    }
    return PdfOfObjects(
        {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
         "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + width + ' ' + height + "]/Resources<<>>/Contents 4 0 R>>",
         "<</Length " + std::to_string(content.size()) + ">>\nstream\n" + content + "\nendstream"});
}

std::vector<DenseSheet::Point> DenseSheet::PointsOnNodes() const
{
    std::vector<Point> points;
    for (int i = 0; i < kPaths; i += kPathsPerNode) points.push_back(paths_[i][1]);
    return points;
}

} // namespace mivra
