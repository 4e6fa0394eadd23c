#pragma once

#include "framework/variant.h"
#include "framework/window.h"
#include "ui/command_state.h"

#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IHtmlMenuWidget;
struct ITool2;
struct IViewCanvas;

namespace mivra {

class CMissingFontDialog;
class CNavigationDialog;
class CommandTable;
class CPreferencesDialog;
class CProgressWindow;
class CVnPageViewer;
class ToolRegistry;
class ToolStack;

/// The window that lies over the sheet and takes its input, with the command table and the dialogs.
///
/// A host may close the control from inside any event. This object then lives on until the call has unwound, but its
/// window does not: after an event, Exists tells whether there is anything left to do.
class CVnPageViewerUI : public Window {
public:
    // Life cycle: page_viewer_ui.cpp

    explicit CVnPageViewerUI(CVnPageViewer& control);
    ~CVnPageViewerUI() override;

    /// Creates the (hidden) window, the dialogs and the default context menu, and reports the initial command states.
    /// The canvas may be null.
    HWND Create(HWND parent, const RECT& bounds, IViewCanvas* canvas, ToolStack& tools, ToolRegistry& registry);
    /// The open preferences, missing-font or password dialog, else the UI window.
    HWND GetActiveWindow() const;
    /// Null in a host that has a navigator of its own.
    HWND NavigationWindow() const;
    void SetQuitWindow(HWND window) { quitWindow_ = window; }
    HWND QuitWindow() const { return quitWindow_; }
    void BuildDefaultContextMenu();
    /// Whether the host says, with VARIANT_TRUE, that it docks a navigator of its own.
    bool HostHasNavigator() const;
    /// From now on no new control of this process asks its host about a navigator.
    static void StopAskingForHostNavigator();

    /// Runs a dialog over the UI window. It ends with 0 when the window is destroyed under it.
    INT_PTR RunModal(Dialog& dialog);
    /// A message box from two resource strings, after which the UI window has the focus again.
    int ShowMessageBox(UINT textId, UINT captionId, UINT style);
    void Focus() const;

    // Commands and UI items: page_viewer_ui_commands.cpp

    /// Change a command's state and report it to the host. A name without a row is still reported.
    void SetCommandShown(std::wstring_view name, CommandFlag shown);
    void SetCommandEnabled(std::wstring_view name, CommandFlag enabled);
    void SetCommandToggle(std::wstring_view name, CommandFlag toggled);
    /// The same without a report.
    void SetEntryShown(std::wstring_view name, CommandFlag shown);
    void SetEntryEnabled(std::wstring_view name, CommandFlag enabled);
    void SetEntryToggled(std::wstring_view name, CommandFlag toggled);
    /// A name without a row counts as shown, not enabled and not toggled.
    bool IsCommandShown(std::wstring_view name) const;
    bool IsCommandEnabled(std::wstring_view name) const;
    bool IsCommandToggled(std::wstring_view name) const;
    /// The WM_COMMAND identifier of a command; post it with kCommandFromAutomation as high word.
    std::optional<int> FindCommandId(std::wstring_view name) const;
    /// A new automation view of the command table.
    HRESULT CreateCommandMap(IDispatch** map);

    /// Post a UI item to the control window. Showing an item also toggles the command of its name.
    void PostShowUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, HWND focus = nullptr);
    void PostUpdateUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data);

    // Errors and questions: page_viewer_ui_reports.cpp

    /// Post an "ERROR" or "WARNING" item. With kReportAboutDocument or kReportAboutPage as the line, that load is held
    /// until the item has been dealt with.
    void ReportError(LONG group, LONG code, std::wstring_view source, LONG line);
    void ReportWarning(LONG group, LONG code, std::wstring_view source, LONG line);
    /// What the control does with its own OnShowUiItem event: help, errors and warnings.
    void HandleShownItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, IDispatch* handled);
    /// Tells the user that the password was wrong.
    void ShowMessage();
    /// Empty when the user declines.
    std::optional<Bstr> PromptPassword();
    /// Asks whether content outside the document may be opened; false for Cancel.
    bool AskOkCancel(std::wstring_view first, std::wstring_view second);

    // Tools: page_viewer_ui_tools.cpp

    /// Held, because whatever a tool sets off may take it off the stack.
    ComPtr<ITool2> CurrentTool() const;
    /// An initialised tool, or null.
    ComPtr<ITool2> CreateTool(const wchar_t* progId, bool transient);
    /// Makes a new tool the permanent one and toggles its command.
    void SelectTool(const wchar_t* progId, std::wstring_view command);
    void SelectPanTool();
    /// Pushes the pan tool onto an empty stack, once per object.
    void SelectInitialTool();
    /// Pops a tool that was pushed for one gesture, unless something has replaced it since.
    void PopTool(ITool2* tool);

    // Input: page_viewer_ui_input.cpp

    /// The control window passes its input on to these.
    Reply OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam);
    Reply OnKeyUp(WPARAM wParam);
    void OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void LeaveClipboardChain();

    // Lists and states that follow the document: page_viewer_ui_refresh.cpp

    /// Removes the window's waiting private messages unhandled.
    void DrainPostedUiMessages();
    /// A new collection of info items, one for each font that the current sheet lacks.
    HRESULT GetMissingFonts(IDispatch** fonts);

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    long AskHostForNavigator() const;
    void ReportInitialStates(bool hostHasFrame);
    void OnDestroy();

    void PostCommandState(std::wstring_view name, CommandState state);
    void OnCommand(UINT message, WPARAM wParam, LPARAM lParam);

    void PostErrorItem(bool isWarning, const std::wstring& text, LONG line);

    /// Raises an input event. True when the input is the control's to act on.
    template <class... Parameters, class... Arguments>
    bool HostPassesOn(void (CVnPageViewer::*fire)(Parameters...), Arguments... arguments);
    void OnMouseMove(WPARAM keys, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);
    void OnMButtonDown(POINT point);
    void OnMButtonUp(POINT point);
    void OnContextMenu(WPARAM keys, POINT point);
    void TranslateAccelerators(MSG message);
    void UpdateCursor();
    void SetCursorGuarded(HCURSOR cursor);
    bool OnSetCursor(LPARAM lParam);
    void OnSize(WORD width, WORD height);
    void OnDropFiles(HDROP drop);
    void OnClipboardChainMessage(UINT message, WPARAM wParam, LPARAM lParam);

    Reply OnRefreshMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnProgress(short sheetPercent, short documentPercent);
    void OnViewsChanged(bool cleared);
    void OnSheetsChanged(bool cleared);
    void OnMissingFontsChanged(bool cleared);

    CVnPageViewer& control_;
    std::shared_ptr<CommandTable> commands_;
    bool destructing_ = false;

    IViewCanvas* canvas_ = nullptr;
    ToolStack* tools_ = nullptr;
    ToolRegistry* toolRegistry_ = nullptr;
    bool initialToolChosen_ = false;

    ComPtr<IHtmlMenuWidget> menuWidget_;
    std::unique_ptr<CPreferencesDialog> preferencesDialog_;
    std::unique_ptr<CNavigationDialog> navigationDialog_;
    std::unique_ptr<CMissingFontDialog> missingFontDialog_;
    std::unique_ptr<CProgressWindow> progressWindow_;
    /// Only while the prompt is open.
    const Dialog* passwordDialog_ = nullptr;
    std::vector<Dialog*> modalDialogs_;

    UniqueAccelerators accelerators_;
    bool translatingAccelerator_ = false;
    bool settingCursor_ = false;

    int sheetPercent_ = 0;
    int documentPercent_ = 0;

    HWND quitWindow_ = nullptr;
    bool inClipboardChain_ = false;
    HWND nextClipboardViewer_ = nullptr;
};

} // namespace mivra
