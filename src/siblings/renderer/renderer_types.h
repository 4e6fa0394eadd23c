#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#ifdef MivraRenderer_EXPORTS
#define MIVRA_RENDERER_API __declspec(dllexport)
#else
#define MIVRA_RENDERER_API __declspec(dllimport)
#endif

// The renderer knows four coordinate systems:
//   drawing (QVG)  the numbers in the document: sheet units, origin top left, y downwards
//   paper          sheet units (mm or inches), origin bottom left, y upwards
//   screen         pixels of a canvas, origin bottom left, y upwards
//   client         pixels of a canvas, origin top left, y downwards
namespace mivra {

struct MivraPoint {
    double x = 0;
    double y = 0;

    bool operator==(const MivraPoint&) const = default;
};

struct MivraPoint3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// In place of a colour: nothing is painted.
inline constexpr COLORREF kNoPaint = 0xFFFFFFFF;

// In place of the number of a layer, node, link or markup: none. The model chooses these numbers,
// densely from 0 for each kind and sheet.
inline constexpr uint32_t kNoPart = 0xFFFFFFFF;

// Converts between the units that a sheet declares for what it depicts and drawing coordinates.
class MIVRA_RENDERER_API ZT_Units {
public:
    // Row by row; a point is the row vector (x, y, z, 1), so the translation is in 12, 13 and 14.
    using Matrix = std::array<double, 16>;

    // The identity.
    ZT_Units();
    explicit ZT_Units(const Matrix& toDrawing);

    MivraPoint3 ToDrawing(const MivraPoint3& point) const;
    // The true inverse, for mirrored units too.
    MivraPoint3 FromDrawing(const MivraPoint3& point) const;

private:
    Matrix transform_;
    Matrix inverse_;
};

} // namespace mivra
