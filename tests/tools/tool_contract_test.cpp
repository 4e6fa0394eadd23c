/*
 * Creates each of the five tools by its registered name, hands it what the control would, and
 * compares its answers through ITool2 with tables of expected codes. ToolIndex ties the tables
 * together: a loop over it picks both the class to create and the column of answers to expect. The
 * tools made here are called directly and are not put on the control's tool stack, yet they work
 * on the fixture's real control and canvas. Init comes before the other calls on a tool, and
 * OnExit takes its canvas away again.
 */
#include "control/page_viewer.h"
#include "framework/text.h"
#include "resources/ids/commands.h"
#include "tests/tools/tool_fixture.h"
#include "tools/tool_stack.h"

#include <array>

namespace mivra {
namespace {

// The order is that of the rows in kToolClasses and of the columns in the tables below, so a tool
// that is added or moved here has to move in all of them. kToolCount stays last because its value,
// 5, is the number of tools.
enum ToolIndex { kPan, kZoom, kZoomRect, kIntelliZoom, kSelect, kToolCount };

// Both names must lead to the class whose identifier is in classId. That text is compared as a
// string, so it has to keep the braces and capitals that GuidText and GetClassIDString produce.
struct ToolClass {
    const wchar_t* progId;
    const wchar_t* independentProgId;
    const wchar_t* classId;
};

constexpr ToolClass kToolClasses[kToolCount] = {
    {L"MivraViewer.PanTool.1", L"MivraViewer.PanTool", L"{A83D0CE1-FF83-4F5F-BBC4-EDC7B7505C23}"},
    {L"MivraViewer.ZoomTool.1", L"MivraViewer.ZoomTool", L"{50A73755-3978-436F-8A6D-B5DC2C58877D}"},
    {L"MivraViewer.ZoomRectTool.1", L"MivraViewer.ZoomRectTool", L"{D9C5B7E5-D0C6-4C5A-B213-25C2342B4072}"},
    {L"MivraViewer.IntelliZoomTool.1", L"MivraViewer.IntelliZoomTool", L"{A852628F-3142-4206-97AD-C9C9D7741791}"},
    {L"MivraViewer.SelectTool.1", L"MivraViewer.SelectTool", L"{0DC5A71E-680E-4BEE-A6EB-930683838F5C}"},
};

using Answers = std::array<HRESULT, kToolCount>;

// Says that a tool has no use for an operation. It differs from S_FALSE, which a drag tool answers
// for a key that it looks at but does not act on.
constexpr HRESULT kNotMine = E_NOTIMPL;
// The entries are all written out because std::array fills those that are left out with 0, which
// is S_OK and would expect success from the last tools.
constexpr Answers kAllNotMine{kNotMine, kNotMine, kNotMine, kNotMine, kNotMine};
constexpr Answers kAllDone{S_OK, S_OK, S_OK, S_OK, S_OK};

/// Everything that the control hands a tool it creates; each may be left out.
struct InitArguments {
    HMODULE resources = nullptr;
    CVnPageViewer* control = nullptr;
    IDataChangeCommandTransmitter* transmitter = nullptr;
    IViewCanvas* canvas = nullptr;
};

class ToolContract : public ToolFixture {
protected:
    // InitArguments holds plain pointers and releases nothing, so the result is for use while
    // host_ and its control are alive.
    InitArguments Everything() const
    {
        Variant resources;
        host_->get__LocalizedResourceHandle(resources.Put());
        // The control is an object of the library, like the tools that use it.
        auto* control = static_cast<CVnPageViewer*>(host_.Viewer());
        return {static_cast<HMODULE>(PointerOf(resources)), control, control->Transmitter(), Canvas()};
    }

    // The result is empty when the class cannot be created. An ASSERT cannot stand in a function
    // that returns a value, so the failure is recorded here and the caller still gets the empty
    // pointer.
    static ComPtr<ITool2> Create(int tool)
    {
        auto created = CreateInstance<ITool2>(kToolClasses[tool].progId);
        EXPECT_TRUE(created) << Narrow(kToolClasses[tool].progId, CP_UTF8);
        return created;
    }

    // The transmitter travels as an interface, the other three as pointers inside variants. The
    // transient flag goes through unchanged, because one of the tests depends on which of its 32
    // bits are set.
    static HRESULT Init(ITool2& tool, const InitArguments& with, BOOL transient = 0)
    {
        return tool.Init(Variant::Pointer(with.resources), Variant::Pointer(with.control), with.transmitter, transient,
                         Variant::Pointer(with.canvas));
    }

    /// A BOOL answer as it was written, or a failure.
    template <class Query>
    static std::optional<BOOL> Read(ITool2& tool, Query query)
    {
        // Neither 0 nor -1, so a query that answers S_OK without writing anything comes back as 7
        // and fails the comparison.
        BOOL answer = 7;
        if ((tool.*query)(&answer) != S_OK) return std::nullopt;
        return answer;
    }

    /// An operation that answers E_FAIL for a tool that has no canvas.
    static HRESULT UseCanvas(ITool2& tool, int index, POINT at)
    {
        // Intelli-zoom does not take mouse moves and would answer E_NOTIMPL, so for that tool only
        // the wheel can show that the canvas is gone.
        return index == kIntelliZoom ? tool.OnMouseWheel(at.x, at.y, 120) : tool.OnMouseMove(at.x, at.y);
    }

    // Looks at the control's own stack rather than at a tool made by the test, which is how a test
    // sees that a command has really switched tools.
    std::wstring CurrentToolClass() const
    {
        Variant stack;
        host_->_GetToolStack(stack.Put());
        Bstr classId;
        static_cast<ToolStack*>(PointerOf(stack))->Current()->GetClassIDString(classId.Put());
        return classId.Text();
    }
};

TEST_F(ToolContract, EveryToolAnswersEveryOperationAsItsClassDoes)
{
    const POINT at = PixelOf(kEmptyPlace);
    ComPtr<IDispatch> hit;
    const HRESULT hitTest = host_->Select(at.x, at.y, hit.Put());
    Variant state(true), data(L"SHEET");
    unsigned long timer = 1;
    long timerData = 0;

    // The rows run from top to bottom on one and the same tool, so their order matters: OnEnter
    // comes first, each button goes down before it comes up, and OnExit is last because the canvas
    // is gone after it. The input rows follow Deactivate, so they show the answers of a tool that
    // was entered but is switched off. A column is picked by ToolIndex: for OnMinus, index 1 gives
    // S_OK, so only the zoom tool takes it.
    const struct {
        const char* operation;
        std::function<HRESULT(ITool2&)> call;
        Answers answers;
    } rows[] = {
        // pan, zoom, zoom rectangle, intelli-zoom, select
        {"OnEnter", [](ITool2& tool) { return tool.OnEnter(); }, kAllDone},
        {"Activate", [](ITool2& tool) { return tool.Activate(); }, kAllDone},
        {"OnDraw", [](ITool2& tool) { return tool.OnDraw(); }, {kNotMine, kNotMine, S_OK, kNotMine, kNotMine}},
        {"Deactivate", [](ITool2& tool) { return tool.Deactivate(); }, kAllDone},
        {"OnLeftButtonDown",
         [&](ITool2& tool) { return tool.OnLeftButtonDown(at.x, at.y); },
         {S_OK, S_OK, S_OK, kNotMine, S_OK}},
        {"OnLeftButtonUp",
         [&](ITool2& tool) { return tool.OnLeftButtonUp(at.x, at.y); },
         {S_OK, S_OK, S_OK, kNotMine, S_OK}},
        {"OnMiddleButtonDown",
         [&](ITool2& tool) { return tool.OnMiddleButtonDown(at.x, at.y); },
         {S_OK, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnMiddleButtonUp",
         [&](ITool2& tool) { return tool.OnMiddleButtonUp(at.x, at.y); },
         {S_OK, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnRightButtonDown",
         [&](ITool2& tool) { return tool.OnRightButtonDown(at.x, at.y); },
         {E_FAIL, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnRightButtonUp",
         [&](ITool2& tool) { return tool.OnRightButtonUp(at.x, at.y); },
         {E_FAIL, kNotMine, kNotMine, kNotMine, kNotMine}},
        // The select tool answers what the control's hit test answers.
        {"OnMouseMove",
         [&](ITool2& tool) { return tool.OnMouseMove(at.x, at.y); },
         {S_OK, S_OK, S_OK, kNotMine, hitTest}},
        // Even after it has zoomed.
        {"OnMouseWheel",
         [&](ITool2& tool) { return tool.OnMouseWheel(at.x, at.y, 120); },
         {kNotMine, kNotMine, kNotMine, E_FAIL, kNotMine}},
        {"OnUpArrow", [](ITool2& tool) { return tool.OnUpArrow(10); }, {S_OK, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnDownArrow",
         [](ITool2& tool) { return tool.OnDownArrow(10); },
         {S_OK, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnLeftArrow",
         [](ITool2& tool) { return tool.OnLeftArrow(10); },
         {S_OK, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnRightArrow",
         [](ITool2& tool) { return tool.OnRightArrow(10); },
         {S_OK, kNotMine, kNotMine, kNotMine, kNotMine}},
        {"OnPageUp", [](ITool2& tool) { return tool.OnPageUp(10); }, kAllNotMine},
        {"OnPageDown", [](ITool2& tool) { return tool.OnPageDown(10); }, kAllNotMine},
        {"OnMinus", [](ITool2& tool) { return tool.OnMinus(10); }, {kNotMine, S_OK, kNotMine, kNotMine, kNotMine}},
        {"OnPlus", [](ITool2& tool) { return tool.OnPlus(10); }, {kNotMine, S_OK, kNotMine, kNotMine, kNotMine}},
        {"OnTimer", [&](ITool2& tool) { return tool.OnTimer(&timer, &timerData); }, kAllNotMine},
        {"OnShowUiItem", [&](ITool2& tool) { return tool.OnShowUiItem(L"SHEET"_bstr, state, data, nullptr); },
         kAllNotMine},
        {"OnUpdateUiItem", [&](ITool2& tool) { return tool.OnUpdateUiItem(L"SHEET"_bstr, state, data); }, kAllNotMine},
        {"OnCommand", [](ITool2& tool) { return tool.OnCommand(WM_COMMAND, COMMAND_ID_PAN, 0, nullptr); }, kAllNotMine},
        // Only Escape means something to a drag tool.
        {"OnKeyDown",
         [](ITool2& tool) { return tool.OnKeyDown('A'); },
         {S_FALSE, S_FALSE, S_FALSE, kNotMine, kNotMine}},
        {"OnKeyUp", [](ITool2& tool) { return tool.OnKeyUp(VK_ESCAPE); }, kAllNotMine},
        {"OnLButtonDblClick", [&](ITool2& tool) { return tool.OnLButtonDblClick(at.x, at.y); }, kAllNotMine},
        {"OnSize", [](ITool2& tool) { return tool.OnSize(300, 200); }, kAllNotMine},
        {"Close", [](ITool2& tool) { return tool.Close(); }, kAllNotMine},
        {"OnExit", [](ITool2& tool) { return tool.OnExit(); }, kAllDone},
    };

    for (int index = 0; index < kToolCount; ++index) {
        const ToolClass& type = kToolClasses[index];
        SCOPED_TRACE(Narrow(type.progId, CP_UTF8));
        // Zeroed, so that after a failed lookup the comparisons below fail on a defined value.
        CLSID byName{}, byIndependentName{};
        EXPECT_EQ(CLSIDFromProgID(type.progId, &byName), S_OK);
        EXPECT_EQ(CLSIDFromProgID(type.independentProgId, &byIndependentName), S_OK);
        EXPECT_EQ(GuidText(byName), type.classId);
        EXPECT_EQ(GuidText(byIndependentName), type.classId);

        const ComPtr<ITool2> tool = Create(index);
        // Leaves the whole test, not just this turn of the loop, because the next line
        // dereferences the pointer.
        ASSERT_TRUE(tool);
        ASSERT_EQ(Init(*tool, Everything()), S_OK);
        for (const auto& row : rows) EXPECT_EQ(row.call(*tool), row.answers[index]) << row.operation;

        Variant cursor;
        EXPECT_EQ(tool->Cursor(cursor.Put()), S_OK);
        // The cursor handle comes back as a bare pointer, with no element type beside VT_BYREF.
        // Only that form is checked here, not which cursor it is.
        EXPECT_EQ(cursor.vt, VT_BYREF);
        int mode = 0;
        EXPECT_EQ(tool->GetInteractionMode(&mode), S_OK);
        EXPECT_EQ(mode, 1);
        Bstr classId;
        EXPECT_EQ(tool->GetClassIDString(classId.Put()), S_OK);
        EXPECT_EQ(classId.Text(), type.classId);
        // OnExit has taken the canvas away.
        EXPECT_EQ(UseCanvas(*tool, index, at), E_FAIL);
    }
}

TEST_F(ToolContract, OnlyADragHoldsTheInputAndOnlyPanAndIntelliZoomCanBeTransient)
{
    const POINT at = PixelOf(kEmptyPlace);
    // The select tool is false here although it answers S_OK to the left button: taking the click
    // does not make it hold the input.
    constexpr bool kDrags[kToolCount] = {true, true, true, false, false};
    constexpr bool kCanBeTransient[kToolCount] = {true, false, false, true, false};
    // Only the low 16 bits count, and only all of them set is true.
    const struct {
        // The low half is read like a VARIANT_BOOL, in which true is 0xFFFF. So 0x1FFFF counts as
        // true, while 0xFFFF0000 has a low half of 0 and counts as false.
        BOOL given;
        bool transient;
    } flags[] = {{-1, true},
                 {0xFFFF, true},
                 {0x1FFFF, true},
                 {0, false},
                 {1, false},
                 {0x7FFF, false},
                 {static_cast<BOOL>(0xFFFF0000), false}};

    for (int index = 0; index < kToolCount; ++index) {
        SCOPED_TRACE(Narrow(kToolClasses[index].progId, CP_UTF8));
        for (const auto& [given, transient] : flags) {
            // A new tool for each flag, so that no answer can be left over from an earlier Init.
            const ComPtr<ITool2> tool = Create(index);
            ASSERT_EQ(Init(*tool, Everything(), given), S_OK);
            // Written as all bits or none, so that a caller that reads the whole BOOL agrees.
            EXPECT_EQ(Read(*tool, &ITool2::IsTransient), transient && kCanBeTransient[index] ? -1 : 0) << given;
        }

        // The button is pressed after Init alone, without OnEnter or Activate. IsActive is read
        // before, during and after the press, so a tool that never lets go of the input fails too.
        const ComPtr<ITool2> tool = Create(index);
        ASSERT_EQ(Init(*tool, Everything()), S_OK);
        EXPECT_EQ(Read(*tool, &ITool2::IsActive), 0);
        tool->OnLeftButtonDown(at.x, at.y);
        EXPECT_EQ(Read(*tool, &ITool2::IsActive), kDrags[index] ? -1 : 0);
        tool->OnLeftButtonUp(at.x, at.y);
        EXPECT_EQ(Read(*tool, &ITool2::IsActive), 0);
        tool->OnExit();
    }
}

TEST_F(ToolContract, OnlyThePanToolRefusesWhatItCannotWorkWith)
{
    const POINT at = PixelOf(kEmptyPlace);
    const InitArguments everything = Everything();
    // Each copy lacks exactly one argument, so a refusal can be put down to that one.
    InitArguments noResources = everything, noControl = everything, noCanvas = everything;
    noResources.resources = nullptr;
    noControl.control = nullptr;
    noCanvas.canvas = nullptr;

    for (int index = 0; index < kToolCount; ++index) {
        SCOPED_TRACE(Narrow(kToolClasses[index].progId, CP_UTF8));
        const HRESULT refusal = index == kPan ? E_INVALIDARG : S_OK;
        // Passes -1 as the transient flag, so that the tools are offered everything but the one
        // argument.
        for (const InitArguments* lacking : {&noResources, &noControl}) {
            const ComPtr<ITool2> tool = Create(index);
            EXPECT_EQ(Init(*tool, *lacking, -1), refusal);
        }
        const ComPtr<ITool2> tool = Create(index);
        EXPECT_EQ(Init(*tool, noCanvas, -1), refusal);
        // Holds for all five: pan refused the Init, and the others accepted it but have nothing to
        // draw on.
        EXPECT_EQ(UseCanvas(*tool, index, at), E_FAIL);
        // A refused Init keeps nothing, the transient flag included.
        if (index == kPan) {
            // Pan can be transient and was given -1, so a 0 here shows that the flag was dropped
            // along with the rest.
            EXPECT_EQ(Read(*tool, &ITool2::IsTransient), 0);
        }
    }
}

TEST_F(ToolContract, EscapeChoosesTheSelectToolOnlyWhileSelectIsEnabled)
{
    // The second index is the state of the SELECT command. Drag tools answer S_FALSE when Escape
    // leads nowhere and S_OK when it switches tools; the other two do not take the key in either
    // state.
    constexpr HRESULT kEscape[kToolCount][2] = {
        // SELECT disabled, enabled
        {S_FALSE, S_OK}, {S_FALSE, S_OK}, {S_FALSE, S_OK}, {kNotMine, kNotMine}, {kNotMine, kNotMine},
    };
    const std::wstring pan = kToolClasses[kPan].classId, select = kToolClasses[kSelect].classId;
    ASSERT_EQ(CurrentToolClass(), pan);

    for (int index = 0; index < kToolCount; ++index) {
        SCOPED_TRACE(Narrow(kToolClasses[index].progId, CP_UTF8));
        const ComPtr<ITool2> tool = Create(index);
        ASSERT_EQ(Init(*tool, Everything()), S_OK);
        host_->EnableCommand(L"SELECT"_bstr, VARIANT_FALSE);
        EXPECT_EQ(tool->OnKeyDown(VK_ESCAPE), kEscape[index][0]);
        // Lets a switch that was posted rather than made at once arrive before the stack is looked
        // at. Without it, the check that pan is still there could pass too early.
        PumpMessages();
        EXPECT_EQ(CurrentToolClass(), pan);

        host_->EnableCommand(L"SELECT"_bstr, VARIANT_TRUE);
        EXPECT_EQ(tool->OnKeyDown(VK_ESCAPE), kEscape[index][1]);
        PumpMessages();
        EXPECT_EQ(CurrentToolClass(), kEscape[index][1] == S_OK ? select : pan);
        // Puts pan back on the stack, since the next turn expects to find it there while SELECT is
        // disabled.
        Command(L"PAN");
    }
}

} // namespace
} // namespace mivra
