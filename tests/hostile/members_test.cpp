#include "framework/dispatch.h"
#include "framework/text.h"
#include "idl/helpers.h"
#include "idl/shell.h"
#include "tests/hostile/attendant.h"
#include "tests/hostile/script_world.h"
#include "tests/support/damage.h"
#include "tests/support/test_printer.h"

#include <cmath>
#include <set>

namespace mivra {
namespace {

// A script's own object: it has every member, and each answers the object itself or nothing.
class Stranger : public ComObject<PlainDispatch> {
public:
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* id) override { return Return(1, id); }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (id == DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
        return result ? ReturnVariant(static_cast<IDispatch*>(this), result) : S_OK;
    }
};

class BareObject : public ComObject<Chain<IPersist>> {
public:
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
};

Variant Typed(VARTYPE type, void* content = nullptr)
{
    Variant value;
    value.vt = type;
    value.byref = content;
    return value;
}

Variant ArrayOf(std::initializer_list<Variant> elements)
{
    Variant array = Typed(VT_ARRAY | VT_VARIANT, SafeArrayCreateVector(VT_VARIANT, 0, elements.size()));
    std::copy(elements.begin(), elements.end(), static_cast<Variant*>(array.parray->pvData));
    return array;
}

std::vector<Variant> OddValues()
{
    Variant missing = Typed(VT_ERROR);
    missing.scode = DISP_E_PARAMNOTFOUND;
    const auto stranger = Make<Stranger>().As<IDispatch>();
    // clang-format off
    return {
        Variant(), Typed(VT_NULL), missing, true,
        Typed(VT_DISPATCH), Typed(VT_UNKNOWN), Typed(VT_BSTR), Typed(VT_ARRAY | VT_VARIANT),
        stranger, Make<BareObject>().As<IUnknown>(), Variant::Pointer(LongToPtr(0x12340)),
        0, -1, 1, 0x12340, LONG_MAX, LONG_MIN, 0x1234'5678'9AB0, 1e308, -1e308, 1e-308, double{NAN}, double{INFINITY},
        L"", L"%s%n%", L"?page=&view=,,,&'", L"#,,", std::wstring_view(L"a\0\xD800", 3), std::wstring(70'000, L'9'),
        ArrayOf({}), ArrayOf({1, 2.5, 1e308}), ArrayOf({0, L"x", stranger, Variant()}),
    };
    // clang-format on
}

// What members take that name a command, a user interface item or a pane, beside the commands of the command map.
constexpr const wchar_t* kItemNames[] = {
    L"DOCUMENT",
    L"SHEET",
    L"SHEETS",
    L"PROGRESS",
    L"ERROR",
    L"WARNING",
    L"MISSINGFONTS",
    L"THUMBNAIL",
    L"LINKS",
    L"LAYERS",
    L"VIEWS",
    L"VIEW",
    L"THUMBNAILS",
    L"PROPERTIES",
    L"COMMAND",
    L"MRU",
    L"BOOKMARKS",
    L"SYSCOLORCHANGE",
    L"OBJECTNODES",
    L"OBJECTPROPERTIES",
    L"SHEETPROPERTIES",
    L"MARKUPS",
    L"SHOWBAND",
    L"OPENBAND",
    L"FOCUSBAND",
    L"MENUBAR",
    L"MARKUPPROPERTIES",
    L"UISTATEGROUP",
    L"NAVIGATION",
    L"SELECT",
};
constexpr const wchar_t* kItemStates[] = {L"RENAME", L"UPDATEORDER", L"DELETE", L"REBUILD", L"CHANGE_SELECTION"};

bool IsCollection(const std::wstring& name)
{
    return name.starts_with(L"IVnItemCollection");
}

class Members : public testing::TestWithParam<Stage> {
protected:
    // Each parameter in turn gets every odd value, while the others get what could be meant.
    void Abuse(const std::wstring& name, const DescribedMember& member)
    {
        // Wine hands a getter's surplus arguments to the object that it answers, even to a null one.
        if (member.kind != INVOKE_PROPERTYGET) Call(name, member, std::vector<Variant>(member.parameters.size() + 1));
        Call(name, member, {});
        for (size_t position = 0; position < member.parameters.size(); ++position) {
            const VARTYPE type = member.parameters[position] & VT_TYPEMASK;
            std::vector<Variant> values = odd_;
            if (type == VT_VARIANT || type == VT_DISPATCH || type == VT_UNKNOWN) AddObjects(values);
            // A live control loads or prints for each text or flag, so it gets the empty value and a sample of the
            // rest.
            if (GetParam() == Stage::kLive && (type == VT_BSTR || type == VT_BOOL)) {
                std::shuffle(values.begin() + 1, values.end(), random_);
                values.resize(std::min<size_t>(values.size(), VariantCount(5)));
            }
            for (const Variant& value : values) {
                std::vector<Variant> arguments = PlausibleArguments(member);
                arguments[position] = value;
                Call(name, member, arguments);
            }
        }
    }

    void Call(const std::wstring& name, const DescribedMember& member, std::vector<Variant> arguments)
    {
        const DescribedObject object = world_.All().at(name);
        // Tools and view commands are closed to scripts because they trust their pointers.
        if (!QueryInterfaceOrNull<IDispatch>(object.Object()))
            std::replace_if(arguments.begin(), arguments.end(), PointerOf, Variant());
        std::string step = Narrow(name + L"." + member.name, CP_UTF8);
        // A script passes its variables by reference, and the member may change them.
        std::vector<Variant> variables = arguments;
        for (size_t i = 0; i < arguments.size(); ++i) {
            step += " vt" + std::to_string(arguments[i].vt) + ":" + Narrow(Shown(arguments[i]), CP_UTF8);
            if (!(arguments[i].vt & VT_BYREF) && random_() % 4 == 0)
                arguments[i] = Typed(VT_BYREF | VT_VARIANT, &variables[i]);
        }
        SCOPED_TRACE(step);
        attendant_.Begin(step);

        // Without a sheet on its way this member waits, as it should, for the host to quit.
        const bool waits = member.name == L"WaitForPageLoaded";
        if (waits) PostQuitMessage(0);
        Variant result;
        object.Call(member, std::move(arguments), random_() % 4 ? &result : nullptr);
        if (waits) PumpMessages();
    }

    std::vector<DescribedMember> MembersOf(const std::wstring& name) const
    {
        std::vector<DescribedMember> members = world_.All().at(name).Members();
        std::erase_if(members, [](const DescribedMember& member) {
            // A late-bound call would clear the value, which stays the view command's. No script can reach one.
            if (member.name == L"Param") return member.kind == INVOKE_PROPERTYGET;
            // These take no arguments, and rewrite the registration that the rest of the test depends on.
            return member.name == L"RegisterAll" || member.name == L"UnregisterAll";
        });
        return members;
    }

    std::vector<Variant> PlausibleArguments(const DescribedMember& member)
    {
        std::vector<Variant> arguments;
        for (const VARTYPE type : member.parameters) arguments.push_back(Plausible(type));
        return arguments;
    }

    void AddObjects(std::vector<Variant>& values)
    {
        std::set<std::wstring> interfaces;
        for (const auto& [name, object] : world_.All())
            if (interfaces.insert(object.InterfaceName()).second) values.push_back(AsArgument(object));
    }

    template <class Values>
    const auto& AnyOf(const Values& values)
    {
        return *std::next(std::begin(values), random_() % std::size(values));
    }

    Attendant attendant_;
    TestPrinter printer_;
    ScriptWorld world_{GetParam()};
    const std::vector<Variant> odd_ = OddValues();
    std::mt19937 random_{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};

private:
    static Variant AsArgument(const DescribedObject& object)
    {
        const auto dispatch = QueryInterfaceOrNull<IDispatch>(object.Object());
        return dispatch ? Variant(dispatch) : Variant(object.Object());
    }

    static std::wstring Shown(const Variant& value)
    {
        if (const auto object = DescribedObject::Of(UnknownOf(value))) return object->InterfaceName();
        if (value.vt == VT_BSTR) return std::wstring(TextOf(value).substr(0, 30));
        return value.vt == VT_R8 ? FormatText(L"%g", value.dblVal) : std::to_wstring(value.lVal);
    }

    Variant Plausible(VARTYPE type)
    {
        switch (type) {
        case VT_BSTR: return AnyOf(kItemNames);
        case VT_DISPATCH:
        case VT_UNKNOWN: return AsArgument(AnyOf(world_.All()).second);
        case VT_BYREF | VT_R8: return Typed(type, point_);
        case VT_BYREF | VT_VARIANT: return ArrayOf({static_cast<int>(random_() % 4), 1, 2, 3});
        default: return static_cast<int>(random_() % 4);
        }
    }

    double point_[3]{};
};

TEST_P(Members, TakeNullsWrongTypesAndStrangers)
{
    std::vector<std::wstring> names;
    for (const auto& [name, object] : world_.All()) names.push_back(name);
    // Collections come last, because emptying them takes the other objects' sheet apart.
    std::stable_partition(names.begin(), names.end(), std::not_fn(IsCollection));
    for (const std::wstring& name : names) {
        for (const DescribedMember& member : MembersOf(name)) {
            SCOPED_TRACE(Narrow(name + L"." + member.name, CP_UTF8));
            Abuse(name, member);
            PumpMessages();
            if (member.name.starts_with(L"SetViewer")) world_.Bind(name);
            world_.Revive();
        }
    }
    world_.Exercise();
}

std::string StageName(const testing::TestParamInfo<Stage>& info)
{
    constexpr const char* kNames[] = {"BeforeActivation", "Live", "Closed", "Gone"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(, Members,
                         testing::Values(Stage::kBeforeActivation, Stage::kLive, Stage::kClosed, Stage::kGone),
                         StageName);

class LiveMembers : public Members {};

// A script can say in the control's name whatever the control says to its panes, dialogs and tools.
TEST_P(LiveMembers, ItemsTakeAnyStateAndData)
{
    const auto control = world_.Host().Viewer();
    std::vector<Variant> values = odd_;
    AddObjects(values);
    for (const wchar_t* state : kItemStates) values.push_back(state);
    for (const wchar_t* item : kItemNames) {
        const std::string name = Narrow(item, CP_UTF8);
        SCOPED_TRACE(name);
        attendant_.Begin(name);
        for (int variant = VariantCount(12); variant > 0; --variant) {
            const Variant& data = AnyOf(values);
            const Variant state = random_() % 2   ? AnyOf(values)
                                  : random_() % 2 ? AnyOf(kItemStates)
                                                  : Variant(int(random_() % 4) - 1);
            control->_CndUpdateUiItem(Bstr(item), state, data);
            control->_CndShowUiItem(Bstr(item), state, data, AnyOf(odd_));
            control->_DoEventGroup(data, ToVariantBool(random_() % 2));
        }
        PumpMessages();
        world_.Revive();
    }
    world_.Exercise();
}

TEST_P(LiveMembers, CommandsTakeAnyArgument)
{
    const auto commands = ObjectOf<IVnMivraViewerCommandMap>(GetProperty(world_.Host().Viewer(), L"_CommandMap"));
    for (long index = 1;; ++index) {
        const std::wstring command = GetText(commands, &IVnMivraViewerCommandMap::get_itemName, index);
        ASSERT_TRUE(index > 1 || !command.empty());
        if (command.empty()) break;
        SCOPED_TRACE(Narrow(command, CP_UTF8));
        attendant_.Begin(Narrow(command, CP_UTF8));
        for (const long argument : {0x12340L, LONG_MIN}) {
            world_.Host()->ExecuteCommandEx(Bstr(command), argument);
            PumpMessages();
        }
        world_.Revive();
    }
}

// Here nothing is put right between the calls, so that each meets what the others have left behind.
TEST_P(LiveMembers, ComeInAnyOrder)
{
    const std::wstring control = L"IVnMivraViewer2";
    const std::vector<DescribedMember> controlMembers = MembersOf(control);
    for (int round = VariantCount(4); round > 0 && !HasFailure(); --round) {
        for (int call = 0; call < 300; ++call) {
            const std::wstring name = random_() % 3 ? AnyOf(world_.All()).first : control;
            const std::vector<DescribedMember>& members = name == control ? controlMembers : MembersOf(name);
            if (members.empty()) continue;
            const DescribedMember& member = AnyOf(members);
            std::vector<Variant> arguments = PlausibleArguments(member);
            if (!arguments.empty() && random_() % 2) arguments[random_() % arguments.size()] = AnyOf(odd_);
            Call(name, member, arguments);
            if (call % 20 == 0) PumpMessages();
        }
        world_.Exercise();
        for (const auto& [name, object] : world_.All()) world_.Bind(name);
        world_.Revive(true);
    }
}

TEST_P(LiveMembers, TheDocumentsCollectionsMayHoldAnything)
{
    std::vector<Variant> values = odd_;
    AddObjects(values);
    for (const auto& [name, object] : world_.All()) {
        if (!IsCollection(name)) continue;
        const auto collection = QueryInterfaceOrNull<IVnItemCollection>(object.Object());
        for (const Variant& value : values) collection->Insert(1 + random_() % 2, value, nullptr);
    }
    world_.Exercise();
    for (const auto& [name, object] : world_.All()) world_.Bind(name);
    world_.Revive(true);
}

TEST_P(LiveMembers, AControlClosesWhateverItsStateSays)
{
    CallMethod(ObjectOf<IDispatch>(GetProperty(world_.Host().Viewer(), L"_StateManager")), L"setState", {ULONG_MAX});
    const HWND window = world_.Host().ControlWindow();
    world_.Host().Close();
    EXPECT_FALSE(IsWindow(window));
}

TEST_P(LiveMembers, ABookmarkMayBeMadeItsOwnChild)
{
    const auto bookmark = QueryInterfaceOrNull<IDispatch>(world_.All().at(L"IVnBookmark").Object());
    const auto children = ObjectOf<IDispatch>(GetProperty(bookmark, L"Children"));
    ASSERT_EQ(CallMethod(children, L"Add", {bookmark}), S_OK);
    attendant_.Begin("the bookmarks pane");
    world_.Bind(L"CBookmarksCtrl");
    CallMethod(children, L"Clear");
}

TEST_P(LiveMembers, ACommandTakesOverNothingButBitmaps)
{
    const auto command = QueryInterfaceOrNull<IDispatch>(world_.All().at(L"IVnMivraViewerCommandMapEntry").Object());
    const UniqueBrush brush(CreateSolidBrush(0));
    EXPECT_EQ(PutProperty(command, L"BitmapHandle", Variant::Handle(brush.get())), E_INVALIDARG);
    EXPECT_EQ(PutProperty(command, L"BitmapHandle", Variant::Handle(CreateBitmap(1, 1, 1, 1, nullptr))), S_OK);
}

INSTANTIATE_TEST_SUITE_P(, LiveMembers, testing::Values(Stage::kLive), StageName);

} // namespace
} // namespace mivra
