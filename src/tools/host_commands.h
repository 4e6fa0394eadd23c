#pragma once

#include "tools/view_command.h"

// Commands that the host carries out. They cannot be undone, and do nothing in a bare host.
namespace mivra {

/// Steps back or forward in the host's history of views.
class CViewHistoryCmd : public IDataChangeCommandImpl {
public:
    CViewHistoryCmd() : IDataChangeCommandImpl(CLSID_CViewHistoryCmd) {}

private:
    bool Run() override;
};

class CViewNewWindowCmd : public IDataChangeCommandImpl {
public:
    CViewNewWindowCmd() : IDataChangeCommandImpl(CLSID_CViewNewWindowCmd) {}

private:
    bool Run() override;
};

} // namespace mivra
