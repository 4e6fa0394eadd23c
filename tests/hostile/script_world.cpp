#include "tests/hostile/script_world.h"

#include "framework/dispatch.h"
#include "idl/helpers.h"
#include "resources/ids/shell.h"

namespace mivra {
namespace {

constexpr SIZE kViewSize{240, 180};
constexpr RECT kPanePlace{0, 0, 120, 90};

// The middle of each sheet is a node and a link at once.
constexpr std::string_view kDocument = R"(<zpx version="1">
  <property name="title" value="T"/><bookmark title="b" href="#v"><bookmark title="c" href="#,b"/></bookmark>
  <sheet id="a" width="400" height="300">
    <property name="p" value="1"/><layer name="off" visible="false"/><view name="v" x="150" y="100" width="100" height="100"/>
    <object id="o"><property name="Width" value="9" suffix="mm"/></object>
    <node object="o" layer="l"><link href="#v" description="d"><path d="M50,50 H350 V250 H50 z"/></link></node>
    <link><url href="#v"/><url href="#,b"/><text x="5" y="20" font-family="No Such Font">t</text></link>
    <markup id="m" status="Done"><property name="Author" value="A"/><path d="M0,280 H20 V300 z"/></markup>
  </sheet>
  <sheet id="b" width="400" height="300"><node layer="l"><path d="M50,50 H350 V250 H50 z"/></node></sheet>
</zpx>)";

} // namespace

ScriptWorld::ScriptWorld(Stage stage)
    : stage_(stage),
      host_({.activate = stage != Stage::kBeforeActivation, .services = true, .frameHandler = true, .size = kViewSize}),
      document_(host_.WriteFile(kDocument))
{
    for (const wchar_t* library : {L"MivraViewer.dll", L"MivraModel.dll", L"MivraHelpers.dll"})
        for (const auto& [name, object] : DescribedObject::OfEveryClass(ViewerPath(library)))
            objects_.emplace(name, object);
    // The host's control stands for its class.
    objects_.erase(L"CVnPageViewer");
    state_ = ObjectOf<IVnPageViewerState>(GetProperty(host_.Viewer(), L"_StateManager"));

    if (stage != Stage::kBeforeActivation) {
        HostControls();
        Open();
    }
    GatherFromControl();
    if (stage == Stage::kBeforeActivation || stage == Stage::kLive) return;

    if (stage == Stage::kGone)
        std::erase_if(objects_, [&](auto& entry) { return IsSameObject(entry.second.Object(), host_.Viewer()); });
    host_.Close();
    PumpMessages();
    host_.ClearEvents();
    if (stage == Stage::kClosed) sites_.clear();
}

void ScriptWorld::HostControls()
{
    for (const auto& [name, described] : objects_) {
        const auto object = QueryInterfaceOrNull<IDispatch>(described.Object());
        if (object.As<IOleInPlaceObject>()) {
            EXPECT_EQ(sites_.emplace_back().Host(host_.TopWindow(), kPanePlace, object), S_OK) << name;
        }
        Bind(name);
    }
}

void ScriptWorld::Bind(const std::wstring& name)
{
    if (stage_ == Stage::kBeforeActivation || !host_.Viewer()) return;
    const auto object = QueryInterfaceOrNull<IDispatch>(objects_.at(name).Object());
    CallMethod(object, L"SetViewer", {host_.Viewer()});
    CallMethod(object, L"SetViewerMenu", {IDR_DEFAULT_MENU, host_.Viewer()});
}

void ScriptWorld::Open()
{
    host_.ClearEvents();
    EXPECT_TRUE(host_.OpenFile(document_));
    host_->ExecuteCommand(L"SELECT"_bstr);
    host_->_ShowErrorDialog(1, 1, nullptr, 0);
    PumpMessages();
    ClickAt(host_.ViewWindow(), {kViewSize.cx / 2, kViewSize.cy / 2});
    host_->ExecuteCommand(L"CONTEXTMENU"_bstr);
    PumpMessages();
    state_->getState(&soundState_);
}

void ScriptWorld::GatherFromControl()
{
    Objects found;
    Gather(L"control", host_.Viewer(), found);
    for (size_t i = 0; i < host_.Events().size(); ++i) {
        const RecordedEvent& event = host_.Events()[i];
        for (const Variant& argument : event.arguments)
            Gather(L"event " + std::wstring(TextOf(event.arguments.front())), UnknownOf(argument), found);
    }
    for (const auto& [name, object] : found) objects_.insert_or_assign(name, object);
}

// Collections differ by what they are for; of any other interface the first object stands for all.
void ScriptWorld::Gather(const std::wstring& origin, IUnknown* object, Objects& found)
{
    const auto described = DescribedObject::Of(object);
    if (!described) return;
    const auto collection = QueryInterfaceOrNull<IVnItemCollection>(object);
    const std::wstring name = described->InterfaceName() + (collection ? L" of " + origin : L"");
    const auto isIt = [&](auto& entry) { return IsSameObject(entry.second.Object(), object); };
    if (std::any_of(found.begin(), found.end(), isIt) || !found.emplace(name, *described).second) return;

    for (const DescribedMember& member : described->Members()) {
        Variant answer;
        if (member.kind != INVOKE_PROPERTYGET) continue;
        if (member.id != DISPID_VALUE) {
            described->Call(member, {}, &answer);
            Gather(member.name, UnknownOf(answer), found);
            continue;
        }
        for (long index = 1; index <= 6 && described->Call(member, {index}, &answer) == S_OK; ++index)
            Gather(GetText(collection, &IVnItemCollection::get_ItemName, index), UnknownOf(answer), found);
    }
}

void ScriptWorld::Exercise()
{
    PumpMessages();
    if (stage_ != Stage::kLive) return;
    SendMessageW(host_.ViewWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(kViewSize.cx / 2, kViewSize.cy / 2));
    SendMessageW(host_.ViewWindow(), WM_MOUSEMOVE, 0, 0);
    GetProperty(host_.Viewer(), L"_ViewerParams");
    for (const wchar_t* sheet : {L"b", L"a"}) {
        host_->put_Page(Variant(sheet));
        PumpMessages();
    }
}

void ScriptWorld::Revive(bool always)
{
    if (stage_ != Stage::kLive) return host_.ClearEvents();
    ULONG state = 0;
    state_->getState(&state);
    const bool sound =
        state == soundState_ && host_.PageName() == L"a" && GetProperty(host_.Viewer(), L"PageLoaded").boolVal;
    if (sound && !always) return host_.ClearEvents();
    host_->put__StateManager(state_);
    state_->clearState(~soundState_);
    state_->setState(soundState_);
    Open();
    GatherFromControl();
}

} // namespace mivra
