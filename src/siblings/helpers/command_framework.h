#pragma once

#include "framework/com_object.h"
#include "idl/helpers.h"

#include <deque>
#include <vector>

namespace mivra {

class CCommandTransmitter : public ComObject<IDataChangeCommandTransmitter> {
public:
    STDMETHODIMP Transmit(IDataChangeCommand* command) override;
    STDMETHODIMP AddReceiver(IDataChangeCommandReceiver* receiver) override;
    STDMETHODIMP RemoveReceiver(IDataChangeCommandReceiver* receiver) override;

private:
    std::vector<ComPtr<IDataChangeCommandReceiver>> receivers_;
};

class CUndoableReceiver : public ComObject<IDataChangeCommandReceiver, IUndoHistory> {
public:
    STDMETHODIMP Receive(IDataChangeCommand* command) override;
    STDMETHODIMP get_CanUndo(BOOL* canUndo) override { return Return(!done_.empty(), canUndo); }
    STDMETHODIMP get_CanRedo(BOOL* canRedo) override { return Return(!undone_.empty(), canRedo); }
    STDMETHODIMP put_CommandContextVendor(ICommandContextVendor* vendor) override;

    STDMETHODIMP Undo() override { return Step(done_, &IDataChangeCommand::Undo, undone_); }
    STDMETHODIMP Redo() override { return Step(undone_, &IDataChangeCommand::Redo, done_); }

private:
    using Commands = std::deque<ComPtr<IDataChangeCommand>>;
    using Operation = decltype(&IDataChangeCommand::Execute);

    HRESULT Run(IDataChangeCommand& command, Operation operation);
    HRESULT Step(Commands& from, Operation operation, Commands& to);

    Commands done_;
    Commands undone_;
    ComPtr<ICommandContextVendor> vendor_;
};

/// Does nothing, and cannot be undone: which is what empties a receiver's history.
class CResetCommand : public ComObject<IDataChangeCommand> {
public:
    STDMETHODIMP Execute(IUnknown*) override { return S_OK; }
    STDMETHODIMP Undo(IUnknown*) override { return E_FAIL; }
    STDMETHODIMP Redo(IUnknown*) override { return E_FAIL; }
    STDMETHODIMP CaptureViewState(IUnknown*) override { return S_FALSE; }
    STDMETHODIMP RestoreViewState(IUnknown*) override { return E_FAIL; }
    STDMETHODIMP get_Param(unsigned long, VARIANT*) override { return E_FAIL; }
    STDMETHODIMP put_Param(unsigned long, VARIANT*) override { return E_INVALIDARG; }
    STDMETHODIMP get_Chatter(BOOL* chatter) override { return Return(VARIANT_TRUE, chatter); }
    STDMETHODIMP get_UndoKiller(BOOL* undoKiller) override { return Return(VARIANT_TRUE, undoKiller); }
    STDMETHODIMP get_AffectedPages(VARIANT*) override { return S_OK; }
};

} // namespace mivra
