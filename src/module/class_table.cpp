#include "framework/com_server.h"

#include "module/component_registrar.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

using enum Registration;

// clang-format off
const ClassEntry kClasses[] = {
    {CLSID_CVnPageViewerState, L"MivraViewer.VnPageViewerState", L"CVnPageViewerState Object", CreateObject<CVnPageViewerState>},
    {CLSID_CCompReg, L"CCompReg.CCompReg", L"CCompReg Object", CreateObject<CCompReg>, kMainThreadObject},
};
// clang-format on

} // namespace

std::span<const ClassEntry> ClassTable()
{
    return kClasses;
}

} // namespace mivra
