#pragma once

#include "ui/command_table.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct ITool2;
struct IVnViewCanvas;

namespace mivra {

class CVnPageViewer;
class ToolRegistry;
class ToolStack;

// The window that lies over the sheet and takes its input, with the command table and the dialogs.
class CVnPageViewerUI {
public:
    explicit CVnPageViewerUI(CVnPageViewer& control);
    ~CVnPageViewerUI();

    // Creates the (hidden) window, the dialogs and the default context menu, and reports the
    // initial command states. The canvas may be null.
    HWND Create(HWND parent, const RECT& bounds, IVnViewCanvas* canvas, ToolStack& tools, ToolRegistry& registry);
    // Null before Create and once the window is destroyed.
    HWND Handle() const;
    // The open dialog, else the UI window.
    HWND GetActiveWindow() const;
    void SetQuitWindow(HWND window);
    void LeaveClipboardChain();
    // Removes the window's waiting private messages unhandled.
    void DrainPostedUiMessages();

    // Change a command's state and report it to the host. A name without a row is still reported.
    void SetCommandShown(std::wstring_view name, CommandFlag shown);
    void SetCommandEnabled(std::wstring_view name, CommandFlag enabled);
    void SetCommandToggle(std::wstring_view name, CommandFlag toggled);
    // The same without a report.
    void SetEntryShown(std::wstring_view name, CommandFlag shown);
    void SetEntryEnabled(std::wstring_view name, CommandFlag enabled);
    void SetEntryToggled(std::wstring_view name, CommandFlag toggled);
    // A name without a row counts as shown, not enabled and not toggled.
    bool IsCommandShown(std::wstring_view name) const;
    bool IsCommandEnabled(std::wstring_view name) const;
    bool IsCommandToggled(std::wstring_view name) const;
    // The WM_COMMAND identifier of a command; post it with kCommandFromAutomation as high word.
    std::optional<int> FindCommandId(std::wstring_view name) const;
    // A new automation view of the command table, for _CommandMap.
    HRESULT CreateCommandMap(IDispatch** map);

    // Post a UI item to the control window. Showing an item also toggles the command of its name.
    void PostShowUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, HWND focus = nullptr);
    void PostUpdateUiItem(std::wstring_view name, const VARIANT& state, const VARIANT& data);

    // Post an "ERROR" or "WARNING" item. A line above 0 is a source line; -1 means the document
    // and -2 the current page, whose load is then held until the item has been dealt with.
    void ReportError(LONG group, LONG code, std::wstring_view source, LONG line);
    void ReportWarning(LONG group, LONG code, std::wstring_view source, LONG line);
    // What the control does with its own OnShowUiItem event: help, errors and warnings.
    void HandleShownItem(std::wstring_view name, const VARIANT& state, const VARIANT& data, IDispatch* handled);

    // Null before Create.
    ToolStack* GetToolStack() const;
    // Creates and initialises a tool; the caller owns the reference.
    HRESULT CreateTool(const wchar_t* progId, ITool2** tool, bool transient);
    // Makes a new pan tool the permanent tool and toggles "PAN".
    void SelectPanTool();
    // Pushes the pan tool onto an empty stack, once per object.
    void SelectInitialTool();

    // Input that the control window and the hyperlink tooltip pass on.
    LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnKeyUp(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    // Whether Ctrl was down at the last mouse or key message.
    bool IsCtrlDown() const;
    void UpdateCursor();
    void SetCursorGuarded(HCURSOR cursor);

    // A new collection of info items, one for each font that the current sheet lacks.
    HRESULT GetMissingFonts(IDispatch** fonts);
    void BuildDefaultContextMenu();
};

} // namespace mivra
