#pragma once

#include "framework/com_ptr.h"
#include "framework/handles.h"
#include "idl/shell.h"
#include "ui/command_state.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mivra {

struct CommandEntry {
    static constexpr long kNoBitmap = -1;

    long commandId = 0;
    long bitmapId = 0;
    HMODULE resourceInstance = nullptr;
    /// Toggled when not 0.
    long state = 0;
    bool shown = false;
    bool enabled = false;
    /// Only ever given by a host.
    UniqueBitmap bitmap = {};
    std::vector<ComPtr<IVnMivraViewerCommandHandler>> handlers = {};
};

/// The commands of one control. Records are shared so that the objects which scripts keep can tell when one is gone.
class CommandTable {
public:
    using Entries = std::map<std::wstring, std::shared_ptr<CommandEntry>, std::less<>>;

    /// In the ordinal order of their names.
    const Entries& All() const { return entries_; }

    /// Null for a name without a row.
    std::shared_ptr<CommandEntry> Find(std::wstring_view name) const;

    /// Whether any command ever had this id.
    bool KnowsId(long commandId) const { return names_.contains(commandId); }
    /// The command that WM_COMMAND with this id runs; null when it has been removed or now has another id.
    std::shared_ptr<CommandEntry> FindById(long commandId) const;

    /// Replaces the row of that name. An id belongs to the first name that it was added under.
    void Add(std::wstring_view name, CommandEntry entry);
    void Remove(std::wstring_view name);

private:
    Entries entries_;
    std::map<long, std::wstring> names_;
};

} // namespace mivra
