#include <algorithm>
#include <cmath>

#include "control/page_viewer.h"

namespace mivra {
namespace {

enum PointType : long { POINT_UNITS, POINT_PAPER, POINT_SCREEN, POINT_DRAWING };

// Hosts count screen pixels downwards, the scene upwards.
MivraPoint Flipped(const MivraPoint& point, long viewHeight)
{
    return {point.x, viewHeight - point.y};
}

MivraPoint3 WithoutDepth(const MivraPoint& point)
{
    return {point.x, point.y, 0};
}

MivraPoint3 ToDrawing(const MivraScene& scene, long viewHeight, long type, const MivraPoint3& point)
{
    switch (type) {
    case POINT_UNITS: return scene.GetUnits().ToDrawing(point);
    case POINT_PAPER: return WithoutDepth(scene.PaperToQvg({point.x, point.y}));
    case POINT_SCREEN: return WithoutDepth(scene.ScreenToQvg(Flipped({point.x, point.y}, viewHeight)));
    default: return point;
    }
}

MivraPoint3 FromDrawing(const MivraScene& scene, long viewHeight, long type, const MivraPoint3& point)
{
    switch (type) {
    case POINT_UNITS: return scene.GetUnits().FromDrawing(point);
    case POINT_PAPER: return WithoutDepth(scene.QvgToPaper({point.x, point.y}));
    case POINT_SCREEN: return WithoutDepth(Flipped(scene.QvgToScreen({point.x, point.y}), viewHeight));
    default: return point;
    }
}

LONG TruncatedToPixel(double value)
{
    return std::isnan(value) ? 0 : static_cast<LONG>(std::clamp<double>(value, LONG_MIN, LONG_MAX));
}

// A script's array of a point type and its coordinates, locked while this lives. Throws E_INVALIDARG for anything else.
class PointArray {
public:
    explicit PointArray(const VARIANT* argument)
    {
        SAFEARRAY* array = argument ? VariantArrayOf(Dereferenced(*argument)) : nullptr;
        if (!array || array->cDims != 1 || array->cbElements != sizeof(VARIANT) || array->rgsabound[0].cElements < 3)
            throw ComError{E_INVALIDARG};
        ThrowIfFailed(SafeArrayAccessData(array, reinterpret_cast<void**>(&elements_)));
        lock_.reset(array);

        if (FAILED(VariantChangeType(elements_, elements_, 0, VT_UI4)) || elements_->ulVal > POINT_DRAWING)
            throw ComError{E_INVALIDARG};
        type_ = elements_->lVal;
        if (array->rgsabound[0].cElements <= Dimensions()) throw ComError{E_INVALIDARG};
    }

    long Type() const { return type_; }

    void Read(double* point) const
    {
        for (ULONG axis = 0; axis < Dimensions(); ++axis) {
            const std::optional<double> value = NumberOf(elements_[1 + axis]);
            if (!value) throw ComError{E_INVALIDARG};
            point[axis] = *value;
        }
    }

    void Write(const double* point)
    {
        for (ULONG axis = 0; axis < Dimensions(); ++axis) {
            Variant value = point[axis];
            ThrowIfFailed(VariantCopy(&elements_[1 + axis], &value));
        }
    }

private:
    static SAFEARRAY* VariantArrayOf(const VARIANT& value)
    {
        if (value.vt == (VT_ARRAY | VT_VARIANT)) return value.parray;
        return value.vt == (VT_BYREF | VT_ARRAY | VT_VARIANT) && value.pparray ? *value.pparray : nullptr;
    }

    ULONG Dimensions() const { return type_ == POINT_UNITS ? 3 : 2; }

    Unique<SAFEARRAY*, SafeArrayUnaccessData> lock_;
    VARIANT* elements_ = nullptr;
    long type_ = POINT_DRAWING;
};

} // namespace

STDMETHODIMP CVnPageViewer::TransformPointC(long srcType, double* srcPnt, long dstType, double* dstPnt)
{
    return Enter([&] {
        if (!srcPnt || !dstPnt) return E_POINTER;
        MivraPoint3 point{srcPnt[0], srcPnt[1], srcType == POINT_UNITS ? srcPnt[2] : 0};
        dstPnt[0] = point.x;
        dstPnt[1] = point.y;
        if (srcType > POINT_DRAWING || dstType > POINT_DRAWING) return E_INVALIDARG;
        const MivraScene* scene = GetScene();
        if (!scene) return E_FAIL;

        RECT view{};
        canvas_->GetViewRect(&view);
        point = FromDrawing(*scene, view.bottom, dstType, ToDrawing(*scene, view.bottom, srcType, point));
        dstPnt[0] = point.x;
        dstPnt[1] = point.y;
        if (dstType == POINT_UNITS) dstPnt[2] = point.z;
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::TransformPoint2(long srcType, double srcX, double srcY, double srcZ, long dstType,
                                            VARIANT* dstX, VARIANT* dstY, VARIANT* dstZ)
{
    if (!dstX || !dstY || (!dstZ && dstType == POINT_UNITS)) return E_POINTER;
    double point[] = {srcX, srcY, srcZ};
    if (const HRESULT result = TransformPointC(srcType, point, dstType, point); FAILED(result)) return result;

    ReturnVariant(point[0], dstX);
    ReturnVariant(point[1], dstY);
    return dstType == POINT_UNITS ? ReturnVariant(point[2], dstZ) : S_OK;
}

STDMETHODIMP CVnPageViewer::TransformPoint(VARIANT* srcPoint, VARIANT* dstPoint)
{
    return Enter([&] {
        const PointArray source(srcPoint);
        PointArray destination(dstPoint);
        double point[3]{};
        source.Read(point);
        ThrowIfFailed(TransformPointC(source.Type(), point, destination.Type(), point));
        destination.Write(point);
    });
}

STDMETHODIMP CVnPageViewer::_PaperToScreen(double* x, double* y)
{
    return Enter([&] {
        if (!x || !y) return E_POINTER;
        const MivraScene* scene = GetScene();
        if (!scene) return E_FAIL;
        const POINT screen = scene->PaperToScreen({*x * kFinePaperScale, *y * kFinePaperScale});
        *x = screen.x;
        *y = screen.y;
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::_ScreenToPaper(double* x, double* y)
{
    return Enter([&] {
        if (!x || !y) return E_POINTER;
        const MivraScene* scene = GetScene();
        if (!scene) return E_FAIL;
        const MivraPoint paper = scene->ScreenToPaper({TruncatedToPixel(*x), TruncatedToPixel(*y)});
        *x = paper.x / kFinePaperScale;
        *y = paper.y / kFinePaperScale;
        return S_OK;
    });
}

} // namespace mivra
