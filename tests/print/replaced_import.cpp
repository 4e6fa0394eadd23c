#include "tests/print/replaced_import.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace mivra {

void** ReplacedImport::FindSlot(const wchar_t* module, const char* function)
{
    BYTE* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(module));
    if (!base) throw std::logic_error("The module is not loaded.");
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library) {
        auto* slot = reinterpret_cast<void**>(base + library->FirstThunk);
        for (auto* name = reinterpret_cast<ULONG_PTR*>(base + library->OriginalFirstThunk); *name; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(*name)) continue;
            if (!std::strcmp(reinterpret_cast<char*>(base + *name + offsetof(IMAGE_IMPORT_BY_NAME, Name)), function))
                return slot;
        }
    }
    throw std::logic_error(std::string("The module does not import ") + function);
}

void* ReplacedImport::Exchange(void* function)
{
    DWORD protection = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    void* const previous = std::exchange(*slot_, function);
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    return previous;
}

} // namespace mivra
