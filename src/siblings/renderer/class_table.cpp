/*
 * Lists the COM class that the module can create, with its creation function, and passes on a
 * replacement resource module.
 */
#include "framework/com_server.h"
#include "siblings/renderer/view_canvas.h"

namespace mivra {

std::span<const ClassEntry> ClassTable()
{
    // Static, because the returned span points into it.
    static const ClassEntry classes[] = {
        {CLSID_ViewCanvas, L"MivraRenderer.ViewCanvas", L"ViewCanvas Object", CreateObject<CViewCanvas>},
    };
    return classes;
}

void MivraRendererModule::SetLocalizedResourceHandle(HMODULE module)
{
    ExchangeResourceInstance(module);
}

} // namespace mivra
