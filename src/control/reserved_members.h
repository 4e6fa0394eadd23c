#pragma once

#include "idl/control.h"

namespace mivra {

// The members that the control's interfaces declare and the control does not offer.
template <class Base>
class WithReservedMembers : public Base {
public:
    STDMETHODIMP get_EmbedSourceDocument(VARIANT_BOOL*) final { return E_NOTIMPL; }
    STDMETHODIMP put_EmbedSourceDocument(VARIANT_BOOL) final { return E_NOTIMPL; }
    STDMETHODIMP get_GradientBackgroundColor(OLE_COLOR*) final { return E_NOTIMPL; }
    STDMETHODIMP put_GradientBackgroundColor(OLE_COLOR) final { return E_NOTIMPL; }
    STDMETHODIMP get_GradientBackgroundEnabled(VARIANT_BOOL*) final { return E_NOTIMPL; }
    STDMETHODIMP put_GradientBackgroundEnabled(VARIANT_BOOL) final { return E_NOTIMPL; }
    STDMETHODIMP put_ContextMenu(IDispatch*) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty04(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty04(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty05(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty05(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty06(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty06(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty07(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty07(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty08(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty08(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty09(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty09(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty10(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty10(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty11(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty11(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty12(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty12(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty13(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty13(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty14(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty14(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty15(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty15(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty16(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty16(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty17(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty17(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty18(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty18(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty19(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty19(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP get_ReservedProperty20(VARIANT*) final { return E_NOTIMPL; }
    STDMETHODIMP put_ReservedProperty20(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod01() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod02() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod03() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod04() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod05() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod06() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod07() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod08() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod09() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod10() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod11() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod12() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod13() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod14() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod15() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod16() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod17() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod18() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod19() final { return E_NOTIMPL; }
    STDMETHODIMP ReservedMethod20() final { return E_NOTIMPL; }
    STDMETHODIMP put__StreamWhenLoading(VARIANT_BOOL) final { return E_NOTIMPL; }
    STDMETHODIMP get__StreamWhenLoading(VARIANT_BOOL*) final { return E_NOTIMPL; }
    STDMETHODIMP _SetReaderThreadHandle(VARIANT) final { return E_NOTIMPL; }
    STDMETHODIMP _UIMapCommands(long, LPWSTR, long, VARIANT_BOOL) final { return E_NOTIMPL; }
    STDMETHODIMP _SetupMenu(VARIANT) final { return E_NOTIMPL; }
};

} // namespace mivra
