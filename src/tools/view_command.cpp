/*
 * Builds commands, sends them, and implements their shared half. MakeCommand numbers the
 * parameters, put_Param copies each into the map, and a transmitter takes the finished command.
 * Execute calls the derived Run and remembers whether it succeeded, which decides if Undo and Redo
 * do anything. Captured views are kept separately from that and last until the next Execute.
 */
#include "tools/view_command.h"

namespace mivra {

ComPtr<IDataChangeCommand> MakeCommand(REFCLSID classId, std::vector<Variant> parameters)
{
    const auto command = CreateInstance<IDataChangeCommand>(classId);
    unsigned long number = 0;
    if (command)
        for (Variant& parameter : parameters) command->put_Param(++number, &parameter);
    return command;
}

HRESULT TransmitCommand(const ComPtr<IDataChangeCommandTransmitter>& transmitter,
                        const ComPtr<IDataChangeCommand>& command)
{
    if (!command || !transmitter) return E_FAIL;
    // S_OK from here means that the command was handed over, not that it had an effect.
    transmitter->Transmit(command);
    return S_OK;
}

HRESULT TransmitCommand(ComPtr<IDataChangeCommandTransmitter> transmitter, REFCLSID classId,
                        std::vector<Variant> parameters)
{
    return TransmitCommand(transmitter, MakeCommand(classId, std::move(parameters)));
}

STDMETHODIMP IDataChangeCommandImpl::Execute(IUnknown*)
{
    return Boundary([&] {
        const auto self = KeepAlive();
        // A view captured for an earlier execution no longer applies, so RestoreViewState fails
        // until a new one is captured.
        captured_.reset();
        executed_ = Run();
    });
}

STDMETHODIMP IDataChangeCommandImpl::Undo(IUnknown*)
{
    return Boundary([&] {
        if (executed_) Revert();
    });
}

STDMETHODIMP IDataChangeCommandImpl::Redo(IUnknown*)
{
    return Boundary([&] {
        if (executed_) Repeat();
    });
}

STDMETHODIMP IDataChangeCommandImpl::CaptureViewState(IUnknown* context)
{
    return Boundary([&] {
        const auto commandContext = QueryInterfaceOrNull<ICommandContext>(context);
        if (!commandContext) return E_FAIL;
        // Filled locally and moved in afterwards, so an exception during the capture leaves the
        // earlier state in place.
        ViewState state;
        commandContext->CaptureViewState(state.description.Put(), state.view.Put());
        captured_ = std::move(state);
        return S_OK;
    });
}

STDMETHODIMP IDataChangeCommandImpl::RestoreViewState(IUnknown* context)
{
    return Boundary([&] {
        const auto commandContext = QueryInterfaceOrNull<ICommandContext>(context);
        if (!captured_ || !commandContext) return E_FAIL;
        commandContext->RestoreViewState(captured_->description, captured_->view);
        return S_OK;
    });
}

STDMETHODIMP IDataChangeCommandImpl::get_Param(unsigned long number, VARIANT* value)
{
    return parameters_.contains(number) ? Return(Param(number), value) : E_FAIL;
}

STDMETHODIMP IDataChangeCommandImpl::put_Param(unsigned long number, VARIANT* value)
{
    return Boundary([&] {
        if (!value) return E_POINTER;
        // Setting a number again replaces its value and releases the old copy.
        parameters_.insert_or_assign(number, CopyOf(*value));
        return S_OK;
    });
}

std::optional<long> IDataChangeCommandImpl::IntegerParam(unsigned long number) const
{
    const VARIANT value = Param(number);
    // Nothing is converted: a VT_I2 counts as missing just as an absent parameter does.
    return value.vt == VT_I4 ? std::optional(value.lVal) : std::nullopt;
}

// Tries VariantCopy first and handles by hand the types it turned down. A bare VT_BYREF keeps only
// the address, so its target must still exist whenever the parameter is read.
IDataChangeCommandImpl::Parameter IDataChangeCommandImpl::CopyOf(const VARIANT& value)
{
    Parameter copy;
    if (SUCCEEDED(VariantCopy(&copy.value, const_cast<VARIANT*>(&value)))) return copy;

    VARIANT plain = value;
    if (value.vt == VT_SAFEARRAY) {
        VARTYPE element = VT_EMPTY;
        // Cleared so that the caller's array is never shared. Arrays of doubles or strings get a
        // copy; for other element types the parameter stays a VT_SAFEARRAY with a null array.
        plain.parray = nullptr;
        if (SUCCEEDED(SafeArrayGetVartype(value.parray, &element)) && (element == VT_R8 || element == VT_BSTR))
            ThrowIfFailed(SafeArrayCopy(value.parray, &plain.parray));
        // Takes ownership before anything else can fail; the variant merely points to the same
        // array.
        copy.array.reset(plain.parray);
    } else if (value.vt != VT_BYREF && value.vt != VT_I8 && value.vt != VT_UI8) {
        throw ComError{E_FAIL};
    }
    *copy.value.Put() = plain;
    return copy;
}

// The result is a shallow view: strings and arrays in it still belong to the map, so callers must
// not clear it or keep it past a replacement. A missing number gives VT_EMPTY.
VARIANT IDataChangeCommandImpl::Param(unsigned long number) const
{
    const auto found = parameters_.find(number);
    if (found == parameters_.end()) return {};
    return static_cast<const VARIANT&>(found->second.value);
}

} // namespace mivra
