/*
 * Declares the COM object behind IUrlParameterHelper. It declares no fields of its own, so a
 * parameter list travels between Parse, SetValue and ToString as the caller's IVnItemCollection,
 * and Navigate and ResolvePath receive their site with each call.
 */
#pragma once

#include "framework/com_object.h"
#include "idl/helpers.h"

namespace mivra {

class CUrlParameterHelper : public ComObject<IUrlParameterHelper> {
public:
    STDMETHODIMP Parse(BSTR text, IVnItemCollection** list) override;
    STDMETHODIMP SetValue(IVnItemCollection* list, BSTR name, BSTR value) override;
    STDMETHODIMP ToString(IVnItemCollection* list, BSTR* text) override;
    STDMETHODIMP Merge(BSTR overrides, BSTR base, BSTR* merged) override;
    STDMETHODIMP ResolvePath(IOleClientSite* site, BSTR path, BSTR* resolved) override;
    STDMETHODIMP GetDocumentTitle(BSTR name, BSTR* title) override;
    STDMETHODIMP EncodeLayerName(BSTR name, BSTR* encoded) override;
    STDMETHODIMP Navigate(IOleClientSite* site, IUnknown* viewer, BSTR url) override;
};

} // namespace mivra
