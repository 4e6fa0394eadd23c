#include "siblings/renderer/mivra_renderer.h"
#include "tests/print/replaced_import.h"
#include "tests/support/recording_host.h"

namespace mivra {
namespace {

template <class Function = void()>
Function* ViewerExport(const std::string& member)
{
    Function* const function = FindExport<Function>(GetModuleHandleW(kViewerModule), member.c_str());
    if (!function) throw std::logic_error("Not exported: " + member);
    return function;
}

TEST(PrintCanvas, TheViewerExportsItsInlineMembers)
{
    const RecordingHost host({.activate = false});
    const std::string member = "_ZN5mivra16MivraPrintCanvas", constMember = "_ZNK5mivra16MivraPrintCanvas";
    for (const char* name :
         {"9SetOffsetEii", "10InvalidateEb", "6UpdateEv", "13EnqueueUpdateEv", "13GetFontEngineEv", "C1ERKS0_"})
        ViewerExport(member + name);
    for (const char* name : {"13GetCanvasTypeEv", "8GetWidthEv", "9GetHeightEv", "11GetRendererEv"})
        ViewerExport(constMember + name);
    ViewerExport("_ZTVN5mivra16MivraPrintCanvasE");

    using Canvas = MivraPrintCanvas;
    MivraScene scene;
    Canvas original, copy;
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    ViewerExport<void __thiscall(Canvas*, HDC)>(member + "5SetDCEP5HDC__")(&original, dc.get());
    ViewerExport<void __thiscall(Canvas*, MivraScene*)>(member + "8SetSceneEPNS_10MivraSceneE")(&original, &scene);
    original.SetSize(30, 20);
    ASSERT_EQ(original.Initialize(), S_OK);

    ViewerExport<Canvas* __thiscall(Canvas*, const Canvas*)>(member + "aSERKS0_")(&copy, &original);
    EXPECT_EQ(copy.GetRenderer(), original.GetRenderer());
    EXPECT_EQ(copy.Print({0, 0}, {1, 1}, true, false, kWholePictureEdges), S_OK);
    // The scene knows of the copy, so that neither is left with a dangling pointer.
    scene.SetNullCanvas();
    EXPECT_EQ(copy.GetScene(), nullptr);
}

} // namespace
} // namespace mivra
