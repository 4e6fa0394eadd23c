/*
 * Supplies a base class that answers E_NOTIMPL for the viewer interface, so that a host object has
 * to write only the members it supports. Macros generate the overrides from a list of names and
 * parameter types, and are undefined at the end so that they do not leak into files that include
 * this one. ServiceHandler derives from the class and overrides a few members again.
 */
#pragma once

#include "framework/com_object.h"
#include "idl/control.h"

namespace mivra {

// Writes one override that refuses the call. The parameters are types without names, since the
// body uses none of them. The override keyword makes the compiler reject an entry whose name or
// types do not match the interface. The order of entries is free, because the interface fixes the
// order of the vtable.
#define MIVRA_NOT_OFFERED(member, ...)                                                                                 \
    STDMETHODIMP member(__VA_ARGS__) override                                                                          \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
// Makes both accessors of a property: BackColor with OLE_COLOR gives get_BackColor(OLE_COLOR*) and
// put_BackColor(OLE_COLOR). A property that has only one accessor must use MIVRA_NOT_OFFERED
// directly, as the override would otherwise fail to compile.
#define MIVRA_NO_PROPERTY(name, Type) MIVRA_NOT_OFFERED(get_##name, Type*) MIVRA_NOT_OFFERED(put_##name, Type)
// Makes three members for one number. The digits are pasted as written, so 04 keeps its zero and
// gives get_ReservedProperty04, put_ReservedProperty04 and ReservedMethod04.
#define MIVRA_RESERVED(number)                                                                                         \
    MIVRA_NO_PROPERTY(ReservedProperty##number, VARIANT) MIVRA_NOT_OFFERED(ReservedMethod##number)

/// IVnViewer without any behaviour. Of a host, the control calls only SourcePath, _SaveHistory, _GoBack, _GoForward
/// and _ShowHelp.
class ViewerDefaults : public Chain<IVnViewer, IDispatch> {
public:
    // clang-format off
    MIVRA_NOT_OFFERED(GetTypeInfoCount, UINT*)
    MIVRA_NOT_OFFERED(GetTypeInfo, UINT, LCID, ITypeInfo**)
    MIVRA_NOT_OFFERED(GetIDsOfNames, REFIID, LPOLESTR*, UINT, LCID, DISPID*)
    MIVRA_NOT_OFFERED(Invoke, DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
    MIVRA_NO_PROPERTY(BackColor, OLE_COLOR)
    MIVRA_NO_PROPERTY(EmbedSourceDocument, VARIANT_BOOL)
    MIVRA_NO_PROPERTY(SourcePath, BSTR)
    MIVRA_NO_PROPERTY(_ViewerParams, BSTR)
    MIVRA_NO_PROPERTY(GradientBackgroundColor, OLE_COLOR)
    MIVRA_NO_PROPERTY(GradientBackgroundEnabled, VARIANT_BOOL)
    MIVRA_NO_PROPERTY(ContextMenu, IDispatch*)
    MIVRA_NOT_OFFERED(get_Viewer, IDispatch**)
    MIVRA_NOT_OFFERED(get_DocumentHandler, IDispatch**)
    MIVRA_NOT_OFFERED(get_DocumentType, BSTR*)
    MIVRA_NOT_OFFERED(get__ActiveWindow, VARIANT*)
    MIVRA_NOT_OFFERED(get__ClientWindow, VARIANT*)
    MIVRA_NOT_OFFERED(get__DocumentParams, BSTR*)
    MIVRA_NOT_OFFERED(get__HistoryParams, BSTR*)
    MIVRA_NOT_OFFERED(get__LocalFilePath, BSTR*)
    MIVRA_NOT_OFFERED(put__SourceStream, IUnknown*)
    MIVRA_NOT_OFFERED(ShowPrintDialog)
    MIVRA_NOT_OFFERED(NavigateToUrl, BSTR)
    MIVRA_NOT_OFFERED(ExecuteCommand, BSTR)
    MIVRA_NOT_OFFERED(ExecuteCommandEx, BSTR, long)
    MIVRA_NOT_OFFERED(DrawToDC, long, long, long, long, long)
    MIVRA_NOT_OFFERED(_GoBack)
    MIVRA_NOT_OFFERED(_GoForward)
    MIVRA_NOT_OFFERED(_SaveHistory)
    MIVRA_NOT_OFFERED(_ShowHelp, BSTR)
    MIVRA_NOT_OFFERED(ReservedMethod01) MIVRA_NOT_OFFERED(ReservedMethod02) MIVRA_NOT_OFFERED(ReservedMethod03)
    MIVRA_RESERVED(04) MIVRA_RESERVED(05) MIVRA_RESERVED(06) MIVRA_RESERVED(07) MIVRA_RESERVED(08) MIVRA_RESERVED(09)
    MIVRA_RESERVED(10) MIVRA_RESERVED(11) MIVRA_RESERVED(12) MIVRA_RESERVED(13) MIVRA_RESERVED(14) MIVRA_RESERVED(15)
    MIVRA_RESERVED(16) MIVRA_RESERVED(17) MIVRA_RESERVED(18) MIVRA_RESERVED(19) MIVRA_RESERVED(20)
    // clang-format on
};

#undef MIVRA_RESERVED
#undef MIVRA_NO_PROPERTY
#undef MIVRA_NOT_OFFERED

} // namespace mivra
