/*
 * Keeps one constant table that ties the name of each built-in command to its number, its callback
 * and, for some, a bitmap. Small function templates turn "raise this item", "flip this property"
 * and "call with this argument" into plain function pointers, so that such commands need no
 * function of their own. AddBuiltInCommands copies the rows into a CommandTable and wraps each
 * callback in a new handler object. HasBuiltInBitmap later compares a live record with the same
 * rows, which themselves never change.
 */
#include "ui/built_in_commands.h"

#include "control/page_viewer.h"
#include "resources/ids/commands.h"
#include "resources/ids/shell.h"
#include "support/ui_item_names.h"
#include "ui/command_callbacks.h"

#include <algorithm>

namespace mivra {
namespace {

using namespace Commands;
using Viewer = IVnPageViewer2;

/// Raises a UI item, on which the host or one of the control's own listeners acts.
template <const ConstBstr& name>
HRESULT ShowItem(CommandCall& call)
{
    // The name is a template parameter taken by reference, so it must be a constant with static
    // storage. Each item thereby gets its own instantiation, whose address fits a CommandCallback.
    call.control.ShowUiItem(name, true);
    return S_OK;
}

// Getter and setter are member pointers fixed at compile time, so one body serves every on/off
// property. The pair must belong to the same property, which the compiler can't check because all
// of them have the same types.
template <auto get, auto put>
HRESULT Flip(CommandCall& call)
{
    Viewer* viewer = call.control.Automation();
    VARIANT_BOOL value = VARIANT_FALSE;
    (viewer->*get)(&value);
    (viewer->*put)(ToVariantBool(value != VARIANT_TRUE));
    // The command reports success whatever the two property calls returned.
    return S_OK;
}

// Binds the second argument at compile time: With<GoToSheet, SheetStep::Next> is a function that
// takes just the call. A lambda that captured the step could not become the plain pointer that
// CommandCallback is.
template <auto callback, auto argument>
HRESULT With(CommandCall& call)
{
    return callback(call, argument);
}

// One row of the table below. It stays an aggregate of constants, so the whole table can be
// constexpr.
struct BuiltInCommand {
    ConstBstr name;
    long id;
    CommandCallback callback;
    // Rows that give no fourth value end up here and have no picture.
    long bitmapId = CommandEntry::kNoBitmap;
};

// The order within a row is name, number, callback, bitmap. A null callback is allowed, as for
// kMissingFonts: the command is then listed like the others, but its handler answers E_NOTIMPL.
// Two rows may share a callback and differ in number or picture, as kPrevious and kPreviousPage
// do, or kPan and kAccelPanTool. A command that only raises an item must repeat its own name
// inside ShowItem, since the callback is not told which row it came from.
constexpr BuiltInCommand kBuiltInCommands[] = {
    {UiItem::kAbout, COMMAND_ID_ABOUT, About},
    {UiItem::kOpen, COMMAND_ID_OPEN, Open},
    {UiItem::kNavigation, COMMAND_ID_NAVIGATION, Navigation},
    {UiItem::kProperties, COMMAND_ID_PROPERTIES, Properties},
    {UiItem::kPreferences, COMMAND_ID_PREFERENCES, ShowItem<UiItem::kPreferences>},
    {UiItem::kPrint, COMMAND_ID_PRINT, ShowItem<UiItem::kPrint>, IDB_COMMAND_PRINT},
    {UiItem::kLayers, COMMAND_ID_LAYERS, Layers, IDB_COMMAND_LAYERS},
    {UiItem::kViews, COMMAND_ID_VIEWS, Views, IDB_COMMAND_VIEWS},
    {UiItem::kLogo, COMMAND_ID_LOGO, VisitProductPage},
    {UiItem::kUpdate, COMMAND_ID_UPDATE, Update},
    {UiItem::kCopy, COMMAND_ID_COPY, Copy, IDB_COMMAND_COPY},
    {UiItem::kBookmarks, COMMAND_ID_BOOKMARKS, ShowItem<UiItem::kBookmarks>},
    {UiItem::kThumbnails, COMMAND_ID_THUMBNAILS, ShowItem<UiItem::kThumbnails>},
    {UiItem::kSheets, COMMAND_ID_SHEETS, ShowItem<UiItem::kSheets>},
    {UiItem::kMarkupsTab, COMMAND_ID_MARKUPSTAB, ShowItem<UiItem::kMarkupsTab>},
    {UiItem::kHelp, COMMAND_ID_HELP, ShowItem<UiItem::kHelp>, IDB_COMMAND_HELP},
    {UiItem::kDockNavigator, COMMAND_ID_DOCKNAVIGATOR, DockNavigator},
    {UiItem::kNavigationPane, COMMAND_ID_NAVIGATIONPANE, NavigationPane},
    {UiItem::kPreviousView, COMMAND_ID_PREVIOUSVIEW, PreviousView, IDB_COMMAND_PREVIOUSVIEW},
    {UiItem::kNextView, COMMAND_ID_NEXTVIEW, NextView, IDB_COMMAND_NEXTVIEW},
    {UiItem::kObjectProperties, COMMAND_ID_OBJECTPROPERTIES, ShowItem<UiItem::kObjectProperties>},
    {UiItem::kSheetProperties, COMMAND_ID_SHEETPROPERTIES, ShowItem<UiItem::kSheetProperties>},
    {UiItem::kMarkupProperties, COMMAND_ID_MARKUPPROPERTIES, ShowItem<UiItem::kMarkupProperties>},
    {UiItem::kMru, COMMAND_ID_MRU, OpenRecent},
    {UiItem::kPanUp, COMMAND_ID_PANUP, PanUp},
    {UiItem::kPanDown, COMMAND_ID_PANDOWN, PanDown},
    {UiItem::kPanRight, COMMAND_ID_PANRIGHT, PanRight},
    {UiItem::kPanLeft, COMMAND_ID_PANLEFT, PanLeft},
    {UiItem::kZoomIn, COMMAND_ID_ZOOMIN, ZoomIn},
    {UiItem::kZoomOut, COMMAND_ID_ZOOMOUT, ZoomOut},
    {UiItem::kPan, COMMAND_ID_PAN, SelectPanTool, IDB_COMMAND_PAN},
    {UiItem::kZoom, COMMAND_ID_ZOOM, SelectZoomTool, IDB_COMMAND_ZOOM},
    {UiItem::kZoomRect, COMMAND_ID_ZOOMRECT, SelectZoomRectTool, IDB_COMMAND_ZOOMRECT},
    {UiItem::kFitToWindow, COMMAND_ID_FITTOWINDOW, FitToWindow, IDB_COMMAND_FITTOWINDOW},
    {UiItem::kSelect, COMMAND_ID_SELECT, SelectSelectTool, IDB_COMMAND_SELECT},
    {UiItem::kPreviousPage, COMMAND_ID_PREVIOUSPAGE, With<GoToSheet, SheetStep::Previous>},
    {UiItem::kPrevious, COMMAND_ID_PREVIOUS, With<GoToSheet, SheetStep::Previous>, IDB_COMMAND_PREVIOUS},
    {UiItem::kFirst, COMMAND_ID_FIRST, With<GoToSheet, SheetStep::First>},
    {UiItem::kNextPage, COMMAND_ID_NEXTPAGE, With<GoToSheet, SheetStep::Next>},
    {UiItem::kNext, COMMAND_ID_NEXT, With<GoToSheet, SheetStep::Next>, IDB_COMMAND_NEXT},
    {UiItem::kLast, COMMAND_ID_LAST, With<GoToSheet, SheetStep::Last>},
    {UiItem::kQuit, COMMAND_ID_QUIT, Quit, IDB_COMMAND_QUIT},
    {UiItem::kCloseUiDialogs, COMMAND_ID_CLOSEUIDIALOGS, CloseDialogs},
    {UiItem::kReload, COMMAND_ID_RELOAD, Reload, IDB_COMMAND_RELOAD},
    {UiItem::kMarkups, COMMAND_ID_MARKUPS, Flip<&Viewer::get_MarkupsVisible, &Viewer::put_MarkupsVisible>},
    {UiItem::kHyperlinks, COMMAND_ID_HYPERLINKS, Flip<&Viewer::get_HighlightLinks, &Viewer::put_HighlightLinks>},
    {UiItem::kTiles, COMMAND_ID_TILES, Flip<&Viewer::get_TilesVisible, &Viewer::put_TilesVisible>},
    {UiItem::kPaper, COMMAND_ID_PAPER, Flip<&Viewer::get_PaperVisible, &Viewer::put_PaperVisible>},
    {UiItem::kToolbar, COMMAND_ID_TOOLBAR, Flip<&Viewer::get_ToolbarVisible, &Viewer::put_ToolbarVisible>},
    {UiItem::kAbort, COMMAND_ID_ABORT, Abort, IDB_COMMAND_ABORT},
    {UiItem::kAbortPage, COMMAND_ID_ABORTPAGE, AbortPage},
    {UiItem::kViewNewWindow, COMMAND_ID_VIEWNEWWINDOW, ViewInNewWindow},
    {UiItem::kSuppressStartupPage, COMMAND_ID_SUPPRESSSTARTUPPAGE, SuppressStartupPage},
    {UiItem::kCloseFile, COMMAND_ID_CLOSEFILE, CloseFile},
    {UiItem::kMarkupSell, COMMAND_ID_MARKUPSELL, OfferMarkupProduct},
    {UiItem::kSaveAs, COMMAND_ID_SAVEAS, SaveAs},
    {UiItem::kMissingFonts, COMMAND_ID_MISSINGFONTS, nullptr},
    {UiItem::kFileMenu, COMMAND_ID_FILEMENU, With<OpenMenu, Menu::kFile>},
    {UiItem::kEditMenu, COMMAND_ID_EDITMENU, With<OpenMenu, Menu::kEdit>},
    {UiItem::kViewMenu, COMMAND_ID_VIEWMENU, With<OpenMenu, Menu::kView>},
    {UiItem::kToolsMenu, COMMAND_ID_TOOLSMENU, With<OpenMenu, Menu::kTools>},
    {UiItem::kHelpMenu, COMMAND_ID_HELPMENU, With<OpenMenu, Menu::kHelp>},
    {UiItem::kContextMenu, COMMAND_ID_CONTEXTMENU, ShowContextMenu},
    {UiItem::kCmRollover, COMMAND_ID_CM_ROLLOVER, ContextMenuRollover},
    {UiItem::kStandardTools, COMMAND_ID_STANDARDTOOLS, RunStandardTool},
    {UiItem::kHpip, COMMAND_ID_HPIP, QuickPrint},
    {UiItem::kFullView, COMMAND_ID_FULLVIEW, FullView},
    {UiItem::kAccelPanTool, COMMAND_ID_ACCEL_PANTOOL, SelectPanTool},
    {UiItem::kClosePopups, COMMAND_ID_CLOSEPOPUPS, ShowItem<UiItem::kClosePopups>},
    {UiItem::kShowDropDown, COMMAND_ID_SHOWDROPDOWN, ShowDropDown},
};

} // namespace

void AddBuiltInCommands(CommandTable& table)
{
    // Every call makes fresh handler objects, so two tables filled here share none.
    for (const BuiltInCommand& command : kBuiltInCommands) {
        // Fields that are not named, such as enabled and state, keep the defaults of CommandEntry.
        // Designated initialisers must follow the order in which that struct declares its fields.
        // The list starts with the built-in handler, so one that a host adds through AddHandler
        // comes after it.
        table.Add(command.name, {.commandId = command.id,
                                 .bitmapId = command.bitmapId,
                                 .resourceInstance = ResourceInstance(),
                                 .shown = true,
                                 .handlers = {Make<CVnMivraViewerCommandHandler>(command.callback)}});
    }
}

bool HasBuiltInBitmap(std::wstring_view name, const CommandEntry& entry)
{
    // Name and number must match in the same row, so a name that is not built in gives false, as
    // does a record whose number was changed. A command without a picture matches too: a kAbout
    // record that still holds kNoBitmap gives true.
    return std::ranges::any_of(kBuiltInCommands, [&](const BuiltInCommand& command) {
        return command.name == name && command.bitmapId == entry.bitmapId;
    });
}

} // namespace mivra
