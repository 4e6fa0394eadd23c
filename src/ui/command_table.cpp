#include "ui/command_table.h"

namespace mivra {

std::shared_ptr<CommandEntry> CommandTable::Find(std::wstring_view name) const
{
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second;
}

std::shared_ptr<CommandEntry> CommandTable::FindById(long commandId) const
{
    const auto name = names_.find(commandId);
    const auto entry = name == names_.end() ? nullptr : Find(name->second);
    return entry && entry->commandId == commandId ? entry : nullptr;
}

void CommandTable::Add(std::wstring_view name, CommandEntry entry)
{
    names_.try_emplace(entry.commandId, name);
    // Releasing a host's handler may call back into the table, so the old record goes last.
    auto record = std::make_shared<CommandEntry>(std::move(entry));
    entries_[std::wstring(name)].swap(record);
}

void CommandTable::Remove(std::wstring_view name)
{
    // The extracted node outlives the change to the map, for the same reason.
    if (const auto found = entries_.find(name); found != entries_.end()) entries_.extract(found);
}

} // namespace mivra
