/*
 * Unpacks the arguments of a late-bound Invoke and translates the member's result for the caller.
 * The constructor validates the call before an accessor can index the arguments, and the accessors
 * then convert a value or refuse it. Rejections leave as ComError, so the caller needs an
 * exception boundary around both steps.
 */
#include "control/late_binding.h"

#include "framework/boundary.h"

namespace mivra {
namespace {

// The null test comes first because the later ones read through the pointer. The result is the
// caller's own structure, which must outlive the LateBoundCall that keeps a reference to it.
const DISPPARAMS& Checked(WORD flags, WORD kind, const DISPPARAMS* arguments, UINT count)
{
    if (!arguments) throw ComError{E_POINTER};
    // Callers may combine flags, such as method with property get; one shared bit is enough.
    if (!(flags & kind)) throw ComError{DISP_E_MEMBERNOTFOUND};
    if (arguments->cArgs != count) throw ComError{DISP_E_BADPARAMCOUNT};
    // The new value of a property comes as a named argument.
    if (arguments->cNamedArgs > (kind == DISPATCH_PROPERTYPUT ? 1u : 0u)) throw ComError{DISP_E_NONAMEDARGS};
    return *arguments;
}

} // namespace

LateBoundCall::LateBoundCall(WORD flags, WORD kind, const DISPPARAMS* arguments, UINT count, UINT* badArgument)
    : arguments_(Checked(flags, kind, arguments, count)), badArgument_(badArgument)
{
}

VARIANT_BOOL LateBoundCall::Bool(UINT position) const
{
    return Converted(position, VT_BOOL).boolVal;
}

long LateBoundCall::Integer(UINT position) const
{
    return Converted(position, VT_I4).lVal;
}

double LateBoundCall::Number(UINT position) const
{
    return Converted(position, VT_R8).dblVal;
}

Bstr LateBoundCall::Text(UINT position) const
{
    return Bstr(TextOf(Converted(position, VT_BSTR)));
}

HDC LateBoundCall::DeviceContext(UINT position) const
{
    const auto dc = static_cast<HDC>(HandleOf(At(position)));
    if (!dc) Refuse(position);
    return dc;
}

RECT LateBoundCall::Rectangle(UINT position) const
{
    const VARIANT& value = Dereferenced(At(position));
    ULONG size = 0;
    // The record must report exactly the size of a RECT before its memory is read as one.
    if ((value.vt & ~VT_BYREF) != VT_RECORD || !value.pvRecord || !value.pRecInfo ||
        FAILED(value.pRecInfo->GetSize(&size)) || size != sizeof(RECT))
        Refuse(position);
    return *static_cast<const RECT*>(value.pvRecord);
}

void LateBoundCall::RequirePoint(UINT position) const
{
    if (At(position).vt != (VT_BYREF | VT_R8)) Refuse(position);
}

const VARIANT& LateBoundCall::At(UINT position) const
{
    // Automation stores arguments last first: of four, position 0 is rgvarg[3] and position 3 is
    // rgvarg[0]. The position is not checked here, so it must stay below the count given to the
    // constructor.
    return arguments_.rgvarg[arguments_.cArgs - 1 - position];
}

Variant LateBoundCall::Converted(UINT position, VARTYPE type) const
{
    Variant value = Variant::Kept(At(position));
    if (FAILED(VariantChangeType(&value, &value, 0, type))) Refuse(position);
    return value;
}

void LateBoundCall::Refuse(UINT position) const
{
    // The caller expects the index into rgvarg, not the reading position.
    if (badArgument_) *badArgument_ = arguments_.cArgs - 1 - position;
    throw ComError{DISP_E_TYPEMISMATCH};
}

void RequireTransformPoints(WORD flags, const DISPPARAMS* arguments, UINT* badArgument)
{
    const LateBoundCall call(flags, DISPATCH_METHOD, arguments, 4, badArgument);
    call.RequirePoint(1);
    call.RequirePoint(3);
}

HRESULT LateBoundResult(HRESULT result, EXCEPINFO* exception)
{
    // Other success codes, S_FALSE included, become S_OK.
    if (SUCCEEDED(result)) return S_OK;
    // Clearing the whole structure first leaves no stale strings for the caller to read or free.
    if (exception) (*exception = {}).scode = result;
    return DISP_E_EXCEPTION;
}

} // namespace mivra
