#pragma once

#include "control/sheet_order.h"
#include "ui/command_handler.h"

// What the built-in commands do, apart from those that only raise an item or flip a property.
namespace mivra::Commands {

// The view, its tools and its sheets: view_commands.cpp

HRESULT SelectPanTool(CommandCall& call);
HRESULT SelectZoomTool(CommandCall& call);
HRESULT SelectZoomRectTool(CommandCall& call);
HRESULT SelectSelectTool(CommandCall& call);
HRESULT RunStandardTool(CommandCall& call);

HRESULT PanUp(CommandCall& call);
HRESULT PanDown(CommandCall& call);
HRESULT PanRight(CommandCall& call);
HRESULT PanLeft(CommandCall& call);
HRESULT ZoomIn(CommandCall& call);
HRESULT ZoomOut(CommandCall& call);
HRESULT FitToWindow(CommandCall& call);
HRESULT PreviousView(CommandCall& call);
HRESULT NextView(CommandCall& call);
HRESULT ViewInNewWindow(CommandCall& call);

HRESULT GoToSheet(CommandCall& call, SheetStep step);
HRESULT Reload(CommandCall& call);
HRESULT Copy(CommandCall& call);
HRESULT QuickPrint(CommandCall& call);
HRESULT Abort(CommandCall& call);
HRESULT AbortPage(CommandCall& call);

// Files, menus, the navigator and the host: host_commands.cpp

HRESULT Open(CommandCall& call);
HRESULT OpenRecent(CommandCall& call);
HRESULT SaveAs(CommandCall& call);
HRESULT CloseFile(CommandCall& call);
HRESULT Properties(CommandCall& call);
HRESULT Quit(CommandCall& call);

HRESULT About(CommandCall& call);
HRESULT Update(CommandCall& call);
HRESULT FullView(CommandCall& call);
HRESULT VisitProductPage(CommandCall& call);
HRESULT OfferMarkupProduct(CommandCall& call);
HRESULT SuppressStartupPage(CommandCall& call);

/// The menus of the host's menu bar, by position.
enum class Menu { kFile, kEdit, kView, kTools, kHelp };
HRESULT OpenMenu(CommandCall& call, Menu menu);
HRESULT ShowDropDown(CommandCall& call);
HRESULT ShowContextMenu(CommandCall& call);
HRESULT ContextMenuRollover(CommandCall& call);

HRESULT Navigation(CommandCall& call);
HRESULT NavigationPane(CommandCall& call);
HRESULT DockNavigator(CommandCall& call);
HRESULT CloseDialogs(CommandCall& call);
HRESULT Layers(CommandCall& call);
HRESULT Views(CommandCall& call);

} // namespace mivra::Commands
