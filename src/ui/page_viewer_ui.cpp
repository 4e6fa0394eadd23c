#include "ui/page_viewer_ui.h"

#include "control/page_viewer.h"
#include "panes/navigation_dialog.h"
#include "print/print_manager.h"
#include "resources/ids/shell.h"
#include "support/host_services.h"
#include "support/registry.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "ui/built_in_commands.h"
#include "ui/default_context_menu.h"
#include "ui/missing_font_dialog.h"
#include "ui/preferences_dialog.h"
#include "ui/progress_window.h"

namespace mivra {
namespace {

constexpr WindowClass kWindowClass{L"MivraViewerUI"};

std::atomic<bool> askHostForNavigator = true;

/// In the order in which hosts hear of them.
constexpr std::pair<ConstBstr, bool> kInitiallyEnabled[] = {
    {UiItem::kOpen, true},        {UiItem::kPrint, false},        {UiItem::kQuit, true},      {UiItem::kCopy, true},
    {UiItem::kSelect, true},      {UiItem::kPan, true},           {UiItem::kZoom, true},      {UiItem::kZoomRect, true},
    {UiItem::kFitToWindow, true}, {UiItem::kPreviousView, false}, {UiItem::kNextView, false}, {UiItem::kViews, false},
    {UiItem::kLayers, false},     {UiItem::kPreferences, true},   {UiItem::kHelp, true},      {UiItem::kAbout, true},
    {UiItem::kSaveAs, false},     {UiItem::kQuit, true},          {UiItem::kFileMenu, true},  {UiItem::kEditMenu, true},
    {UiItem::kViewMenu, true},    {UiItem::kToolsMenu, true},     {UiItem::kHelpMenu, true},
};

} // namespace

CVnPageViewerUI::CVnPageViewerUI(CVnPageViewer& control)
    : control_(control), commands_(std::make_shared<CommandTable>())
{
    AddBuiltInCommands(*commands_);
}

CVnPageViewerUI::~CVnPageViewerUI()
{
    // Child windows that go with their members still send this window messages.
    destructing_ = true;
    LeaveClipboardChain();
}

HWND CVnPageViewerUI::Create(HWND parent, const RECT& bounds, IViewCanvas* canvas, ToolStack& tools,
                             ToolRegistry& registry)
{
    if (!Window::Create(kWindowClass, parent, bounds, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) return nullptr;
    DragAcceptFiles(Handle(), TRUE);
    tools_ = &tools;
    toolRegistry_ = &registry;
    canvas_ = canvas;
    if (canvas_) canvas_->AttachWindow(Handle(), &tools);

    const bool hostHasFrame = GetFrameHandler(control_.Automation()) != nullptr;

    menuWidget_ = CreateInstance<IHtmlMenuWidget>(CLSID_CHtmlMenuWidget);
    if (menuWidget_) menuWidget_->SetViewerMenu(IDR_VIEWER_MENU, Variant(control_.Automation()));

    missingFontDialog_ = std::make_unique<CMissingFontDialog>(control_, *this);
    preferencesDialog_ = std::make_unique<CPreferencesDialog>(control_, *this);
    progressWindow_ = std::make_unique<CProgressWindow>(control_, Handle());
    if (!hostHasFrame) {
        navigationDialog_ = std::make_unique<CNavigationDialog>();
        navigationDialog_->Create(Handle(), reinterpret_cast<LPARAM>(control_.Automation()));
    }

    accelerators_.reset(LoadAcceleratorsW(ResourceInstance(), MAKEINTRESOURCEW(IDR_VIEWER_ACCELERATORS)));

    for (const auto& [name, entry] : commands_->All()) {
        entry->enabled = true;
        // The host's language may have replaced the resource library since the table was built.
        if (HasBuiltInBitmap(name, *entry)) entry->resourceInstance = ResourceInstance();
    }
    ReportInitialStates(hostHasFrame);
    BuildDefaultContextMenu();

    inClipboardChain_ = true;
    nextClipboardViewer_ = SetClipboardViewer(Handle());
    return Handle();
}

void CVnPageViewerUI::ReportInitialStates(bool hostHasFrame)
{
    // Hosts know a new control by this first update.
    PostCommandState(UiItem::kInitial, COMMAND_STATE_DISABLED);

    SetCommandShown(UiItem::kOpen, hostHasFrame);
    SetCommandEnabled(UiItem::kOpen, hostHasFrame);
    for (const auto& [name, enabled] : kInitiallyEnabled) SetCommandEnabled(name, enabled);
    SetCommandShown(UiItem::kModelBand, false);
    SetCommandEnabled(UiItem::kCmRollover, false);
    SetCommandEnabled(UiItem::kNavigation, true);
    SetCommandEnabled(UiItem::kToolbar, true);

    const ViewerSettings& settings = control_.Settings();
    SetCommandToggle(UiItem::kToolbar, settings.toolbarVisible);
    SetCommandToggle(UiItem::kPaper, settings.paperVisible);
    SetCommandToggle(UiItem::kHyperlinks, settings.highlightLinks);
    SetCommandToggle(UiItem::kTiles, control_.InState(VIEWER_STATE_TILES_SHOWN));
    SetCommandToggle(UiItem::kMarkups, settings.markupsVisible);

    RegistryKey key;
    if (RegistryStore::OpenUserInterfaceKey(key, GetHostProductName(control_.Automation())) == ERROR_SUCCESS) {
        DWORD hidden = 0;
        key.ReadDword(L"Navigator Pane Hidden", hidden);
        SetCommandEnabled(UiItem::kNavigationPane, true);
        SetCommandToggle(UiItem::kNavigationPane, hidden == 0);
    }

    SetCommandShown(UiItem::kHpip, false);
    if (CPrintMan* const printing = control_.PrintManager()) printing->StartHpipCheckThread();

    if (hostHasFrame) return;
    SetCommandEnabled(UiItem::kFullView, true);
    if (askHostForNavigator) {
        SetCommandToggle(UiItem::kDockNavigator, HostHasNavigator());
        SetCommandEnabled(UiItem::kDockNavigator, false);
    }
}

void CVnPageViewerUI::OnDestroy()
{
    LeaveClipboardChain();
    // They belong to the host's top-level window, and the items that would close them can no longer be posted.
    for (Dialog* dialog : modalDialogs_) dialog->End(0);
}

HWND CVnPageViewerUI::NavigationWindow() const
{
    return navigationDialog_ ? navigationDialog_->Handle() : nullptr;
}

HWND CVnPageViewerUI::GetActiveWindow() const
{
    const Dialog* dialogs[] = {preferencesDialog_.get(), missingFontDialog_.get(), passwordDialog_};
    for (const Dialog* dialog : dialogs) {
        if (dialog && dialog->Exists()) return dialog->Handle();
    }
    return Handle();
}

void CVnPageViewerUI::BuildDefaultContextMenu()
{
    const ComPtr<IVnContextMenu> menu = control_.ContextMenu();
    if (!menu) return;
    const bool frame = GetFrameHandler(control_.Automation()) != nullptr;
    // The menu leaves out the navigator's rows for any answer but zero.
    const bool navigator = !frame && AskHostForNavigator() != 0;
    FillDefaultContextMenu(*menu.Get(), {.frame = frame, .navigator = navigator});
}

bool CVnPageViewerUI::HostHasNavigator() const
{
    return AskHostForNavigator() == VARIANT_TRUE;
}

long CVnPageViewerUI::AskHostForNavigator() const
{
    const auto handler = control_.HostViewer().As<IVnServiceHandler>();
    Variant answer = false;
    if (handler) handler->RequestService(HOST_SERVICE_HAS_NAVIGATOR, &answer);
    return IntegerOf(answer).value_or(0);
}

void CVnPageViewerUI::StopAskingForHostNavigator()
{
    askHostForNavigator = false;
}

INT_PTR CVnPageViewerUI::RunModal(Dialog& dialog)
{
    if (!Exists()) return 0;
    const ViewerScope scope(control_);
    modalDialogs_.push_back(&dialog);
    const ScopeExit forget([&] { modalDialogs_.pop_back(); });
    return dialog.DoModal(Handle());
}

int CVnPageViewerUI::ShowMessageBox(UINT textId, UINT captionId, UINT style)
{
    const int answer =
        MessageBoxW(Handle(), LoadResourceString(textId).c_str(), LoadResourceString(captionId).c_str(), style);
    Focus();
    return answer;
}

void CVnPageViewerUI::Focus() const
{
    if (Exists()) SetFocus(Handle());
}

} // namespace mivra
