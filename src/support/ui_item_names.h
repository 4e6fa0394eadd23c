/*
 * Gives each word of the user interface protocol one constant, so that sender and receiver cannot
 * drift apart in spelling. The constants are grouped by use, but they share one namespace and one
 * flat set of words, and a word may serve in more than one role. Some words travel with a state
 * whose values are defined in ui_item_record.h. The text of a word is what windows and host
 * compare, so changing it breaks the other side even though everything still compiles.
 */
#pragma once

#include "framework/bstr.h"
#include "framework/text.h"

/// The words in which the control, its panes and the host name things to each other. Each passes as a BSTR and
/// compares by content, case counting: `name == UiItem::kSheet`. The panes read the names that reach them as the
/// user's locale does: `IsSameName(TextOf(name), UiItem::kSheet)`.
namespace mivra::UiItem {

// Load items.
inline constexpr ConstBstr kDocument = L"DOCUMENT"_bstr;
// A BSTR has its byte length in front of the text, 10 for the five letters here, and a plain wide
// literal has none. A new word therefore needs the _bstr suffix. The constants are not allocated,
// so whoever receives one must not free it.
inline constexpr ConstBstr kSheet = L"SHEET"_bstr;

// Content and state.
inline constexpr ConstBstr kProgress = L"PROGRESS"_bstr;
inline constexpr ConstBstr kError = L"ERROR"_bstr;
inline constexpr ConstBstr kWarning = L"WARNING"_bstr;
inline constexpr ConstBstr kMissingFonts = L"MISSINGFONTS"_bstr;
inline constexpr ConstBstr kThumbnail = L"THUMBNAIL"_bstr;
// Singular and plural are different words, here as with VIEW and VIEWS or SHEET and SHEETS. One
// missing letter names another item.
inline constexpr ConstBstr kThumbnails = L"THUMBNAILS"_bstr;
inline constexpr ConstBstr kProperties = L"PROPERTIES"_bstr;
inline constexpr ConstBstr kObjectNodes = L"OBJECTNODES"_bstr;
inline constexpr ConstBstr kLinks = L"LINKS"_bstr;
inline constexpr ConstBstr kLayers = L"LAYERS"_bstr;
inline constexpr ConstBstr kViews = L"VIEWS"_bstr;
inline constexpr ConstBstr kView = L"VIEW"_bstr;
inline constexpr ConstBstr kSelect = L"SELECT"_bstr;
inline constexpr ConstBstr kSysColorChange = L"SYSCOLORCHANGE"_bstr;
inline constexpr ConstBstr kMru = L"MRU"_bstr;
// This, SHEETPROPERTIES and MARKUPPROPERTIES are words of their own beside the plain PROPERTIES,
// so a search for part of a word would mix them up.
inline constexpr ConstBstr kObjectProperties = L"OBJECTPROPERTIES"_bstr;
inline constexpr ConstBstr kSheetProperties = L"SHEETPROPERTIES"_bstr;
// An update under this name carries a CommandState: 1 enabled, 2 disabled, 3 toggled, 4 untoggled.
inline constexpr ConstBstr kCommand = L"COMMAND"_bstr;
inline constexpr ConstBstr kPaste = L"PASTE"_bstr;

// Commands that are not named above.
inline constexpr ConstBstr kToolbar = L"TOOLBAR"_bstr;
// Not the same word as NAVIGATIONPANE further down.
inline constexpr ConstBstr kNavigation = L"NAVIGATION"_bstr;
inline constexpr ConstBstr kSheets = L"SHEETS"_bstr;
inline constexpr ConstBstr kBookmarks = L"BOOKMARKS"_bstr;
inline constexpr ConstBstr kPreferences = L"PREFERENCES"_bstr;
inline constexpr ConstBstr kOpen = L"OPEN"_bstr;
inline constexpr ConstBstr kPrint = L"PRINT"_bstr;
inline constexpr ConstBstr kPan = L"PAN"_bstr;
inline constexpr ConstBstr kZoom = L"ZOOM"_bstr;
inline constexpr ConstBstr kZoomRect = L"ZOOMRECT"_bstr;
inline constexpr ConstBstr kFitToWindow = L"FITTOWINDOW"_bstr;
inline constexpr ConstBstr kPreviousView = L"PREVIOUSVIEW"_bstr;
inline constexpr ConstBstr kNextView = L"NEXTVIEW"_bstr;
inline constexpr ConstBstr kReload = L"RELOAD"_bstr;
inline constexpr ConstBstr kCopy = L"COPY"_bstr;
inline constexpr ConstBstr kHelp = L"HELP"_bstr;
inline constexpr ConstBstr kAbout = L"ABOUT"_bstr;
// Stands beside PREVIOUSVIEW and PREVIOUSPAGE, and NEXT likewise beside NEXTVIEW and NEXTPAGE.
// Each is compared whole, so the short form does not cover the long ones.
inline constexpr ConstBstr kPrevious = L"PREVIOUS"_bstr;
inline constexpr ConstBstr kNext = L"NEXT"_bstr;
inline constexpr ConstBstr kFirst = L"FIRST"_bstr;
inline constexpr ConstBstr kLast = L"LAST"_bstr;
inline constexpr ConstBstr kAbort = L"ABORT"_bstr;
// Separate from ABORT; handling one does not handle the other.
inline constexpr ConstBstr kAbortPage = L"ABORTPAGE"_bstr;
inline constexpr ConstBstr kLogo = L"LOGO"_bstr;
// A different word from LINKS in the group above, and neither stands in for the other.
inline constexpr ConstBstr kHyperlinks = L"HYPERLINKS"_bstr;
inline constexpr ConstBstr kTiles = L"TILES"_bstr;
inline constexpr ConstBstr kPaper = L"PAPER"_bstr;
inline constexpr ConstBstr kFullView = L"FULLVIEW"_bstr;
inline constexpr ConstBstr kMarkups = L"MARKUPS"_bstr;
inline constexpr ConstBstr kMarkupProperties = L"MARKUPPROPERTIES"_bstr;
inline constexpr ConstBstr kViewNewWindow = L"VIEWNEWWINDOW"_bstr;
// The three S in a row and the double P are right: they come from joining SUPPRESS, STARTUP and
// PAGE.
inline constexpr ConstBstr kSuppressStartupPage = L"SUPPRESSSTARTUPPAGE"_bstr;
inline constexpr ConstBstr kQuit = L"QUIT"_bstr;
inline constexpr ConstBstr kUpdate = L"UPDATE"_bstr;
// Tab, band and plain MARKUPS are three separate words.
inline constexpr ConstBstr kMarkupsTab = L"MARKUPSTAB"_bstr;
inline constexpr ConstBstr kDockNavigator = L"DOCKNAVIGATOR"_bstr;
inline constexpr ConstBstr kNavigationPane = L"NAVIGATIONPANE"_bstr;
inline constexpr ConstBstr kMarkupSell = L"MARKUPSELL"_bstr;
inline constexpr ConstBstr kCloseUiDialogs = L"CLOSEUIDIALOGS"_bstr;
inline constexpr ConstBstr kCloseFile = L"CLOSEFILE"_bstr;
inline constexpr ConstBstr kSaveAs = L"SAVEAS"_bstr;
inline constexpr ConstBstr kPreviousPage = L"PREVIOUSPAGE"_bstr;
inline constexpr ConstBstr kNextPage = L"NEXTPAGE"_bstr;
inline constexpr ConstBstr kPanUp = L"PANUP"_bstr;
inline constexpr ConstBstr kPanDown = L"PANDOWN"_bstr;
inline constexpr ConstBstr kPanRight = L"PANRIGHT"_bstr;
inline constexpr ConstBstr kPanLeft = L"PANLEFT"_bstr;
inline constexpr ConstBstr kZoomIn = L"ZOOMIN"_bstr;
inline constexpr ConstBstr kZoomOut = L"ZOOMOUT"_bstr;
inline constexpr ConstBstr kFileMenu = L"FILEMENU"_bstr;
inline constexpr ConstBstr kEditMenu = L"EDITMENU"_bstr;
inline constexpr ConstBstr kViewMenu = L"VIEWMENU"_bstr;
inline constexpr ConstBstr kToolsMenu = L"TOOLSMENU"_bstr;
inline constexpr ConstBstr kHelpMenu = L"HELPMENU"_bstr;
inline constexpr ConstBstr kContextMenu = L"CONTEXTMENU"_bstr;
// The underscore is part of the word, as in ACCEL_PANTOOL and CHANGE_SELECTION. Most words are run
// together without one, so these cannot be derived from the constant's name.
inline constexpr ConstBstr kCmRollover = L"CM_ROLLOVER"_bstr;
inline constexpr ConstBstr kStandardTools = L"STANDARDTOOLS"_bstr;
inline constexpr ConstBstr kHpip = L"HPIP"_bstr;
inline constexpr ConstBstr kAccelPanTool = L"ACCEL_PANTOOL"_bstr;
inline constexpr ConstBstr kClosePopups = L"CLOSEPOPUPS"_bstr;
inline constexpr ConstBstr kShowDropDown = L"SHOWDROPDOWN"_bstr;
inline constexpr ConstBstr kNew = L"NEW"_bstr;

// The menu bar and the first state of the user interface.
inline constexpr ConstBstr kMenuBar = L"MENUBAR"_bstr;
inline constexpr ConstBstr kInitial = L"INITIAL"_bstr;

// The bands of the navigation window, and what happens to them.
inline constexpr ConstBstr kContentBrowserBand = L"CONTENTBROWSERBAND"_bstr;
inline constexpr ConstBstr kBookmarksBand = L"BOOKMARKSBAND"_bstr;
inline constexpr ConstBstr kMarkupsBand = L"MARKUPSBAND"_bstr;
inline constexpr ConstBstr kModelBand = L"MODELBAND"_bstr;
inline constexpr ConstBstr kViewsBand = L"VIEWSBAND"_bstr;
inline constexpr ConstBstr kLayersBand = L"LAYERSBAND"_bstr;
inline constexpr ConstBstr kPropertiesBand = L"PROPERTIESBAND"_bstr;
// This word and the next two say what to do with a band, though they end in BAND like the names of
// the bands above. The ending alone does not tell a band from an action.
inline constexpr ConstBstr kShowBand = L"SHOWBAND"_bstr;
inline constexpr ConstBstr kFocusBand = L"FOCUSBAND"_bstr;
// For the properties band the state is a PropertiesPage: 1 for the sheet, 2 for an object, 3 for a
// markup.
inline constexpr ConstBstr kOpenBand = L"OPENBAND"_bstr;

// States of a sheet's update.
inline constexpr ConstBstr kRename = L"RENAME"_bstr;
// Must be told apart from the plain UPDATE among the commands.
inline constexpr ConstBstr kUpdateOrder = L"UPDATEORDER"_bstr;
inline constexpr ConstBstr kDelete = L"DELETE"_bstr;
inline constexpr ConstBstr kRebuild = L"REBUILD"_bstr;
inline constexpr ConstBstr kChangeSelection = L"CHANGE_SELECTION"_bstr;

} // namespace mivra::UiItem
