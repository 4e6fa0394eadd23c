#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/reserved_members.h"
#include "control/viewer_scope.h"
#include "control/viewer_settings.h"
#include "framework/connection_point.h"
#include "framework/control.h"
#include "idl/control.h"
#include "idl/helpers.h"
#include "idl/model.h"
#include "idl/renderer.h"
#include "siblings/renderer/mivra_renderer.h"
#include "tools/tool_registry.h"
#include "tools/tool_stack.h"

struct IVnContextMenu;

namespace mivra {

class CCacheMan;
class CMivraViewerComReceiver;
class CMivraViewerProxy;
class CPrintMan;
class CVnPageViewFrame;
class CVnPageViewerUI;
class RecordQueue;
struct UiItemRecord;

// What a string of _Params describes: everything, the layers and view of a sheet, or the sheet and its view.
enum ParamsType : long { PARAMS_VIEWER, PARAMS_SHEET, PARAMS_DOCUMENT };

using ViewerAutomation = WithReservedMembers<Dual<IVnMivraViewer2, IVnMivraViewer, IVnPageViewer2, IVnViewer>>;

// The viewer control. Its members are grouped here as they are in the source files, one per concern.
//
// Whatever raises an event or calls the model may come back with the window closed, another document
// loaded or another sheet displayed. Objects stay alive through that (see ViewerScope), but members
// have to be read again.
class CVnPageViewer : public ComObject<ViewerAutomation, IVnStreamLength, ActiveXControl, EventSource> {
public:
    // Life cycle: page_viewer.cpp

    CVnPageViewer();
    ~CVnPageViewer() override;

    // The control behind any of its interfaces; null for null, a proxy and every other object.
    static CVnPageViewer* From(IUnknown* object);
    ViewerLink Link() { return ViewerLink(*this); }
    // The body of every member that hosts call: a ViewerScope around the exception boundary.
    // E_FAIL, without running the body, while the control is being destroyed.
    template <class Body>
    HRESULT Enter(Body&& body) noexcept
    {
        const ViewerScope scope(*this);
        return scope ? Boundary(std::forward<Body>(body)) : E_FAIL;
    }

    // The control as its dual interface, which also serves as its IUnknown and IDispatch.
    IVnMivraViewer2* Automation() { return this; }
    KeptClass& HostHelperClass() { return hostHelperClass_; }
    // True when any bit of the mask is set.
    bool InState(ULONG mask) const;
    // Whether a document load or a page load is being aborted.
    bool IsAborting() const;
    void SetState(ULONG mask);
    void ClearState(ULONG mask);
    // The host's handler, looked up afresh; null in a bare host.
    ComPtr<IVnServiceHandler> ServiceHandler();

    // Each of these may be null. The UI object is there from construction until the window is gone.
    CVnPageViewerUI* Ui() const { return ui_.get(); }
    ComPtr<IVnDocument> Document() const { return document_; }
    ComPtr<IVnPage> CurrentPage() const { return page_; }
    ComPtr<IVnItemCollection> Pages() const;
    IViewCanvas* Canvas() const { return canvas_.Get(); }
    IVnContextMenu* ContextMenu() const { return contextMenu_.Get(); }
    IDataChangeCommandTransmitter* Transmitter() const { return commandTransmitter_.Get(); }
    // The host's handler as it was found at window creation; null once the window is gone.
    ComPtr<IVnZpxViewer> HostViewer() const { return hostViewer_; }

    ToolStack& Tools() { return tools_; }
    bool IsCurrentToolActive() const { return tools_.IsCurrentActive(); }
    CCacheMan& PageCache() { return *pageCache_; }
    ViewerSettings& Settings() { return settings_; }
    HistoryRecording& History() { return history_; }
    // Whether the host lets the QUIT command close it.
    bool IsQuitAllowed() const { return quitAllowed_; }
    // False while the host draws the context menu itself.
    bool OwnsContextMenu() const { return ownContextMenu_; }

    // Window and drawing: page_viewer_window.cpp

    STDMETHODIMP _InvalidateControl() override;
    // The UI window; null without a frame.
    HWND GetClientWindow() const;
    void InvalidateCanvas();
    // Applies the colours again first, while the paper is visible.
    void Invalidate();

    // UI items: page_viewer_items.cpp

    // Queues a record for one of the WM_VIEWER_ messages, whose handler raises the matching event.
    // Both posts refuse while there is no UI window and once the control is shutting down.
    bool PostRecord(UINT message, UiItemRecord record);
    // Needs only the control window; the record is lost without it.
    bool PostRecordToWindow(UINT message, UiItemRecord record);
    bool PostToUiWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs the message's handler before it returns. Nothing happens without the control window.
    void SendRecord(UINT message, const UiItemRecord& record);
    // Hand a show or an update to the UI object; E_FAIL once the control is shutting down.
    HRESULT ForwardUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, HWND focus = nullptr);
    HRESULT ForwardUpdateUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data);
    // ForwardUiItem with a boolean state and the data 0.
    HRESULT ShowUiItem(std::wstring_view name, bool shown);
    void RefreshRecentFiles();

    // Events: page_viewer_events.cpp. None of the Fire members throws.

    STDMETHODIMP _DoExecuteURL(IDispatch* link, long index, VARIANT_BOOL* handled) override;
    STDMETHODIMP _DoOverURL(long x, long y, IDispatch* link, VARIANT_BOOL* handled) override;
    STDMETHODIMP _DoLeaveURL(long x, long y, IDispatch* link, VARIANT_BOOL* handled) override;
    // True when the host handled the event.
    bool DoExecuteURL(IDispatch* link, long index);
    bool DoOverURL(long x, long y, IDispatch* link);
    void DoLeaveURL(long x, long y, IDispatch* link);

    void FireOnBeginDraw(long reason, IDispatch* rect);
    void FireOnEndDraw(long reason, const VARIANT& result);
    void FireOnMouseMove(long buttons, long x, long y, IDispatch* handled);
    void FireOnLButtonDown(long x, long y, IDispatch* handled);
    void FireOnLButtonUp(long x, long y, IDispatch* handled);
    void FireOnLButtonDblClick(long x, long y, IDispatch* handled);
    void FireOnMButtonDown(long x, long y, IDispatch* handled);
    void FireOnMButtonUp(long x, long y, IDispatch* handled);
    void FireOnMButtonDblClick(long x, long y, IDispatch* handled);
    void FireOnRButtonDown(long x, long y, IDispatch* handled);
    void FireOnRButtonUp(long x, long y, IDispatch* handled);
    void FireOnRButtonDblClick(long x, long y, IDispatch* handled);
    void FireOnMouseWheel(long x, long y, long delta, IDispatch* handled);
    void FireOnKeyDown(long key, IDispatch* handled);
    void FireOnKeyUp(long key, IDispatch* handled);
    void FireOnOverObject(IDispatch* node, IDispatch* handled);
    void FireOnLeaveObject(IDispatch* node);
    void FireOnSelectObject(IDispatch* node, IDispatch* handled);
    void FireOnCommand(long message, long wParam, long lParam, IDispatch* handled);
    void FireOnExecuteURL(IDispatch* link, long index, IDispatch* handled);
    void FireOnOverURL(long x, long y, IDispatch* link, IDispatch* handled);
    void FireOnLeaveURL(long x, long y, IDispatch* link);
    // True when the host keeps the item.
    bool FireOnUnloadItem(std::wstring_view type, const VARIANT& state, IDispatch* item);

    // Sources and aborts: page_viewer_source.cpp

    STDMETHODIMP put_SourcePath(BSTR value) override;
    STDMETHODIMP put__SourceStream(IUnknown* value) override;
    STDMETHODIMP put__FileName(BSTR value) override;
    STDMETHODIMP put__DocumentName(BSTR value) override;
    STDMETHODIMP get__LocalFilePath(BSTR* value) override;
    STDMETHODIMP get__StreamLength(VARIANT* bytes) override;
    STDMETHODIMP put__StreamLength(VARIANT bytes) override;
    STDMETHODIMP _AbortDocumentLoad(VARIANT_BOOL applicationShutdown) override;
    STDMETHODIMP _AbortPageLoad() override;

    // The course of a load: page_viewer_loading.cpp

    STDMETHODIMP _DisplayPage(BSTR name) override;
    STDMETHODIMP _LoadPage(IDispatch* page, VARIANT_BOOL printing) override;
    void OnDocumentLoadBegin();
    void OnPageAvailable(IDispatch* page);
    void OnDocumentLoadEnd(long result);
    void OnPageLoadEnd(IDispatch* page, long result);
    // The current page's index in Pages, from 0; -1 without a page and the count when it is not there.
    long GetCurrentPageIndex() const;
    // Enables NEXT, PREVIOUS, LAST and FIRST by the current sheet's place in sheet order.
    void UpdateSheetCommands();

    // Page selection: page_viewer_page.cpp

    STDMETHODIMP get_Page(VARIANT* value) override;
    STDMETHODIMP put_Page(VARIANT value) override;
    STDMETHODIMP get_Pages(IDispatch** value) override;
    STDMETHODIMP get_PageLoaded(VARIANT_BOOL* value) override;
    STDMETHODIMP get_DocumentLoaded(VARIANT_BOOL* value) override;
    STDMETHODIMP WaitForPageLoaded() override;
    STDMETHODIMP put__SelectedSheets(VARIANT value) override;

    // What the model reports besides its loads: page_viewer_notifications.cpp

    void OnDocumentProgress(long percent);
    void OnPageProgress(long percent);
    void OnBookmarks();
    void OnDocumentProperties(IDispatch* properties);
    void OnUpdatedThumbnail(IDispatch* page);
    void OnPaperColorReceived();
    void OnCollectionChanged(BSTR collectionName, BSTR item);
    void OnSetView(BSTR viewName);
    void OnObjectDefinitionChanged();
    void OnPagePropertiesChanged();
    void OnSceneWarning(ULONG code, const VARIANT& data);
    void OnSceneError(ULONG code, const VARIANT& data);
    // Null when the document has no bookmarks.
    ComPtr<IDispatch> GetBookmarkRoot() const;

    // Accessors and command states: page_viewer_accessors.cpp

    STDMETHODIMP get_SourcePath(BSTR* value) override;
    STDMETHODIMP get_Viewer(IDispatch** value) override;
    STDMETHODIMP get_ContextMenu(IDispatch** value) override;
    STDMETHODIMP get_DocumentHandler(IDispatch** value) override;
    STDMETHODIMP get_DocumentType(BSTR* value) override;
    STDMETHODIMP get_Document(IDispatch** value) override;
    STDMETHODIMP get_DocumentName(BSTR* value) override;
    STDMETHODIMP get_MissingFonts(IDispatch** value) override;
    STDMETHODIMP get__FrameWindow(VARIANT* value) override;
    STDMETHODIMP get__ClientWindow(VARIANT* value) override;
    STDMETHODIMP get__ActiveWindow(VARIANT* value) override;
    STDMETHODIMP get__Canvas(VARIANT* value) override;
    STDMETHODIMP get__LocalizedResourceHandle(VARIANT* value) override;
    STDMETHODIMP get__StateManager(IDispatch** value) override;
    STDMETHODIMP put__StateManager(IDispatch* value) override;
    STDMETHODIMP get__IsPrinting(VARIANT_BOOL* value) override;
    STDMETHODIMP get__ConfigDir(BSTR* value) override;
    STDMETHODIMP _GetToolStack(VARIANT* toolStack) override;
    STDMETHODIMP get__CommandMap(VARIANT* commandMap) override;
    STDMETHODIMP ShowCommand(BSTR command, VARIANT_BOOL show) override;
    STDMETHODIMP EnableCommand(BSTR command, VARIANT_BOOL state) override;
    STDMETHODIMP SetCommandToggle(BSTR command, VARIANT_BOOL state) override;
    STDMETHODIMP _SetUICommandToggle(BSTR name, VARIANT_BOOL checked) override;
    STDMETHODIMP get__CommandEnabled(BSTR command, VARIANT_BOOL* value) override;
    STDMETHODIMP get__CommandShown(BSTR command, VARIANT_BOOL* value) override;
    STDMETHODIMP get__CommandToggled(BSTR command, VARIANT_BOOL* value) override;
    STDMETHODIMP put__EnableOpen(VARIANT_BOOL value) override;
    STDMETHODIMP put__EnablePrint(VARIANT_BOOL value) override;
    STDMETHODIMP _CndUpdateUiItem(BSTR name, VARIANT state, VARIANT data) override;
    STDMETHODIMP _CndShowUiItem(BSTR name, VARIANT state, VARIANT data, VARIANT hwndFocus) override;
    // Tells the host's viewer that the view of a loaded sheet has changed.
    void SetHostDirty();

    // Errors and warnings

    STDMETHODIMP _ShowErrorDialog(long group, long code, BSTR function, long line) override;
    STDMETHODIMP _ShowWarningDialog(long group, long code, BSTR function, long line) override;
    // -1 when the user declines to give a password.
    HRESULT ReportError(LONG group, LONG code, const VARIANT& data);
    void ReportWarning(LONG group, LONG code, const VARIANT& data);
    void ReportPageError(LONG group, LONG code, const VARIANT& data);
    void ReportPageWarning(LONG group, LONG code, const VARIANT& data);

    // Dispatch: page_viewer_dispatch.cpp

    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;
    STDMETHODIMP put__SourcePath(BSTR value) override;
    STDMETHODIMP get__SourcePath(BSTR* value) override;

    // Preferences: page_viewer_preferences.cpp

    STDMETHODIMP _GetPreferences() override;
    STDMETHODIMP _PutPreferences() override;
    STDMETHODIMP _RestoreDefaultPreferences() override;
    std::wstring PreferencesProductName() const;
    // Both answer a Win32 error code.
    LSTATUS LoadPreferences();
    LSTATUS PutPreferences();
    void RestoreDefaultPreferences();

    // Parameter strings: page_viewer_parameters.cpp

    STDMETHODIMP put__Params(long paramsType, BSTR value) override;
    STDMETHODIMP get__Params(long paramsType, BSTR* value) override;
    STDMETHODIMP put__ViewerParams(BSTR value) override;
    STDMETHODIMP get__ViewerParams(BSTR* value) override;
    STDMETHODIMP get__DocumentParams(BSTR* value) override;
    STDMETHODIMP get__HistoryParams(BSTR* value) override;

    // Navigation and view history: page_viewer_navigation.cpp

    STDMETHODIMP NavigateToUrl(BSTR url) override;
    STDMETHODIMP _SaveHistory() override;
    STDMETHODIMP _GoBack() override;
    STDMETHODIMP _GoForward() override;
    STDMETHODIMP _ShowHelp(BSTR topic) override;
    STDMETHODIMP SetView(double left, double bottom, double right, double top) override;
    STDMETHODIMP put_View(IDispatch* value) override;
    HRESULT NavigateAndSaveHistory(std::wstring_view url);

    // Commands and event groups: page_viewer_commands.cpp

    STDMETHODIMP ExecuteCommand(BSTR command) override;
    STDMETHODIMP ExecuteCommandEx(BSTR command, long value) override;
    STDMETHODIMP DoExecuteCommandEx(BSTR command, long value, long* handled) override;
    STDMETHODIMP _DoEventGroup(VARIANT data, VARIANT_BOOL block) override;
    STDMETHODIMP _FireEventGroup(VARIANT_BOOL block) override;
    STDMETHODIMP _AddGroupShowUiItem(BSTR command, VARIANT_BOOL state) override;
    STDMETHODIMP _AddGroupEnableUiItem(BSTR command, VARIANT_BOOL state) override;
    STDMETHODIMP _AddGroupToggleUiItem(BSTR command, VARIANT_BOOL state) override;
    STDMETHODIMP _AddGroupContextMenuItem(BSTR id, BSTR command, BSTR image, BSTR text, BSTR mnemonic, BSTR shortcut,
                                          long index, long enabled) override;
    STDMETHODIMP _AddGroupSetContextMenuLocation(long value) override;
    STDMETHODIMP _AddGroupShowContextMenu() override;

    // Display properties: page_viewer_display.cpp and page_viewer_colors.cpp

    STDMETHODIMP get_BackColor(OLE_COLOR* value) override;
    STDMETHODIMP put_BackColor(OLE_COLOR value) override;
    STDMETHODIMP get_HighlightLinks(VARIANT_BOOL* value) override;
    STDMETHODIMP put_HighlightLinks(VARIANT_BOOL value) override;
    STDMETHODIMP get_HyperlinkColor(OLE_COLOR* value) override;
    STDMETHODIMP put_HyperlinkColor(OLE_COLOR value) override;
    STDMETHODIMP get_HyperlinkTooltipsVisible(VARIANT_BOOL* value) override;
    STDMETHODIMP put_HyperlinkTooltipsVisible(VARIANT_BOOL value) override;
    STDMETHODIMP get_LinksEnabled(VARIANT_BOOL* value) override;
    STDMETHODIMP put_LinksEnabled(VARIANT_BOOL value) override;
    STDMETHODIMP get_MarkupsVisible(VARIANT_BOOL* value) override;
    STDMETHODIMP put_MarkupsVisible(VARIANT_BOOL value) override;
    STDMETHODIMP get_NotifyMissingFonts(VARIANT_BOOL* value) override;
    STDMETHODIMP put_NotifyMissingFonts(VARIANT_BOOL value) override;
    STDMETHODIMP get_ObjectHighlightColor(OLE_COLOR* value) override;
    STDMETHODIMP put_ObjectHighlightColor(OLE_COLOR value) override;
    STDMETHODIMP get_ObjectSelectedColor(OLE_COLOR* value) override;
    STDMETHODIMP put_ObjectSelectedColor(OLE_COLOR value) override;
    STDMETHODIMP get_PanIncrement(long* value) override;
    STDMETHODIMP put_PanIncrement(long value) override;
    STDMETHODIMP get_PaperColor(OLE_COLOR* value) override;
    STDMETHODIMP put_PaperColor(OLE_COLOR value) override;
    STDMETHODIMP get_PaperVisible(VARIANT_BOOL* value) override;
    STDMETHODIMP put_PaperVisible(VARIANT_BOOL value) override;
    STDMETHODIMP get_SingleClickHyperlink(VARIANT_BOOL* value) override;
    STDMETHODIMP put_SingleClickHyperlink(VARIANT_BOOL value) override;
    STDMETHODIMP get_TilesVisible(VARIANT_BOOL* value) override;
    STDMETHODIMP put_TilesVisible(VARIANT_BOOL value) override;
    STDMETHODIMP get_ToolbarVisible(VARIANT_BOOL* value) override;
    STDMETHODIMP put_ToolbarVisible(VARIANT_BOOL value) override;
    STDMETHODIMP get_UserInterfaceEnabled(VARIANT_BOOL* value) override;
    STDMETHODIMP put_UserInterfaceEnabled(VARIANT_BOOL value) override;
    STDMETHODIMP get_ZoomIncrement(long* value) override;
    STDMETHODIMP put_ZoomIncrement(long value) override;
    STDMETHODIMP RestoreColors() override;
    STDMETHODIMP SetBlackAndWhite() override;
    STDMETHODIMP SetClearScale() override;
    STDMETHODIMP SwapColors(OLE_COLOR oldColor, OLE_COLOR newColor) override;
    STDMETHODIMP get__IsGreeking(VARIANT_BOOL* value) override;
    STDMETHODIMP get__TilesEnabled(VARIANT_BOOL* value) override;
    STDMETHODIMP put__TilesEnabled(VARIANT_BOOL value) override;
    STDMETHODIMP put__MarkupStatusHighlightVisible(VARIANT_BOOL visible) override;
    STDMETHODIMP get__MarkupStatusHighlightVisible(VARIANT_BOOL* visible) override;
    STDMETHODIMP get_ObjectHighlightingEnabled(VARIANT_BOOL* value) override;
    STDMETHODIMP put_ObjectHighlightingEnabled(VARIANT_BOOL value) override;
    STDMETHODIMP _DisableToolSwitchingBetweenDocuments() override;
    // The view canvas's scene, borrowed; null when there is none.
    MivraScene* GetScene() const;
    void ApplyColors(bool invalidate);
    void SuspendLinksForPageLoad();

    // Coordinates: page_viewer_transforms.cpp

    STDMETHODIMP TransformPoint(VARIANT* srcPoint, VARIANT* dstPoint) override;
    STDMETHODIMP TransformPointC(long srcType, double* srcPnt, long dstType, double* dstPnt) override;
    STDMETHODIMP TransformPoint2(long srcType, double srcX, double srcY, double srcZ, long dstType, VARIANT* dstX,
                                 VARIANT* dstY, VARIANT* dstZ) override;
    STDMETHODIMP _PaperToScreen(double* x, double* y) override;
    STDMETHODIMP _ScreenToPaper(double* x, double* y) override;

    // Drawing into device contexts: page_viewer_drawing.cpp and page_viewer_picture.cpp

    STDMETHODIMP Print(HDC dc, double left, double bottom, double right, double top, RECT rectClient,
                       VARIANT_BOOL whiteBackground) override;
    STDMETHODIMP PrintEx(long dc, double left, double bottom, double right, double top,
                         VARIANT_BOOL whiteBackground) override;
    STDMETHODIMP _Print(HDC dc, double left, double bottom, double right, double top, RECT clientRect,
                        VARIANT_BOOL bkWhite, VARIANT_BOOL backPageOn, VARIANT_BOOL maintainAspectRatio,
                        unsigned char outSideEdges) override;
    STDMETHODIMP DrawToDC(long dc, long left, long top, long right, long bottom) override;
    STDMETHODIMP SimplePrint(VARIANT_BOOL fullPage, VARIANT_BOOL whiteBackground) override;
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    // What the view shows, undistorted and without the paper.
    HRESULT PrintCurrentView(HDC dc, const RECT& place, VARIANT_BOOL whiteBackground);

    // The print manager: page_viewer_printing.cpp

    STDMETHODIMP ShowPrintDialog() override;
    void QuickPrint();
    // Null without a window.
    CPrintMan* PrintManager() const { return printManager_.get(); }

    // The current sheet's content: page_viewer_content.cpp

    STDMETHODIMP get_Layers(IDispatch** value) override;
    STDMETHODIMP get_Links(IDispatch** value) override;
    STDMETHODIMP get_NamedViews(IDispatch** value) override;
    STDMETHODIMP get_ObjectNodes(IDispatch** value) override;
    STDMETHODIMP put__LayersOn(BSTR value) override;
    STDMETHODIMP get__LayersOn(BSTR* value) override;
    STDMETHODIMP put__LayersOff(BSTR value) override;
    STDMETHODIMP get__LayersOff(BSTR* value) override;
    STDMETHODIMP put__LiteralLayersOn(BSTR value) override;
    STDMETHODIMP put__LiteralLayersOff(BSTR value) override;
    STDMETHODIMP get_LayersExpression(BSTR* layerExpr) override;
    STDMETHODIMP put_LayersExpression(BSTR value) override;
    STDMETHODIMP _ClearLayerExpressions() override;
    STDMETHODIMP get_View(IDispatch** value) override;
    STDMETHODIMP put__View(BSTR value) override;
    STDMETHODIMP get__View(BSTR* value) override;
    STDMETHODIMP put__PageDescriptor(BSTR value) override;
    STDMETHODIMP get__PageDescriptor(BSTR* value) override;
    STDMETHODIMP Select(long x, long y, IDispatch** node) override;
    // Null without a current page.
    ComPtr<IVnItemCollection> GetPageLayers() const;
    ComPtr<IVnItemCollection> GetPageLinks() const;
    ComPtr<IVnItemCollection> GetPageNamedViews() const;
    ComPtr<IVnItemCollection> GetPageObjectNodes() const;

    // Hover and selection: page_viewer_selection.cpp

    STDMETHODIMP _DoOverObject(IDispatch* objectNode) override;
    STDMETHODIMP _DoLeaveObject(IDispatch* objectNode) override;
    STDMETHODIMP _DoSelectObject(IDispatch* objectNode) override;
    // A null node clears the selection.
    void DoSelectObject(IDispatch* node);

private:
    friend class ViewerScope;

    // What was asked for before it could be done.
    struct KeptRequests {
        // Loaded by window creation; the path wins.
        std::wstring sourcePath;
        ComPtr<IStream> sourceStream;
        // Names and values, replayed by window creation.
        std::vector<std::pair<std::wstring, long>> commands;
        // Applied when the next sheet is displayed.
        std::wstring params;
        // From a new document until its first sheet is displayed, every parameter string is kept.
        bool paramsPending = true;
        // A page that the running load had not reached; applied at its end.
        Variant page;
    };

    // The Win32 events behind the waits, all of manual reset.
    struct LoadSignals {
        LoadSignals();
        ~LoadSignals();

        UniqueHandle pageLoaded;
        UniqueHandle documentLoaded;
        // Reset only while LoadDocument hands a source over.
        UniqueHandle noDocumentLoadRunning;
        // pageLoaded was signalled because no sheet will come.
        bool gaveUpOnPage = false;
    };

    // A file, or a stream with the address that it was opened from.
    struct Source {
        std::wstring path = {};
        ComPtr<IUnknown> stream = {};
        std::wstring address = {};
    };

    enum class Aborted { kDocument, kPage };

    static constexpr long kProgressUnchanged = -1;
    // Marks a record message that is sent rather than posted: only its own record is delivered.
    static constexpr LPARAM kSentRecord = 1;

    HRESULT FinalConstruct() override;
    void FinalRelease() override;
    // Keeps an object until the outermost ViewerScope ends.
    void Retire(IUnknown* object);
    void LeaveScope() noexcept;
    void DisposeOfWindowObjects();
    void ClearPendingSource();

    HWND CreateControlWindow(HWND parent, const RECT& place) override;
    void AdoptHostSettings(IVnServiceHandler& host);
    void CreateWindows(HWND parent, const RECT& place);
    void CreatePrintManager(HWND parent);
    void CreateCommandFramework();
    void CreateView();
    void ReplayKeptRequests();
    bool IsWindowReady() const;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Reply OnTimer(WPARAM wParam, LPARAM lParam);
    HRESULT OnDraw(const DrawInfo& info) override;
    void FitCanvas();
    void ShowChildWindows();
    void FocusClientWindow();
    void OnDestroy();
    void OnFinalMessage(HWND window) override;

    bool CanPost() const;
    void DeliverUpTo(WPARAM ticket);
    void DeliverSent(UINT message, WPARAM ticket);
    bool DeliverEarly(UINT first, UINT last);
    void DeliverPredecessors(UINT message, const UiItemRecord& record);
    void Deliver(UINT message, const UiItemRecord& record);
    void OnBeginLoadItemMessage(const UiItemRecord& record);
    void OnShowUiItemMessage(const UiItemRecord& record);
    void OnUpdateUiItemMessage(const UiItemRecord& record);
    void OnPageAvailableMessage(const UiItemRecord& record);
    void OnEventGroupMessage(const UiItemRecord& record);
    void OnExecuteCommandExMessage(const UiItemRecord& record);
    void OnEndLoadItemMessage(const UiItemRecord& record);
    void DiscardPostedMessages(Aborted what);
    void DetachRecordsFromDocument();
    void PostProgress(long documentPercent, long pagePercent);
    void PostRefreshes(std::initializer_list<UINT> messages);
    void PostUpdateUnlessAborting(std::wstring_view name, IDispatch* data);
    void AddToRecentFiles(std::wstring_view path);
    // Without effect once the UI object is gone.
    void SetCommandEnabled(std::wstring_view name, bool enabled);
    // Both throw E_FAIL when it is missing.
    CVnPageViewerUI& RequireUi() const;
    CVnPageViewerUI& RequireUiWindow() const;

    // Packs the arguments inside the boundary too.
    template <class Event, class... Arguments>
    void Fire(const Event& event, const Arguments&... arguments)
    {
        Enter([&] { return events_.Fire(static_cast<DISPID>(event.position + 1), {Variant(arguments)...}); });
    }
    // For the events from which the panes build their picture of the document, and whose order therefore counts.
    template <class Event, class... Arguments>
    void Announce(const Event& event, const Arguments&... arguments)
    {
        Enter([&] { events_.Announce(static_cast<DISPID>(event.position + 1), {Variant(arguments)...}); });
    }
    // True when the host handled the event.
    bool FireOnInitLoadItem(std::wstring_view type, IDispatch* item);

    bool HostKeepsDocument();
    HRESULT LoadRemoteSource(const std::wstring& url);
    HRESULT LoadStream(const Source& source);
    HRESULT StartLoad(const Source& source);
    ComPtr<IVnDocument> LoadDocument(const Source& source);
    ComPtr<IVnDocument> HandOver(const Source& source, bool& announced);
    void AnnounceDocumentLoad();
    void EndUnstartedLoad(ULONG loading);
    void AttachStreamLength(IUnknown* stream);
    bool AbortRunningLoads();
    void AbortRunningPageLoad();

    HRESULT CreateDocumentObject();
    HRESULT RecreateDocument();
    void ReleaseDocumentMembers();
    HRESULT SwitchToPage(std::wstring_view name, ComPtr<IVnPage>& original);
    void SaveViewOfCurrentPage();
    void LeaveCurrentPage();
    void AnnouncePageLoad(std::wstring_view savedView);
    HRESULT ShowCurrentPage(IVnPage* original);
    void ApplyMarkupSettings(IVnPage& page) const;
    void SweepNamedViews();
    void RestartSelectTool();

    bool HostKeepsSheet();
    HRESULT SelectPage(std::wstring_view name);
    HRESULT SelectPageByText(const std::wstring& argument);
    void ApplyPendingPage();
    void ExpectPage();
    void GiveUpOnPage();
    HRESULT SelectNoPage();

    HRESULT GetKeptOrCurrentParams(ParamsType type, BSTR* value);
    void ApplyKeptParams();
    void AddToEventGroup(IDispatch* member);

    COLORREF PaperColorInUse() const;
    COLORREF BackgroundInUse() const;
    void ApplyColorsTo(MivraScene& scene);
    void ApplyLinkHighlight(bool on);
    // The document's pages, and the current one when it is a private copy.
    std::vector<ComPtr<IVnPage>> AllPages() const;

    HRESULT DrawCurrentView(HDC dc, const RECT& place, VARIANT_BOOL white, VARIANT_BOOL paper, VARIANT_BOOL keepAspect);
    HRESULT RenderKeptSource(STGMEDIUM& medium);
    HRESULT RenderPageToMetafile(STGMEDIUM& medium);
    ComPtr<IVnPage> TakeKeptPage(IVnItemCollection* pages);
    // Hosts set views many times a second.
    ComPtr<IVnPageView> CreateNamedView();

    void HighlightObject(IDispatch* node, bool highlighted);
    void AnnounceNoSelection();

    void UpdateHistoryCommands();
    void PostRecentFilesItems(IRecentFilesList& list);

    // Loaded ahead, so that the panes and printing find them by name. Freed last.
    UniqueLibrary imagingLibrary_;
    UniqueLibrary instantPrintingLibrary_;

    ConnectionPoint events_{*this, DIID_IVnViewerEvents};
    ConnectionPoint propertyEvents_{*this, IID_IPropertyNotifySink};

    int scopeDepth_ = 0;
    std::vector<ComPtr<IUnknown>> retired_;
    // Set when the window is gone. What served it is disposed of when the outermost scope ends.
    bool windowObjectsRetired_ = false;
    // Set by the destructor.
    bool releasing_ = false;
    LoadSignals signals_;

    ViewerSettings settings_;
    HistoryRecording history_;
    KeptRequests kept_;
    ComPtr<IVnPageViewerState> state_;
    ComPtr<CMivraViewerProxy> proxy_;
    ComPtr<CMivraViewerComReceiver> receiver_;
    std::unique_ptr<RecordQueue> records_;

    ComPtr<IVnDocument> document_;
    std::wstring documentName_;
    // As reported through IVnStreamLength for the next stream; 0 when unknown.
    ULONG streamLength_ = 0;
    // Of the pages, in the order of Pages.
    std::vector<double> orderKeys_;
    ComPtr<IVnPage> page_;
    ComPtr<IVnPagePaper> paper_;
    // The selected object nodes of the current sheet.
    ComPtr<IVnItemCollection> selection_;
    // Group and code of the warnings shown for this document.
    std::set<std::pair<LONG, LONG>> reportedWarnings_;
    std::unique_ptr<CCacheMan> pageCache_;

    std::unique_ptr<CVnPageViewerUI> ui_;
    std::unique_ptr<CVnPageViewerUI> retiredUi_;
    std::unique_ptr<CVnPageViewFrame> frame_;
    ComPtr<IViewCanvas> canvas_;
    std::unique_ptr<CPrintMan> printManager_;
    MivraSelectCanvas selectCanvas_;
    // The control window's update rectangle at its last WM_PAINT; valid only when it was not empty.
    RECT updateRect_{};
    bool updateRectValid_ = false;
    ComPtr<IVnContextMenu> contextMenu_;
    ComPtr<IVnItemCollection> eventGroup_;
    // The classes of the views that SetView makes and of the host helper, asked for once.
    KeptClass viewClass_{CLSID_CVnPageView};
    KeptClass hostHelperClass_{CLSID_HostHelper};
    bool ownContextMenu_ = true;
    // Set while a picture is rendered for the data object.
    bool dirtyMarkSuppressed_ = false;

    ComPtr<IVnZpxViewer> hostViewer_;
    // The host viewer's product name, kept when the window goes: its preferences stay under its key.
    std::optional<std::wstring> closedHostProductName_;
    bool quitAllowed_ = false;
    std::wstring configDir_;

    ComPtr<IDataChangeCommandReceiver> commandReceiver_;
    ComPtr<IDataChangeCommandTransmitter> commandTransmitter_;
    ToolRegistry toolRegistry_;
    ToolStack tools_;
};

} // namespace mivra
