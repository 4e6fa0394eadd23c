#pragma once

#include "framework/variant.h"

namespace mivra {

// The arguments of an Invoke that the type library cannot serve, numbered in reading order. Whatever does not fit
// throws the DISP_E_ code for it.
class LateBoundCall {
public:
    // `kind` is the one DISPATCH_ flag that the member answers to.
    LateBoundCall(WORD flags, WORD kind, const DISPPARAMS* arguments, UINT count, UINT* badArgument);

    VARIANT_BOOL Bool(UINT position) const;
    long Integer(UINT position) const;
    double Number(UINT position) const;
    Bstr Text(UINT position) const;
    HDC DeviceContext(UINT position) const;
    RECT Rectangle(UINT position) const;
    // A point is read and written through a pointer to its first coordinate. Automation would happily convert any
    // number into a single temporary double, which the member then overruns.
    void RequirePoint(UINT position) const;

private:
    const VARIANT& At(UINT position) const;
    Variant Converted(UINT position, VARTYPE type) const;
    [[noreturn]] void Refuse(UINT position) const;

    const DISPPARAMS& arguments_;
    UINT* badArgument_;
};

// Throws unless the call gives TransformPointC two points that are the caller's own memory.
void RequireTransformPoints(WORD flags, const DISPPARAMS* arguments, UINT* badArgument);

// What Invoke answers for a member's result.
HRESULT LateBoundResult(HRESULT result, EXCEPINFO* exception);

} // namespace mivra
