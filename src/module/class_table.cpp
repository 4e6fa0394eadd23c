#include "framework/com_server.h"

#include "control/com_receiver.h"
#include "control/page_viewer.h"
#include "control/viewer_proxy.h"
#include "module/component_registrar.h"
#include "panes/bookmarks_ctrl.h"
#include "panes/layers_ctrl.h"
#include "panes/markup_properties_ctrl.h"
#include "panes/markups_ctrl.h"
#include "panes/missing_fonts_ctrl.h"
#include "panes/object_properties_ctrl.h"
#include "panes/page_navigator_ctrl.h"
#include "panes/pane_containers.h"
#include "panes/sheet_list_ctrl.h"
#include "panes/sheet_properties_ctrl.h"
#include "panes/thumbnail_ctrl.h"
#include "panes/views_ctrl.h"
#include "support/viewer_state.h"
#include "tools/host_commands.h"
#include "tools/scene_commands.h"
#include "tools/select_tool.h"
#include "tools/view_tools.h"
#include "ui/command_handler.h"
#include "ui/command_map.h"
#include "ui/context_menu.h"
#include "ui/event_objects.h"
#include "ui/html_menu_widget.h"
#include "ui/rotated_text.h"

namespace mivra {
namespace {

using enum Registration;

// clang-format off
const ClassEntry kClasses[] = {
    {CLSID_CVnPageViewer, L"MivraViewer.VnPageViewer", L"Vantreel Mivra Viewer Control", CreateObject<CVnPageViewer>, kSafeControl},
    {CLSID_CVnMivraCmdHandlers, L"MivraViewer.VnMivraCmdHandlers", L"CVnMivraCmdHandlers Object", CreateObject<CVnMivraCmdHandlers>, kControl},
    {CLSID_CVnMivraViewerCommandMap, L"MivraViewer.VnMivraViewerCommandMap", L"CVnMivraViewerCommandMap Object", CreateObject<CVnMivraViewerCommandMap>, kControl},
    {CLSID_CVnMivraViewerCommandMapEntry, L"MivraViewer.VnMivraViewerCmdMapEntry", L"CVnMivraViewerCommandMapEntry Object", CreateObject<CVnMivraViewerCommandMapEntry>, kControl},
    {CLSID_CVnMivraViewerCommandHandler, L"MivraViewer.VnMivraViewerCmdHandler", L"CVnMivraViewerCommandHandler Object", CreateObject<CVnMivraViewerCommandHandler>, kControl},
    {CLSID_CVnPageViewerState, L"MivraViewer.VnPageViewerState", L"CVnPageViewerState Object", CreateObject<CVnPageViewerState>},
    {CLSID_CreateUIMenuItem, L"MivraViewer.CreateUIMenuItem", L"CreateUIMenuItem Object", CreateObject<CreateUIMenuItem>},
    {CLSID_CVnViewerEvent_ShowUiItem, L"MivraViewer.ShowUiItem", L"CVnViewerEvent_ShowUiItem Object", CreateObject<CVnViewerEvent_ShowUiItem>},
    {CLSID_CVnViewerEvent_UpdateUiItem, L"MivraViewer.UpdateUiItem", L"CVnViewerEvent_UpdateUiItem Object", CreateObject<CVnViewerEvent_UpdateUiItem>},
    {CLSID_CVnMivraContextMenu, L"MivraViewer.VnMivraContextMenu", L"CVnMivraContextMenu Object", CreateObject<CVnMivraContextMenu>, kControl},
    {CLSID_CVnMivraContextMenuListEntry, L"MivraViewer.VnMivraContextMenuEntry", L"CVnMivraContextMenuListEntry Object", CreateObject<CVnMivraContextMenuListEntry>, kControl},
    {CLSID_CMivraViewerComReceiver, L"MivraViewer.MivraViewerComReceiver", L"CMivraViewerComReceiver Object", CreateObject<CMivraViewerComReceiver>},
    {CLSID_CFitToWindowCmd, L"MivraViewer.FitToWindowCmd", L"CFitToWindowCmd Object", CreateObject<CFitToWindowCmd>},
    {CLSID_CMivraViewerProxy, L"MivraViewer.MivraViewerProxy", L"CMivraViewerProxy Object", CreateObject<CMivraViewerProxy>},
    {CLSID_CViewNewWindowCmd, L"MivraViewer.ViewNewWindowCmd", L"CViewNewWindowCmd Object", CreateObject<CViewNewWindowCmd>},
    {CLSID_CViewHistoryCmd, L"MivraViewer.ViewHistoryCmd", L"CViewHistoryCmd Object", CreateObject<CViewHistoryCmd>},
    {CLSID_CSelectTool, L"MivraViewer.SelectTool", L"CSelectTool Object", CreateObject<CSelectTool>},
    {CLSID_CZoomRectTool, L"MivraViewer.ZoomRectTool", L"CZoomRectTool Object", CreateObject<CZoomRectTool>},
    {CLSID_CZoomTool, L"MivraViewer.ZoomTool", L"CZoomTool Object", CreateObject<CZoomTool>},
    {CLSID_CIntelliZoomTool, L"MivraViewer.IntelliZoomTool", L"CIntelliZoomTool Object", CreateObject<CIntelliZoomTool>},
    {CLSID_CPanTool, L"MivraViewer.PanTool", L"CPanTool Object", CreateObject<CPanTool>},
    {CLSID_CHtmlMenuWidget, L"MivraViewer.HtmlMenuWidget", L"CHtmlMenuWidget Object", CreateObject<CHtmlMenuWidget>, kSafeControl},
    {CLSID_CPropertiesCtrl, L"MivraViewer.PropertiesCtrl", L"CPropertiesCtrl Object", CreateObject<CPropertiesCtrl>, kSafeControl},
    {CLSID_CMarkupPropertiesCtrl, L"MivraViewer.MarkupPropertiesCtrl", L"CMarkupPropertiesCtrl Object", CreateObject<CMarkupPropertiesCtrl>, kSafeControl},
    {CLSID_CObjectPropertiesCtrl, L"MivraViewer.ObjectPropertiesCtrl", L"CObjectPropertiesCtrl Object", CreateObject<CObjectPropertiesCtrl>, kSafeControl},
    {CLSID_CSheetPropertiesCtrl, L"MivraViewer.SheetPropertiesCtrl", L"CSheetPropertiesCtrl Object", CreateObject<CSheetPropertiesCtrl>, kSafeControl},
    {CLSID_CNavigationCtrl, L"MivraViewer.NavigationCtrl", L"CNavigationCtrl Object", CreateObject<CNavigationCtrl>, kSafeControl},
    {CLSID_CThumbnailCtrl, L"MivraViewer.ThumbnailCtrl", L"CThumbnailCtrl Object", CreateObject<CThumbnailCtrl>, kSafeControl},
    {CLSID_CSheetListCtrl, L"MivraViewer.SheetListCtrl", L"CSheetListCtrl Object", CreateObject<CSheetListCtrl>, kSafeControl},
    {CLSID_CMarkupsCtrl, L"MivraViewer.MarkupsCtrl", L"CMarkupsCtrl Object", CreateObject<CMarkupsCtrl>, kSafeControl},
    {CLSID_CBookmarksCtrl, L"MivraViewer.BookmarksCtrl", L"CBookmarksCtrl Object", CreateObject<CBookmarksCtrl>, kSafeControl},
    {CLSID_CViewsCtrl, L"MivraViewer.ViewsCtrl", L"CViewsCtrl Object", CreateObject<CViewsCtrl>, kSafeControl},
    {CLSID_CLayersCtrl, L"MivraViewer.LayersCtrl", L"CLayersCtrl Object", CreateObject<CLayersCtrl>, kSafeControl},
    {CLSID_CMissingFontsCtrl, L"MivraViewer.MissingFontsCtrl", L"CMissingFontsCtrl Object", CreateObject<CMissingFontsCtrl>, kSafeControl},
    {CLSID_CZoomCmd, L"MivraViewer.ZoomCmd", L"CZoomCmd Object", CreateObject<CZoomCmd>},
    {CLSID_CPanCmd, L"MivraViewer.PanCmd", L"CPanCmd Object", CreateObject<CPanCmd>},
    {CLSID_CZoomRectCmd, L"MivraViewer.ZoomRectCmd", L"CZoomRectCmd Object", CreateObject<CZoomRectCmd>},
    {CLSID_CPageNavigatorCtrl, L"MivraViewer.PageNavigatorCtrl", L"CPageNavigatorCtrl Object", CreateObject<CPageNavigatorCtrl>, kSafeControl},
    {CLSID_CRotatedUIText, L"MivraViewer.RotatedUIText", L"CRotatedUIText Object", CreateObject<CRotatedUIText>, kSafeControl},
    {CLSID_CCompReg, L"CCompReg.CCompReg", L"CCompReg Object", CreateObject<CCompReg>, kMainThreadObject},
};
// clang-format on

} // namespace

std::span<const ClassEntry> ClassTable()
{
    return kClasses;
}

} // namespace mivra
