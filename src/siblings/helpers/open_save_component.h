/*
 * Offers the system's file dialogs for opening a document in a viewer and for saving a copy of it.
 */
#pragma once

#include "framework/com_object.h"
#include "idl/helpers.h"

namespace mivra {

class COpenSaveComponent : public ComObject<IOpenSaveComponent> {
public:
    STDMETHODIMP Open(BSTR title, BSTR filter, BSTR defaultExtension, IUnknown* viewer) override;
    STDMETHODIMP SaveAs(BSTR title, BSTR filter, IUnknown* viewer, BSTR proposedName, BSTR localFilePath) override;
};

} // namespace mivra
