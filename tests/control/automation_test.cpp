#include "framework/text.h"
#include "tests/control/declared_members.h"
#include "tests/control/plan_fixture.h"

#include <cstdio>

namespace mivra {
namespace {

using AutomationTest = PlanTest;

Variant ByReference(VARTYPE type, void* target)
{
    Variant reference;
    reference.vt = VT_BYREF | type;
    reference.byref = target;
    return reference;
}

ComPtr<IVnPageViewer> ProxyOf(const RecordingHost& host)
{
    ComPtr<IDispatch> proxy;
    host->get_Viewer(proxy.Put());
    return proxy.As<IVnPageViewer>();
}

constexpr size_t kDispatchSlots = 7;
using SlotList = std::map<size_t, DISPID>;

// GCC keeps a virtual member as its offset in the function table plus 1.
template <class Member>
size_t SlotOf(Member member)
{
    size_t offset = 0;
    memcpy(&offset, &member, sizeof offset);
    return offset / sizeof(void*);
}

ComPtr<ITypeInfo> ImplementedType(ITypeInfo& info, UINT index)
{
    HREFTYPE reference = 0;
    ComPtr<ITypeInfo> type;
    ThrowIfFailed(info.GetRefTypeOfImplType(index, &reference));
    ThrowIfFailed(info.GetRefTypeInfo(reference, type.Put()));
    return type;
}

// The member that the object's type information puts in each slot after those of IDispatch.
SlotList DescribedSlots(IDispatch& object)
{
    constexpr UINT kInterfaceHalf = ~0u;
    SlotList slots;
    ComPtr<ITypeInfo> info;
    ThrowIfFailed(object.GetTypeInfo(0, 0, info.Put()));
    for (;;) {
        TYPEATTR* borrowed = nullptr;
        ThrowIfFailed(info->GetTypeAttr(&borrowed));
        const TYPEATTR type = *borrowed;
        info->ReleaseTypeAttr(borrowed);
        if (type.guid == IID_IDispatch) return slots;
        for (WORD index = 0; type.typekind == TKIND_INTERFACE && index < type.cFuncs; ++index) {
            FUNCDESC* function = nullptr;
            ThrowIfFailed(info->GetFuncDesc(index, &function));
            EXPECT_TRUE(slots.emplace(function->oVft / sizeof(void*), function->memid).second) << function->memid;
            info->ReleaseFuncDesc(function);
        }
        info = ImplementedType(*info, type.typekind == TKIND_INTERFACE ? 0 : kInterfaceHalf);
    }
}

TEST_F(AutomationTest, MembersAroundTheSharedSlotAreReachedByNumber)
{
    for (const DISPID id : {0x57C, 0x8FD}) EXPECT_EQ(CallMethod(host.Viewer(), id, {L"PING", id, L"x"}), S_OK);
    EXPECT_EQ(CallMethod(host.Viewer(), 0x8FE, {L"PING", 1, L"shown", 0}), S_OK);
    EXPECT_EQ(Settled({"* PING"}),
              (EventLog{"OnUpdateUiItem PING 1404 x", "OnUpdateUiItem PING 2301 x", "OnShowUiItem PING 1 shown"}));

    EXPECT_EQ(CallMethod(host.Viewer(), 0x835, {L"PAN", false}), S_OK);
    Variant enabled;
    EXPECT_EQ(CallMethod(host.Viewer(), 0x89C, {L"PAN"}, &enabled), S_OK);
    EXPECT_EQ(IntegerOf(enabled), 0);
    EXPECT_EQ(CallMethod(host.Viewer(), 0x901, {true}), E_FAIL) << "there is no group to fire";
}

// Every member that an interface declares itself, as "DISPID kind name".
Members DeclaredMembers(ITypeLib& library, REFIID iid)
{
    ComPtr<ITypeInfo> info;
    ThrowIfFailed(library.GetTypeInfoOfGuid(iid, info.Put()));
    HREFTYPE reference = 0;
    if (SUCCEEDED(info->GetRefTypeOfImplType(~0u, &reference))) {
        ComPtr<ITypeInfo> functions;
        ThrowIfFailed(info->GetRefTypeInfo(reference, functions.Put()));
        info = functions;
    }
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(info->GetTypeAttr(&attributes));
    const WORD count = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);

    Members members;
    for (WORD index = 0; index < count; ++index) {
        FUNCDESC* function = nullptr;
        ThrowIfFailed(info->GetFuncDesc(index, &function));
        const FUNCDESC member = *function;
        info->ReleaseFuncDesc(function);
        Bstr name;
        ThrowIfFailed(info->GetDocumentation(member.memid, name.Put(), nullptr, nullptr, nullptr));
        const char* kind = member.invkind == INVOKE_PROPERTYGET   ? "get"
                           : member.invkind == INVOKE_PROPERTYPUT ? "put"
                                                                  : "call";
        char number[16];
        snprintf(number, sizeof number, member.memid < 0 ? "%ld" : "0x%lX", static_cast<long>(member.memid));
        members.push_back(std::string(number) + ' ' + kind + ' ' + Narrow(name.View(), CP_UTF8));
    }
    return members;
}

TEST(AutomationTypeLibrary, DeclaresEveryMemberWithItsNumberInOrder)
{
    constexpr GUID kLibrary = {0x95633C07, 0x3C7B, 0x4F83, {0x9F, 0xC7, 0x9B, 0xFE, 0x25, 0xF9, 0xCD, 0x4E}};
    ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadRegTypeLib(kLibrary, 1, 0, 0, library.Put()), S_OK);
    const struct {
        const IID& iid;
        const Members& members;
    } kInterfaces[] = {
        {IID_IVnViewer, kViewerMembers},
        {IID_IVnPageViewer2, kPageViewer2Members},
        {IID_IVnMivraViewer, kMivraViewerMembers},
        {IID_IVnMivraViewer2, kMivraViewer2Members},
        {IID_IVnStreamLength, kStreamLengthMembers},
        {IID_IVnPageViewer, kPageViewerMembers},
    };
    for (const auto& [iid, members] : kInterfaces) EXPECT_EQ(DeclaredMembers(*library, iid), members);

    RecordingHost host({.activate = false});
    ComPtr<ITypeInfo> described;
    ASSERT_EQ(host->GetTypeInfo(0, 0, described.Put()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(described->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, IID_IVnMivraViewer2);
    described->ReleaseTypeAttr(attributes);
}

// Callers that were compiled against the type library use its offsets, and ours use the compiler's: the second
// number of _CndUpdateUiItem has a slot of its own in the library alone.
TEST_F(AutomationTest, TheTypeLibraryCountsOneSlotMoreFromTheSharedOne)
{
    const SlotList control = DescribedSlots(*host.Viewer());
    const SlotList proxy = DescribedSlots(*ProxyOf(host));
    const auto idAt = [](const SlotList& slots, auto member) { return slots.at(SlotOf(member)); };

    EXPECT_EQ(idAt(control, &IVnViewer::get_BackColor), DISPID_BACKCOLOR);
    EXPECT_EQ(idAt(control, &IVnViewer::ReservedMethod20), 0x1B8);
    EXPECT_EQ(idAt(control, &IVnPageViewer2::_CndUpdateUiItem), 0x57C);
    EXPECT_EQ(idAt(control, &IVnPageViewer2::get__MarkupStatusHighlightVisible), 0x587);
    EXPECT_EQ(idAt(control, &IVnMivraViewer::_SetupMenu), 0x8FC);
    EXPECT_EQ(idAt(control, &IVnMivraViewer::_CndShowUiItem), 0x8FD);
    EXPECT_EQ(control.at(SlotOf(&IVnMivraViewer::_CndShowUiItem) + 1), 0x8FE);
    EXPECT_EQ(control.at(SlotOf(&IVnMivraViewer2::_DisableToolSwitchingBetweenDocuments) + 1), 0x908);
    EXPECT_EQ(control.size(), SlotOf(&IVnMivraViewer2::_DisableToolSwitchingBetweenDocuments) + 2 - kDispatchSlots);

    EXPECT_EQ(idAt(proxy, &IVnPageViewer::TransformPointC), 0x72);
    EXPECT_EQ(idAt(proxy, &IVnPageViewer::_SaveHistory), 0x139);
    EXPECT_EQ(proxy.size(), SlotOf(&IVnPageViewer::_SaveHistory) + 1 - kDispatchSlots);
}

TEST_F(AutomationTest, RestrictedMembersRunThroughInvoke)
{
    EXPECT_EQ(PutProperty(host.Viewer(), L"_FileName", L"renamed.zpx"), S_OK);
    EXPECT_EQ(host.Services().Count("_FileName renamed.zpx"), 1u);

    EXPECT_EQ(CallMethod(host.Viewer(), L"put__MarkupStatusHighlightVisible", {false}), S_OK);
    Variant visible;
    EXPECT_EQ(CallMethod(host.Viewer(), L"get__MarkupStatusHighlightVisible", {}, &visible), S_OK);
    EXPECT_EQ(visible.vt, VT_BOOL);
    EXPECT_EQ(visible.boolVal, VARIANT_FALSE);
    EXPECT_EQ(CallMethod(host.Viewer(), 0x586), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(CallMethod(host.Viewer(), 0x586, {L"perhaps"}), DISP_E_TYPEMISMATCH);
}

TEST_F(AutomationTest, InvokeRefusesWhatItCannotPassSafely)
{
    EXPECT_EQ(CallMethod(host.Viewer(), L"Print", {1, 0, 0, 9, 9, 4096, true}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(CallMethod(host.Viewer(), L"_UIMapCommands", {1, L"x", 1, true}), E_NOTIMPL);
    EXPECT_EQ(CallMethod(host.Viewer(), L"ReservedMethod20"), E_NOTIMPL);

    const ComPtr<IDispatch> targets[] = {host.Viewer(), ProxyOf(host)};
    for (const auto& target : targets) {
        double source[] = {20, 280}, result[3]{};
        Variant single = 1.0;
        const Variant from = ByReference(VT_R8, source), to = ByReference(VT_R8, result);
        EXPECT_EQ(CallMethod(target, L"TransformPointC", {3, 1.0, 0, to}), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(CallMethod(target, L"TransformPointC", {3, from, 0, ByReference(VT_VARIANT, &single)}),
                  DISP_E_TYPEMISMATCH);
        EXPECT_EQ(CallMethod(target, L"TransformPointC", {3, from, 0, to}), S_OK);
        EXPECT_NEAR(result[0], 2, 1e-9);
        EXPECT_NEAR(result[1], 2, 1e-9);
    }
}

// A crash inside a member fails the test by itself.
TEST(AutomationSafety, EveryMemberBearsMeaninglessArgumentsInEveryState)
{
    enum class State { kInactive, kEmpty, kLoaded, kClosed };
    for (const State state : {State::kInactive, State::kEmpty, State::kLoaded, State::kClosed}) {
        RecordingHost host({.activate = state != State::kInactive, .frameHandler = true});
        host.Veto("OnUnloadItem");
        const ComPtr<IDispatch> viewer = host.Viewer();
        if (state >= State::kLoaded) {
            host.ClearHooks();
            ASSERT_TRUE(host.Open(kPlan));
            host.Veto("OnUnloadItem");
        }
        if (state == State::kClosed) host.Close();

        ComPtr<ITypeInfo> info;
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(viewer->GetTypeInfo(0, 0, info.Put()), S_OK);
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        const WORD count = attributes->cFuncs;
        info->ReleaseTypeAttr(attributes);
        ASSERT_GT(count, 200);

        for (WORD index = 7; index < count; ++index) {
            FUNCDESC* function = nullptr;
            ASSERT_EQ(info->GetFuncDesc(index, &function), S_OK);
            const FUNCDESC member = *function;
            info->ReleaseFuncDesc(function);
            Bstr name;
            info->GetDocumentation(member.memid, name.Put(), nullptr, nullptr, nullptr);
            // These wait for a sheet or a person, or take away the state that the others are tried in.
            const std::wstring_view text = name.View();
            if (text == L"WaitForPageLoaded" || text == L"ShowPrintDialog" || text == L"SimplePrint" ||
                text == L"_StateManager")
                continue;

            SCOPED_TRACE(name.Text());
            for (const Variant& value :
                 {Variant(), Variant(-1), Variant(static_cast<IDispatch*>(nullptr)), Variant(HandledFlag::Create())}) {
                std::vector<Variant> arguments(member.cParams, value);
                DISPID put = DISPID_PROPERTYPUT;
                DISPPARAMS call{arguments.data(), &put, UINT(member.cParams), member.invkind == INVOKE_PROPERTYPUT};
                EXCEPINFO exception{};
                viewer->Invoke(member.memid, IID_NULL, 0, member.invkind, &call, Variant().Put(), &exception, nullptr);
            }
        }
        PumpMessages();
    }
}

TEST_F(AutomationTest, TheProxyNarrowsIncrementsAndForwardsTheRest)
{
    const auto proxy = ProxyOf(host);
    unsigned short increment = 0;
    EXPECT_EQ(proxy->put_PanIncrement(65535), S_OK);
    EXPECT_EQ(proxy->get_PanIncrement(&increment), S_OK);
    EXPECT_EQ(increment, 65535);
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_PanIncrement), -1);

    EXPECT_EQ(PutProperty(proxy, 0xCF, L"other"), S_OK);
    EXPECT_EQ(host.PageName(), L"other");
    EXPECT_EQ(GetText(proxy, &IVnPageViewer::get__SourcePath), GetText(host.Viewer(), &IVnViewer::get_SourcePath));
    EXPECT_EQ(proxy->Print(), E_NOTIMPL);
}

TEST_F(AutomationTest, AProxyWithoutItsControlFails)
{
    const ComPtr<IVnPageViewer> proxies[] = {ProxyOf(host), CreateInstance<IVnPageViewer>(CLSID_CMivraViewerProxy)};
    host.Close();
    for (const auto& proxy : proxies) {
        unsigned short increment = 0;
        EXPECT_EQ(proxy->get_ZoomIncrement(&increment), E_FAIL);
        EXPECT_EQ(CallMethod(proxy, L"ExecuteCommand", {L"PAN"}), E_FAIL);
    }
}

} // namespace
} // namespace mivra
