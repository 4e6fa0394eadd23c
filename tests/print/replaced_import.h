#pragma once

#include "framework/handles.h"

namespace mivra {

/// Until the scope ends, a module's calls of a system function reach `replacement`. Other modules are not affected, so
/// the replacement of one of the viewer's imports may call the real function.
class [[nodiscard]] ReplacedImport : Immovable {
public:
    /// A null module is the test program.
    template <class Function>
    ReplacedImport(const wchar_t* module, const char* function, Function* replacement)
        : slot_(FindSlot(module, function)), original_(Exchange(reinterpret_cast<void*>(replacement)))
    {
    }
    ~ReplacedImport() { Exchange(original_); }

private:
    static void** FindSlot(const wchar_t* module, const char* function);
    void* Exchange(void* function);

    void** slot_;
    void* original_;
};

inline constexpr wchar_t kViewerModule[] = L"MivraViewer.dll";

} // namespace mivra
