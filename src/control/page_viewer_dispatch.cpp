/*
 * Answers late-bound calls from automation. A switch picks out a few members, reads their
 * arguments through LateBoundCall and calls the typed method directly. Everything else, including
 * two cases that only adjust or check the call, goes on to ViewerAutomation::Invoke.
 */
#include "control/late_binding.h"
#include "control/page_viewer.h"

namespace mivra {

// The type library serves most members. Those handled here are restricted, which it refuses to call although the
// attribute is meant only to hide them, or take types that automation cannot convert safely.
STDMETHODIMP CVnPageViewer::Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                                   VARIANT* result, EXCEPINFO* exception, UINT* badArgument)
{
    // Checks the kind of call and the number of arguments, then gives typed access to them. Index
    // 0 is the method's first parameter, although DISPPARAMS stores arguments last first.
    const auto expect = [&](UINT count, WORD kind = DISPATCH_METHOD) {
        return LateBoundCall(flags, kind, arguments, count, badArgument);
    };
    const auto answer = [&](HRESULT outcome) { return LateBoundResult(outcome, exception); };

    return Enter([&]() -> HRESULT {
        switch (member) {
        // Renumbered and not answered here, so the base class sees the id without the alias.
        case DISPID_VIEWER_CNDUPDATEUIITEM_ALIAS: member = DISPID_VIEWER_CNDUPDATEUIITEM; break;
        // Only the arguments are checked; the break then lets the base class make the call.
        case DISPID_VIEWER_TRANSFORMPOINTC: RequireTransformPoints(flags, arguments, badArgument); break;
        case DISPID_VIEWER_UIMAPCOMMANDS: return answer(E_NOTIMPL);
        case DISPID_VIEWER_FILENAME: return answer(put__FileName(expect(1, DISPATCH_PROPERTYPUT).Text(0)));
        case DISPID_VIEWER_PUT_MARKUPSTATUSHIGHLIGHTVISIBLE:
            return answer(put__MarkupStatusHighlightVisible(expect(1).Bool(0)));
        case DISPID_VIEWER_GET_MARKUPSTATUSHIGHLIGHTVISIBLE:
            // Called just for its check, as there is nothing to read. A caller that wants no
            // result still gets S_OK.
            expect(0);
            return result ? ReturnVariant(settings_.markupStatusHighlightVisible, result) : S_OK;
        case DISPID_VIEWER_PRINT: {
            const LateBoundCall call = expect(7);
            return answer(Print(call.DeviceContext(0), call.Number(1), call.Number(2), call.Number(3), call.Number(4),
                                call.Rectangle(5), call.Bool(6)));
        }
        case DISPID_VIEWER_PRINT_WITH_OPTIONS: {
            // The last of the ten arguments is cut to its low byte, so 257 would arrive as 1.
            const LateBoundCall call = expect(10);
            return answer(_Print(call.DeviceContext(0), call.Number(1), call.Number(2), call.Number(3), call.Number(4),
                                 call.Rectangle(5), call.Bool(6), call.Bool(7), call.Bool(8),
                                 static_cast<BYTE>(call.Integer(9))));
        }
        }
        return ViewerAutomation::Invoke(member, iid, locale, flags, arguments, result, exception, badArgument);
    });
}

STDMETHODIMP CVnPageViewer::put__SourcePath(BSTR value)
{
    return put_SourcePath(value);
}

STDMETHODIMP CVnPageViewer::get__SourcePath(BSTR* value)
{
    return get_SourcePath(value);
}

} // namespace mivra
