#pragma once

#include "framework/dispatch.h"
#include "framework/handles.h"
#include "idl/tools.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace mivra {

/// Creates a command and gives it the parameters numbered from 1. Null when the class cannot be had.
ComPtr<IDataChangeCommand> MakeCommand(REFCLSID classId, std::vector<Variant> parameters);

/// Has the command executed. E_FAIL when there is no command or nothing to send it with.
HRESULT TransmitCommand(const ComPtr<IDataChangeCommandTransmitter>& transmitter,
                        const ComPtr<IDataChangeCommand>& command);

HRESULT TransmitCommand(ComPtr<IDataChangeCommandTransmitter> transmitter, REFCLSID classId,
                        std::vector<Variant> parameters);

/// What the six view commands share: numbered parameters, the captured view and the fixed answers.
class IDataChangeCommandImpl : public ComObject<IDataChangeCommand, IProvideClassInfo> {
public:
    STDMETHODIMP Execute(IUnknown* context) final;
    STDMETHODIMP Undo(IUnknown* context) final;
    STDMETHODIMP Redo(IUnknown* context) final;
    STDMETHODIMP CaptureViewState(IUnknown* context) final;
    STDMETHODIMP RestoreViewState(IUnknown* context) final;
    STDMETHODIMP get_Param(unsigned long number, VARIANT* value) final;
    STDMETHODIMP put_Param(unsigned long number, VARIANT* value) final;
    STDMETHODIMP get_Chatter(BOOL* chatter) final { return chatter ? Return(VARIANT_TRUE, chatter) : E_FAIL; }
    STDMETHODIMP get_UndoKiller(BOOL* killer) final { return killer ? Return(VARIANT_FALSE, killer) : E_FAIL; }
    STDMETHODIMP get_AffectedPages(VARIANT*) final { return S_OK; }
    STDMETHODIMP GetClassInfo(ITypeInfo** info) final { return ReturnTypeInfo(classId_, info); }

protected:
    explicit IDataChangeCommandImpl(REFCLSID classId) : classId_(classId) {}

    /// False when a parameter or the scene is missing; such a command is neither undone nor redone.
    virtual bool Run() = 0;
    virtual void Revert() {}
    virtual void Repeat() {}

    // Null or nothing for a parameter that is missing or of another type.
    template <class T>
    T* PointerParam(unsigned long number) const
    {
        return static_cast<T*>(PointerOf(Param(number)));
    }
    std::optional<long> IntegerParam(unsigned long number) const;

private:
    struct Parameter {
        Variant value;
        /// The copy behind a VT_SAFEARRAY, a type that VariantClear does not know.
        Unique<SAFEARRAY*, SafeArrayDestroy> array;
    };

    struct ViewState {
        Bstr description;
        Bstr view;
    };

    static Parameter CopyOf(const VARIANT& value);
    VARIANT Param(unsigned long number) const;

    const CLSID classId_;
    std::unordered_map<unsigned long, Parameter> parameters_;
    std::optional<ViewState> captured_;
    bool executed_ = false;
};

} // namespace mivra
