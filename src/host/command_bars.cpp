/*
 * Builds a frame's menu bar and toolbar from one constant table, in which an item's index gives
 * its command id. The states that the viewer reports are kept in a map by command name. Each
 * accepted report refreshes the toolbar at once, while a menu is rebuilt from the map when it
 * opens. A chosen id is turned back into a command name and sent to the viewer. Create has to run
 * before AddButtons, which needs the toolbar window and image list. Context menus go another way:
 * their rows come from the viewer and their ids last for one popup.
 */
#include "host/command_bars.h"

#include "framework/text.h"
#include "framework/user_text.h"
#include "framework/variant.h"
#include "idl/shell.h"

#include <algorithm>

namespace mivra {
namespace {

// The values double as indexes into kMenuTitles and as positions in the menu bar, so all three
// must keep the same order. kContextMenuOnly comes last because it has no title and no submenu:
// its items only lend their text to context menus.
enum Menu { kFile, kEdit, kView, kGo, kTools, kHelp, kContextMenuOnly };
constexpr const wchar_t* kMenuTitles[] = {L"&File", L"&Edit", L"&View", L"&Go", L"&Tools", L"&Help"};

// Decides how a toggle report is read: a kAction ignores it, a kSwitch changes alone, and a kTool
// also releases the other tools.
enum Kind { kAction, kSwitch, kTool };
enum CommandState { kEnabled = 1, kDisabled, kToggled, kNotToggled };

struct Item {
    Menu menu;
    /// Empty for a separator.
    const wchar_t* command = L"";
    const wchar_t* text = L"";
    Kind kind = kAction;
};

// The order here is the order within each menu, and the index makes the id. Shortcuts after the
// tab are only displayed and bind no key.
constexpr Item kItems[] = {
    {kFile, L"OPEN", L"&Open...\tCtrl+O"},
    {kFile, L"SAVEAS", L"Save &As..."},
    {kFile, L"MRU", L"&Recent Files"},
    {kFile},
    {kFile, L"PRINT", L"&Print...\tCtrl+P"},
    {kFile, L"HPIP", L"HP &Instant Printing"},
    {kFile},
    {kFile, L"QUIT", L"E&xit"},
    {kEdit, L"COPY", L"&Copy\tCtrl+C"},
    {kView, L"ZOOMIN", L"&Zoom In\t+"},
    {kView, L"ZOOMOUT", L"Zoom &Out\t-"},
    {kView, L"FITTOWINDOW", L"&Fit to Window\tHome"},
    {kView},
    {kView, L"NAVIGATION", L"Nav&igator", kSwitch},
    {kView, L"LAYERS", L"&Layers"},
    {kView, L"VIEWS", L"Named &Views"},
    {kView},
    {kView, L"TOOLBAR", L"&Toolbar", kSwitch},
    {kView, L"HYPERLINKS", L"&Hyperlinks", kSwitch},
    {kView, L"MARKUPS", L"&Markups", kSwitch},
    {kView, L"TILES", L"Pa&ge Tiles", kSwitch},
    {kView, L"PAPER", L"&Paper Background", kSwitch},
    {kView},
    {kView, L"RELOAD", L"&Reload Sheet\tF5"},
    {kView, L"ABORT", L"&Stop Loading"},
    {kView, L"VIEWNEWWINDOW", L"New &Window"},
    {kGo, L"FIRST", L"&First Sheet\tCtrl+Home"},
    {kGo, L"PREVIOUS", L"&Previous Sheet\tPage Up"},
    {kGo, L"NEXT", L"&Next Sheet\tPage Down"},
    {kGo, L"LAST", L"&Last Sheet\tCtrl+End"},
    {kGo},
    {kGo, L"PREVIOUSVIEW", L"Previous &View\tAlt+Left"},
    {kGo, L"NEXTVIEW", L"Next Vie&w\tAlt+Right"},
    {kTools, L"SELECT", L"S&elect\tEsc", kTool},
    {kTools, L"PAN", L"Pa&n\tCtrl+H", kTool},
    {kTools, L"ZOOM", L"&Zoom", kTool},
    {kTools, L"ZOOMRECT", L"Zoom &Rectangle", kTool},
    {kTools},
    {kTools, L"PREFERENCES", L"&Options..."},
    {kHelp, L"HELP", L"&Help\tF1"},
    {kHelp, L"ABOUT", L"A&bout..."},
    {kContextMenuOnly, L"FULLVIEW", L"Full &View"},
};

// An empty name gives a separator. So does a name that kItems lacks, because AddButtons fills in a
// button only when FindItem succeeds.
constexpr std::wstring_view kButtons[] = {
    L"PRINT",        L"COPY",        {},
    L"SELECT",       L"PAN",         L"ZOOM",
    L"ZOOMRECT",     L"FITTOWINDOW", {},
    L"PREVIOUSVIEW", L"NEXTVIEW",    {},
    L"PREVIOUS",     L"NEXT",        {},
    L"RELOAD",       L"ABORT",       {},
    L"LAYERS",       L"VIEWS",       L"NAVIGATION",
};

// The 42 items take the ids 100 to 141. The table must stay short enough not to reach
// kRecentFileIdBase.
constexpr UINT kFirstItemId = 100;
// Recent files count from 1, so the first has id 501 and 500 itself is unused.
constexpr UINT kRecentFileIdBase = 500;
constexpr int kImageSize = 16;
// Pixels of this colour in a button's bitmap become see-through when the image list takes it.
constexpr COLORREF kTransparent = RGB(255, 0, 255);

const Item* FindItem(std::wstring_view command)
{
    const auto item = std::ranges::find(kItems, command, &Item::command);
    // An empty name is refused first, since it would otherwise match the first separator.
    return command.empty() || item == std::end(kItems) ? nullptr : item;
}

// The item must be a reference into kItems itself, because the id comes from its address: COPY at
// index 8 gives 108. A copy would give a meaningless number.
UINT IdOf(const Item& item)
{
    return kFirstItemId + static_cast<UINT>(&item - kItems);
}

/// A menu text without its mnemonic and shortcut.
std::wstring PlainText(std::wstring text)
{
    std::erase(text, L'&');
    // Cuts at the first dot or tab, so "Print...\tCtrl+P" becomes "Print". With neither, the
    // search gives npos and the whole text stays.
    return text.substr(0, text.find_first_of(L".\t"));
}

UINT MenuFlags(bool enabled, bool checked)
{
    return (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : MF_UNCHECKED);
}

HMENU AppendSubmenu(HMENU menu, const wchar_t* text, bool enabled = true)
{
    const HMENU submenu = CreatePopupMenu();
    // With MF_POPUP the id argument carries the submenu's handle. The parent then owns the submenu
    // and destroys it with itself, so callers must not free the returned handle.
    AppendMenuW(menu, MF_POPUP | MenuFlags(enabled, false), reinterpret_cast<UINT_PTR>(submenu), text);
    return submenu;
}

// Looks the command up in the viewer's command map and loads the bitmap from the module that the
// entry names. Null means that there is no picture, and the button then shows its text.
UniqueBitmap LoadPicture(IVnMivraViewer2& viewer, std::wstring_view command)
{
    Variant map, item, module;
    viewer.get__CommandMap(map.Put());
    if (const auto commands = ObjectOf<IVnMivraViewerCommandMap>(map)) commands->get_Item(Variant(command), item.Put());
    const auto entry = ObjectOf<IVnMivraViewerCommandMapEntry>(item);
    long id = -1;
    if (!entry || FAILED(entry->get_BitmapResourceID(&id)) || id < 0) return nullptr;
    entry->get_ResourceInstance(module.Put());
    return UniqueBitmap(LoadBitmapW(static_cast<HMODULE>(HandleOf(module)), MAKEINTRESOURCEW(id)));
}

} // namespace

void CommandBars::Create(HWND frame)
{
    frame_ = frame;
    const HMENU bar = CreateMenu();
    // The submenus start empty, and FillMenu supplies their items on opening.
    for (const wchar_t* title : kMenuTitles) AppendSubmenu(bar, title);
    SetMenu(frame, bar);

    toolbar_ = CreateWindowW(TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, frame,
                             nullptr, nullptr, nullptr);
    images_.reset(ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 0, 1));
    // The toolbar must learn the structure's size before any button is added.
    SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A button's text becomes its tooltip, unless the button asks to show it.
    SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    // The toolbar does not take ownership of the list, so images_ has to keep it alive.
    SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
}

void CommandBars::AddButtons(IVnMivraViewer2& viewer)
{
    for (const std::wstring_view command : kButtons) {
        TBBUTTON button{};
        button.fsStyle = BTNS_SEP;
        // Declared outside the branch because button.iString points into it until the message
        // below has been sent.
        std::wstring text;
        if (const Item* item = FindItem(command)) {
            const UniqueBitmap picture = LoadPicture(viewer, command);
            text = PlainText(item->text);
            button.idCommand = IdOf(*item);
            button.iBitmap = picture ? ImageList_AddMasked(images_.get(), picture.get(), kTransparent) : I_IMAGENONE;
            button.fsStyle = BTNS_AUTOSIZE | (picture ? 0 : BTNS_SHOWTEXT);
            button.iString = reinterpret_cast<INT_PTR>(text.c_str());
        }
        SendMessageW(toolbar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    // Buttons are added with a zero state, which means disabled. This applies the defaults and
    // whatever was reported before the buttons existed.
    UpdateButtons();
}

void CommandBars::OnCommandItem(std::wstring_view command, const VARIANT& state)
{
    const Item* item = FindItem(command);
    if (!item) return;
    // Map references survive insertions, so this one stays valid while the loop below may add
    // entries for other tools.
    State& known = states_[item->command];
    const long change = IntegerOf(state).value_or(0);
    // The type is tested before the value, because a boolean speaks of visibility while the number
    // 1 means enabled.
    if (state.vt == VT_BOOL) {
        known.shown = change != 0;
    } else if (change == kEnabled || change == kDisabled) {
        known.enabled = change == kEnabled;
    } else if (item->kind != kAction) {
        // The control names the new tool only, not the one that it replaces.
        if (item->kind == kTool && change == kToggled)
            for (const Item& other : kItems)
                if (other.kind == kTool) states_[other.command].toggled = false;
        // Has to follow the loop, which clears the chosen tool as well. When PAN reports 3, all
        // four tools are released and then PAN alone is set.
        known.toggled = change == kToggled;
    }
    UpdateButtons();
}

void CommandBars::OnRecentFileItem(long position, std::wstring_view path)
{
    // The item at position 0 only clears the list, and its path is not stored. Later paths are
    // appended as they arrive, so they must come in order for Execute to send back the right
    // number.
    if (position == 0)
        recentFiles_.clear();
    else
        recentFiles_.emplace_back(path);
}

void CommandBars::FillMenu(HMENU menu)
{
    const auto belongs = [&](const Item& item) { return GetSubMenu(GetMenu(frame_), item.menu) == menu; };
    // The frame is also told when a context menu or the recent files submenu opens. Without this
    // test the loop below would empty them.
    if (std::ranges::none_of(kItems, belongs)) return;
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);

    for (const Item& item : kItems) {
        if (!belongs(item)) continue;
        // A command without a report gets a default entry here: shown, enabled and not toggled.
        const State state = states_[item.command];
        if (!*item.command)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else if (&item == FindItem(L"MRU"))
            AppendRecentFiles(AppendSubmenu(menu, item.text, !recentFiles_.empty()));
        else if (state.shown)
            AppendMenuW(menu, MenuFlags(state.enabled, state.toggled), IdOf(item), item.text);
    }
}

// Sorts ids by range: 107 is QUIT and closes the frame, 134 runs PAN, and 502 runs MRU with the
// number 2. An id below 100 wraps round in the unsigned subtraction to a huge value, so it fails
// the size test and is ignored.
void CommandBars::Execute(IVnViewer& viewer, UINT id) const
{
    // The control's own QUIT closes only a host that offers a frame handler.
    if (id == IdOf(*FindItem(L"QUIT")))
        PostMessageW(frame_, WM_CLOSE, 0, 0);
    else if (id > kRecentFileIdBase)
        viewer.ExecuteCommandEx(L"MRU"_bstr, id - kRecentFileIdBase);
    else if (id - kFirstItemId < std::size(kItems))
        viewer.ExecuteCommand(Bstr(kItems[id - kFirstItemId].command));
}

void CommandBars::ShowContextMenu(IVnMivraViewer2& viewer, IVnItemCollection& group) const
{
    ComPtr<IDispatch> rows;
    viewer.get_ContextMenu(rows.Put());
    const UniqueMenu root(CreatePopupMenu());
    // A row's id is its path in the menu, such as "Root.Go.Next".
    std::map<std::wstring, HMENU> submenus;
    // Holds one entry for each row, separators and cascades included, so that a row's menu id is
    // its index plus 1.
    std::vector<std::wstring> commands;
    long location = 0;

    Variant member;
    // The collection counts from 1, and the first result other than S_OK ends the loop.
    for (long index = 1; group.get_Item(Variant(index), member.Put()) == S_OK; ++index) {
        if (const auto row = ObjectOf<ICreateUIMenuItem>(member)) {
            const std::wstring id = GetText(row, &ICreateUIMenuItem::get_id);
            const std::wstring command = GetText(row, &ICreateUIMenuItem::get_command);
            long position = 0, state = 0;
            row->get_Rollover(&position);
            row->get_Enabled(&state);
            const Item* item = FindItem(command);
            // Commands in the table use its text. For others the viewer supplies the text by the
            // row's position.
            const std::wstring text =
                item ? item->text : GetText(rows.As<IVnContextMenu>(), &IVnContextMenu::get__RolloverText, position);
            // The parent is the id up to its last dot: "Root.Go.Next" belongs to "Root.Go". An
            // unknown parent is entered as the root menu, so a cascade must come before its own
            // rows.
            const HMENU menu = submenus.try_emplace(id.substr(0, id.rfind(L'.')), root.get()).first->second;

            commands.push_back(command);
            if (command.empty())
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            else if (command == L"CASCADE")
                submenus[id] = AppendSubmenu(menu, (L'&' + text).c_str());
            else
                AppendMenuW(menu, MenuFlags(state & CONTEXT_ITEM_ENABLED, state & CONTEXT_ITEM_CHECKED),
                            commands.size(), text.c_str());
        } else if (const auto event = ObjectOf<IVnViewerEvent_ShowUiItem>(member); event && commands.empty()) {
            // Only an event ahead of the first row can set the location.
            Variant data;
            event->get_data(data.Put());
            location = IntegerOf(data).value_or(0);
        }
    }
    // A group without rows describes no menu.
    if (commands.empty()) return;

    // The location is x * 65536 + y, and either may be negative.
    const short y = static_cast<short>(location);
    // Taking y off first undoes its borrow from the upper half. For x = 10 and y = -5 the location
    // is 655355. Shifting that directly gives 9, but 655360 gives 10.
    const short x = static_cast<short>((location - y) >> 16);
    // TPM_RETURNCMD returns the id instead of sending WM_COMMAND, so these small ids do not reach
    // Execute. Zero means that nothing was chosen.
    if (const int chosen = TrackPopupMenuEx(root.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, frame_, nullptr))
        viewer.ExecuteCommand(Bstr(commands[chosen - 1]));
}

void CommandBars::AppendRecentFiles(HMENU menu) const
{
    UINT position = 0;
    for (const std::wstring& path : recentFiles_) {
        // The increment comes before the id is formed below, so the first file shows "1" and gets
        // id 501.
        const std::wstring text = FormatText(L"&%u ", ++position) + MenuLabel(path);
        AppendMenuW(menu, MF_STRING, kRecentFileIdBase + position, text.c_str());
    }
}

void CommandBars::UpdateButtons()
{
    for (const std::wstring_view command : kButtons) {
        const Item* item = FindItem(command);
        if (!item) continue;
        const State state = states_[item->command];
        // TB_SETSTATE replaces the whole state, so all three flags are combined each time.
        SendMessageW(toolbar_, TB_SETSTATE, IdOf(*item),
                     (state.shown ? 0 : TBSTATE_HIDDEN) | (state.enabled ? TBSTATE_ENABLED : 0) |
                         (state.toggled ? TBSTATE_CHECKED : 0));
    }
}

} // namespace mivra
