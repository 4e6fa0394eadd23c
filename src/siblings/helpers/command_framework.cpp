#include "siblings/helpers/command_framework.h"

#include <algorithm>

namespace mivra {
namespace {

/// Every mouse move of a drag is a command, so an unbounded history would grow for as long as a document is open.
constexpr size_t kHistoryLimit = 1000;

} // namespace

STDMETHODIMP CCommandTransmitter::Transmit(IDataChangeCommand* command)
{
    return Boundary([&] {
        if (!command) return E_POINTER;
        HRESULT result = S_OK;
        // A copy, because a command may end in the removal of a receiver.
        for (const auto& receiver : std::vector(receivers_))
            if (const HRESULT answer = receiver->Receive(command); FAILED(answer)) result = answer;
        return result;
    });
}

STDMETHODIMP CCommandTransmitter::AddReceiver(IDataChangeCommandReceiver* receiver)
{
    return Boundary([&] {
        if (!receiver) return E_POINTER;
        if (std::ranges::any_of(receivers_, [&](const auto& known) { return known.Get() == receiver; })) return S_FALSE;
        receivers_.push_back(receiver);
        return S_OK;
    });
}

STDMETHODIMP CCommandTransmitter::RemoveReceiver(IDataChangeCommandReceiver* receiver)
{
    return std::erase_if(receivers_, [&](const auto& known) { return known.Get() == receiver; }) ? S_OK : S_FALSE;
}

STDMETHODIMP CUndoableReceiver::Receive(IDataChangeCommand* command)
{
    return Boundary([&] {
        if (!command) return E_POINTER;
        const auto self = KeepAlive();
        ThrowIfFailed(Run(*command, &IDataChangeCommand::Execute));

        BOOL endsHistory = FALSE;
        command->get_UndoKiller(&endsHistory);
        undone_.clear();
        if (endsHistory) {
            done_.clear();
        } else {
            if (done_.size() == kHistoryLimit) done_.pop_front();
            done_.push_back(command);
        }
        return S_OK;
    });
}

STDMETHODIMP CUndoableReceiver::put_CommandContextVendor(ICommandContextVendor* vendor)
{
    vendor_ = vendor;
    return S_OK;
}

HRESULT CUndoableReceiver::Run(IDataChangeCommand& command, Operation operation)
{
    ComPtr<ICommandContext> context;
    if (vendor_) vendor_->CreateContext(context.Put());
    if (!context) return (command.*operation)(nullptr);

    // A command is undone on the sheet and in the view that it left behind.
    if (operation == &IDataChangeCommand::Undo) command.RestoreViewState(context);
    const HRESULT result = (command.*operation)(context);
    if (operation == &IDataChangeCommand::Execute) command.CaptureViewState(context);
    context->Complete();
    return result;
}

HRESULT CUndoableReceiver::Step(Commands& from, Operation operation, Commands& to)
{
    return Boundary([&] {
        if (from.empty()) return S_FALSE;
        const auto self = KeepAlive();
        // The history is settled before the command runs, since running it may bring new commands.
        const auto command = to.emplace_back(from.back());
        from.pop_back();
        return Run(*command, operation);
    });
}

} // namespace mivra
