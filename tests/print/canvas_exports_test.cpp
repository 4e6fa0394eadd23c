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

    EXPECT_EQ(original.GetRendition(), scene.GetRendition());

    ViewerExport<Canvas* __thiscall(Canvas*, const Canvas*)>(member + "aSERKS0_")(&copy, &original);
    EXPECT_EQ(copy.GetRenderer(), original.GetRenderer());
    EXPECT_EQ(copy.Print({0, 0}, {1, 1}, true, false, kWholePictureEdges), S_OK);
    // The scene knows of the copy, so that neither is left with a dangling pointer.
    scene.SetNullCanvas();
    EXPECT_EQ(copy.GetScene(), nullptr);
}

// The slots of the virtual table after its complete and its deleting destructor, in the order that a program built
// against the renderer's header expects.
enum Slot : size_t {
    kSetSize,
    kGetWidth,
    kGetHeight,
    kGetRenderer,
    kGetFontEngine,
    kRealize,
    kKill,
    kInvalidateRect,
    kInvalidate,
    kInvalidateLayer,
    kIsValid,
    kValidate,
    kUpdate,
    kEnqueueUpdate,
    kSetScene,
    kGetScene,
    kSetRendition,
    kGetRendition,
    kOnBeginPageLoad,
    kOnEndPageLoad,
    kDetectPalettized,
    kCreateZpxImageHandler,
};

template <class Function>
Function* At(void* const* table, Slot slot)
{
    return reinterpret_cast<Function*>(table[slot]);
}

TEST(PrintCanvas, TheVirtualTableHasItsSlotsInTheirOrder)
{
    const RecordingHost host({.activate = false});
    const std::string member = "_ZN5mivra16MivraPrintCanvas", constMember = "_ZNK5mivra16MivraPrintCanvas";
    // Offset to the top and type come first.
    void* const* const table = ViewerExport<void*>("_ZTVN5mivra16MivraPrintCanvasE") + 4;
    const std::pair<Slot, std::string> exported[] = {
        {kGetWidth, constMember + "8GetWidthEv"},        {kGetHeight, constMember + "9GetHeightEv"},
        {kGetRenderer, constMember + "11GetRendererEv"}, {kGetFontEngine, member + "13GetFontEngineEv"},
        {kInvalidate, member + "10InvalidateEb"},        {kUpdate, member + "6UpdateEv"},
        {kEnqueueUpdate, member + "13EnqueueUpdateEv"},  {kSetScene, member + "8SetSceneEPNS_10MivraSceneE"},
    };
    for (const auto& [slot, name] : exported)
        EXPECT_EQ(table[slot], reinterpret_cast<void*>(ViewerExport(name))) << name;

    // The slots between them answer as their members do.
    using Canvas = MivraPrintCanvas;
    MivraScene scene;
    Canvas canvas;
    At<void __thiscall(Canvas*, MivraScene*)>(table, kSetScene)(&canvas, &scene);
    EXPECT_EQ(At<MivraScene* __thiscall(const Canvas*)>(table, kGetScene)(&canvas), &scene);
    EXPECT_EQ(At<GV_Rendition __thiscall(const Canvas*)>(table, kGetRendition)(&canvas), scene.GetRendition());
    At<void __thiscall(Canvas*, GV_Rendition)>(table, kSetRendition)(&canvas, nullptr);
    EXPECT_EQ(canvas.GetRendition(), nullptr);
    EXPECT_TRUE(At<bool __thiscall(const Canvas*)>(table, kIsValid)(&canvas));
    EXPECT_FALSE(At<bool __thiscall(const Canvas*)>(table, kDetectPalettized)(&canvas));
    EXPECT_EQ(At<IUnknown* __thiscall(Canvas*)>(table, kCreateZpxImageHandler)(&canvas), nullptr);
    At<void __thiscall(Canvas*, int, int)>(table, kSetSize)(&canvas, 30, 20);
    EXPECT_EQ(canvas.GetWidth(), 30);
    EXPECT_EQ(At<HRESULT __thiscall(Canvas*)>(table, kRealize)(&canvas), S_OK);
    EXPECT_NE(canvas.GetRenderer(), nullptr);
    At<void __thiscall(Canvas*)>(table, kKill)(&canvas);
    EXPECT_EQ(canvas.GetRenderer(), nullptr);
}

} // namespace
} // namespace mivra
