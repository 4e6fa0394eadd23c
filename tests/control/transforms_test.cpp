/*
 * Converts points between the four coordinate systems, first through plain arguments and then
 * through the arrays that scripts pass. The enum values double as system numbers in the calls and
 * as row indexes of the expected points, so their order matters. After a conversion or a refusal
 * the arrays must carry no lock.
 */
#include "tests/control/plan_fixture.h"

#include <cmath>

namespace mivra {
namespace {

using TransformsTest = PlanTest;

enum { kUnits, kPaper, kScreen, kDrawing };

Variant ArrayOf(std::initializer_list<Variant> elements)
{
    Variant array;
    array.parray = SafeArrayCreateVector(VT_VARIANT, 1, static_cast<ULONG>(elements.size()));
    array.vt = VT_ARRAY | VT_VARIANT;
    LONG index = 1;
    for (Variant element : elements) {
        SafeArrayPutElement(array.parray, &index, &element);
        ++index;
    }
    return array;
}

// The offset counts from zero although the array's lower bound is 1. An element that is no number
// yields NAN, which fails any EXPECT_NEAR.
double Element(const Variant& array, size_t offset)
{
    return NumberOf(static_cast<const VARIANT*>(array.parray->pvData)[offset]).value_or(NAN);
}

TEST_F(TransformsTest, OnePointInAllFourSystems)
{
    host->SetView(0, 0, 320, 240);
    // Units (4, 6) times 10 give paper (40, 60). Drawing counts y from the top: 300 - 60 = 240.
    // The 320 by 240 view is shown at twice its size, so screen x is 2 * 40 = 80 and y is 2 * (240
    // - 60) = 360.
    const double point[4][3] = {{4, 6, 0}, {40, 60}, {80, 360}, {40, 240}};
    for (const long from : {kUnits, kPaper, kScreen, kDrawing}) {
        for (const long to : {kUnits, kPaper, kScreen, kDrawing}) {
            Variant x, y, z;
            ASSERT_EQ(host->TransformPoint2(from, point[from][0], point[from][1], 0, to, &x, &y, &z), S_OK);
            EXPECT_NEAR(x.dblVal, point[to][0], 1e-6) << from << " to " << to;
            EXPECT_NEAR(y.dblVal, point[to][1], 1e-6) << from << " to " << to;
            EXPECT_EQ(z.vt, to == kUnits ? VT_R8 : VT_EMPTY);
        }
    }

    double x = 40, y = 60;
    EXPECT_EQ(host->_PaperToScreen(&x, &y), S_OK);
    EXPECT_EQ(std::pair(x, y), std::pair(80.0, 120.0)) << "y is not flipped";
    x += 0.9;
    EXPECT_EQ(host->_ScreenToPaper(&x, &y), S_OK);
    // 80.9 is cut to 80 before halving; otherwise x would be 40.45.
    EXPECT_NEAR(x, 40, 1e-6);

    double source[] = {1, 2}, result[2]{};
    EXPECT_EQ(host->TransformPointC(kPaper, source, 4, result), E_INVALIDARG);
    // The refused call still copies the source to the result, which started at 0.
    EXPECT_EQ(result[1], 2);
}

TEST_F(TransformsTest, ScriptsPassArrays)
{
    Variant source = ArrayOf({L"1", 40, L"60"}), result = ArrayOf({short{kUnits}, L"old", {}, {}});
    Variant reference;
    reference.vt = VT_BYREF | VT_ARRAY | VT_VARIANT;
    reference.pparray = &result.parray;
    ASSERT_EQ(host->TransformPoint(&source, &reference), S_OK);
    EXPECT_NEAR(Element(result, 1), 4, 1e-6);
    EXPECT_NEAR(Element(result, 2), 6, 1e-6);
    EXPECT_EQ(source.parray->cLocks + result.parray->cLocks, 0u);
}

TEST_F(TransformsTest, AnythingElseIsRefusedAndLeftUnlocked)
{
    Variant good = ArrayOf({int{kPaper}, 1, 2});
    const std::wstring texts[] = {L"1", L"2", L"3"};
    // System numbers run from 0 to 3. {0, 1, 2} names a valid one but lacks the fourth element
    // that the units array in ScriptsPassArrays has.
    for (Variant bad : {Variant(), Variant(4096), Variant(L"1,2,3"), Variant::Texts(texts), ArrayOf({1, 2}),
                        ArrayOf({0, 1, 2}), ArrayOf({4, 1, 2}), ArrayOf({-1, 1, 2}), ArrayOf({L"paper", 1, 2})}) {
        EXPECT_EQ(host->TransformPoint(&bad, &good), E_INVALIDARG);
        EXPECT_EQ(host->TransformPoint(&good, &bad), E_INVALIDARG);
        EXPECT_EQ(good.parray->cLocks + (bad.vt & VT_ARRAY ? bad.parray->cLocks : 0), 0u);
    }
    Variant wordy = ArrayOf({int{kPaper}, L"left", 2});
    EXPECT_EQ(host->TransformPoint(&wordy, &good), E_INVALIDARG);
}

} // namespace
} // namespace mivra
