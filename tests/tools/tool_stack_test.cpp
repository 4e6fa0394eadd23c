/*
 * Checks the order in which ToolStack calls its tools, the lookup of tools by name, and the tool
 * that a newly opened document starts with. Recording tools append each call to one shared string,
 * so a single comparison covers the order across several tools as well as their lifetimes.
 */
#include "framework/text.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"
#include "tools/tool.h"
#include "tools/tool_registry.h"
#include "tools/tool_stack.h"

namespace mivra {
namespace {

class RecordingTool : public Tool {
public:
    RecordingTool(char name, std::string& calls) : Tool(CLSID_NULL), name_(name), calls_(calls) {}
    // Shows in the log when the last reference to the tool is given up.
    ~RecordingTool() override { Record("gone"); }

    STDMETHODIMP OnEnter() override { return Record("enter"); }
    STDMETHODIMP OnExit() override { return Record("exit"); }
    STDMETHODIMP Activate() override { return Record("on"); }
    STDMETHODIMP Deactivate() override { return Record("off"); }

private:
    HCURSOR CurrentCursor() const override { return nullptr; }
    HRESULT Record(const std::string& call)
    {
        // The brackets make a string of the dot first; name_ + '.' alone would add two characters
        // as integers.
        calls_ += name_ + ('.' + call) + ' ';
        return S_OK;
    }

    char name_;
    std::string& calls_;
};

TEST(ToolStack, OnlyTheTopToolIsActiveAndReplaceSwapsTheTopAlone)
{
    std::string calls;
    {
        ToolStack stack;
        // On an empty stack this does nothing and leaves no entry in the log.
        stack.Pop();
        stack.Replace(Make<RecordingTool>('a', calls));
        stack.Push(Make<RecordingTool>('b', calls));
        stack.Pop();
        EXPECT_EQ(calls, "a.enter a.on a.off b.enter b.on b.off b.exit b.gone a.on ");

        stack.Push(Make<RecordingTool>('c', calls));
        calls.clear();
        // Works as a pop followed by a push, so the tool beneath is switched on and off again in
        // between: "a.on a.off" stands between "c.gone" and "d.enter".
        stack.Replace(Make<RecordingTool>('d', calls));
    }
    // Compared after the stack is destroyed, which takes the tools off from the top down.
    EXPECT_EQ(calls, "c.off c.exit c.gone a.on a.off d.enter d.on d.off d.exit d.gone a.on a.off a.exit a.gone ");
}

TEST(ToolRegistry, FindsAToolByItsNameAsNamesAreCompared)
{
    ToolRegistry registry;
    registry.RegisterTools();
    // Case counts, so "pantool" finds nothing, but the soft hyphen U+00AD is ignored. An unknown
    // or empty name gives an empty string.
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"PanTool", kPanToolProgId},
        {L"SelectTool", kSelectToolProgId},
        {L"pantool", L""},
        {L"Pan\u00ADTool", kPanToolProgId},
        {L"", L""},
    };
    for (const auto& [name, progId] : cases) EXPECT_EQ(registry.FindProgID(name), progId) << Narrow(name, CP_UTF8);
}

TEST(ToolStack, EveryDocumentChoosesThePanToolAndTheFirstSheetSaysSoOnceMore)
{
    RecordingHost host;
    // Both documents open in the same control: the first one brings two reports, the second only
    // one.
    for (const size_t reports : {2u, 1u}) {
        host.ClearEvents();
        ASSERT_TRUE(host.Open(kThreeSheets));
        PumpMessages();
        EXPECT_EQ(host.Count("OnUpdateUiItem COMMAND 3 PAN"), reports);
    }
}

} // namespace
} // namespace mivra
