#pragma once

#include "ui/command_table.h"

namespace mivra {

/// Adds the control's own commands: shown, not enabled and not toggled.
void AddBuiltInCommands(CommandTable& table);

/// Whether the record still names the picture that its built-in command came with.
bool HasBuiltInBitmap(std::wstring_view name, const CommandEntry& entry);

} // namespace mivra
