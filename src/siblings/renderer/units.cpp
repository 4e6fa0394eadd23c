/*
 * Converts points between model units and drawing units with a 4 by 4 matrix. The inverse is
 * worked out once, on construction, and both directions then share the same multiplication.
 */
#include "siblings/renderer/renderer_types.h"

namespace mivra {
namespace {

using Matrix = ZT_Units::Matrix;
constexpr int kOrder = 4;
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

double Cofactor(const Matrix& matrix, int row, int column)
{
    // Steps over the removed row and column: with row 1 removed, r = 0, 1, 2 reads rows 0, 2, 3.
    const auto at = [&](int r, int c) { return matrix[(r + (r >= row)) * kOrder + c + (c >= column)]; };
    const double minor = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    return (row + column) % 2 ? -minor : minor;
}

// A matrix without an inverse yields its adjugate.
Matrix Inverse(const Matrix& matrix)
{
    double determinant = 0;
    for (int column = 0; column < kOrder; ++column) determinant += matrix[column] * Cofactor(matrix, 0, column);
    // Keeps the division below from producing infinities or NaNs.
    if (determinant == 0) determinant = 1;

    Matrix inverse;
    for (int row = 0; row < kOrder; ++row) {
        for (int column = 0; column < kOrder; ++column)
            inverse[column * kOrder + row] = Cofactor(matrix, row, column) / determinant;
    }
    return inverse;
}

// The point is a row vector, so elements 12 to 14 hold the translation.
MivraPoint3 Transformed(const MivraPoint3& point, const Matrix& matrix)
{
    const auto column = [&](int c) {
        return point.x * matrix[c] + point.y * matrix[kOrder + c] + point.z * matrix[2 * kOrder + c] +
               matrix[3 * kOrder + c];
    };
    // A weight that is zero, negative or NaN counts as 1, so the division cannot fail or mirror
    // the point.
    const double weight = column(3) > 0 ? column(3) : 1;
    return {column(0) / weight, column(1) / weight, column(2) / weight};
}

} // namespace

ZT_Units::ZT_Units() : transform_(kIdentity), inverse_(kIdentity) {}

ZT_Units::ZT_Units(const Matrix& toDrawing) : transform_(toDrawing), inverse_(Inverse(toDrawing)) {}

MivraPoint3 ZT_Units::ToDrawing(const MivraPoint3& point) const
{
    return Transformed(point, transform_);
}

MivraPoint3 ZT_Units::FromDrawing(const MivraPoint3& point) const
{
    return Transformed(point, inverse_);
}

} // namespace mivra
