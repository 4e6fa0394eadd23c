/*
 * Serves the control's automation properties: it hands out interfaces, texts, window handles and
 * raw pointers, and relays the state of named commands to the user interface in ui_. Code that can
 * throw runs as a lambda inside Enter, or Boundary in the state getter, so failures deep in a
 * helper are raised as exceptions and no HRESULT has to be passed up by hand. Command methods
 * reach ui_ through RequireUi or the stricter RequireUiWindow, which raise E_FAIL when what they
 * need is absent. SetHostDirty is the path back to the host, used when a setting changes that the
 * host should save.
 */
#include "control/page_viewer.h"

#include "control/viewer_proxy.h"
#include "framework/text.h"
#include "idl/shell.h"
#include "support/registry.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

// The copy comes first and the test second, so an empty member is reported as E_FAIL even when
// CopyTo itself succeeds. It throws if the copy fails, so call it inside Enter or Boundary.
HRESULT ReturnMember(const ComPtr<IDispatch>& member, IDispatch** out)
{
    ThrowIfFailed(member.CopyTo(out));
    return member ? S_OK : E_FAIL;
}

// The folder that the control is registered in, with its backslash; a lone backslash when that cannot be read.
std::wstring RegisteredFolder()
{
    RegistryKey key;
    std::wstring server;
    key.Open(HKEY_CLASSES_ROOT, L"CLSID\\" + GuidText(CLSID_CVnPageViewer) + L"\\InprocServer32", KEY_QUERY_VALUE);
    key.ReadString(L"", server);
    // Cuts after the last backslash and keeps it: for C:\Viewer\page.dll the position is 9 and the
    // first 10 characters, C:\Viewer\, are returned. A server text left empty has no backslash and
    // takes the fallback, so the result is never empty.
    const size_t lastBackslash = server.rfind(L'\\');
    return lastBackslash == server.npos ? L"\\" : server.substr(0, lastBackslash + 1);
}

} // namespace

STDMETHODIMP CVnPageViewer::get_SourcePath(BSTR* value)
{
    return Enter([&] {
        // A container that saves the control before it has shown it must not lose the source.
        if (!kept_.sourcePath.empty()) return ReturnText(kept_.sourcePath, value);
        // Clears the result before the document is asked, so that S_FALSE, the answer when there
        // is no document, does not come with a stale pointer.
        ThrowIfFailed(Return(nullptr, value));
        return document_ ? document_->get_SourcePath(value) : S_FALSE;
    });
}

STDMETHODIMP CVnPageViewer::get_Viewer(IDispatch** value)
{
    return Enter([&] { return ReturnMember(proxy_.As<IDispatch>(), value); });
}

STDMETHODIMP CVnPageViewer::get_ContextMenu(IDispatch** value)
{
    return Enter([&] { return ReturnMember(contextMenu_, value); });
}

STDMETHODIMP CVnPageViewer::get_DocumentHandler(IDispatch** value)
{
    return Enter([&] { return ReturnMember(Automation(), value); });
}

STDMETHODIMP CVnPageViewer::get_DocumentType(BSTR* value)
{
    return ReturnText(L"Mivra", value);
}

STDMETHODIMP CVnPageViewer::get_Document(IDispatch** value)
{
    // The result of CopyTo goes back as it is; an empty document_ is not turned into E_FAIL here
    // as ReturnMember would do.
    return document_.CopyTo(value);
}

STDMETHODIMP CVnPageViewer::get_DocumentName(BSTR* value)
{
    return ReturnText(documentName_, value);
}

STDMETHODIMP CVnPageViewer::get_MissingFonts(IDispatch** value)
{
    return Enter([&] {
        ThrowIfFailed(Return(nullptr, value));
        // A missing user interface is an error here, whereas get_SourcePath answers a missing
        // document with S_FALSE.
        return ui_ ? ui_->GetMissingFonts(value) : E_FAIL;
    });
}

STDMETHODIMP CVnPageViewer::get__FrameWindow(VARIANT* value)
{
    return ReturnVariant(Variant::Pointer(Handle()), value);
}

STDMETHODIMP CVnPageViewer::get__ClientWindow(VARIANT* value)
{
    return ReturnVariant(Variant::Handle(GetClientWindow()), value);
}

STDMETHODIMP CVnPageViewer::get__ActiveWindow(VARIANT* value)
{
    // Without a user interface the caller gets a null handle, not an error.
    return ReturnVariant(Variant::Handle(ui_ ? ui_->GetActiveWindow() : nullptr), value);
}

STDMETHODIMP CVnPageViewer::get__Canvas(VARIANT* value)
{
    return ReturnVariant(Variant::Pointer(Canvas()), value);
}

STDMETHODIMP CVnPageViewer::get__LocalizedResourceHandle(VARIANT* value)
{
    return ReturnVariant(Variant::Pointer(ResourceInstance()), value);
}

STDMETHODIMP CVnPageViewer::_GetToolStack(VARIANT* toolStack)
{
    // This is the address of a member, with no reference counted for the caller, so it is valid
    // only while this control exists.
    return ReturnVariant(Variant::Pointer(&tools_), toolStack);
}

// The print thread asks too, so this opens no scope.
STDMETHODIMP CVnPageViewer::get__StateManager(IDispatch** value)
{
    return Boundary([&] { return ReturnMember(state_, value); });
}

STDMETHODIMP CVnPageViewer::put__StateManager(IDispatch* value)
{
    // If the query yields null, state_ becomes empty and get__StateManager answers E_FAIL from
    // then on.
    return Enter([&] { state_ = QueryInterfaceOrNull<IVnPageViewerState>(value); });
}

STDMETHODIMP CVnPageViewer::get__IsPrinting(VARIANT_BOOL* value)
{
    return Enter([&] { return Return(ToVariantBool(InState(VIEWER_STATE_PRINTING)), value); });
}

STDMETHODIMP CVnPageViewer::get__ConfigDir(BSTR* value)
{
    return Enter([&] {
        // Empty means not looked up yet. RegisteredFolder returns at least a backslash, so even
        // its fallback is cached and the registry is not read again on the next call.
        if (configDir_.empty()) configDir_ = RegisteredFolder();
        return ReturnText(configDir_, value);
    });
}

STDMETHODIMP CVnPageViewer::get__CommandMap(VARIANT* commandMap)
{
    return Enter([&] {
        ComPtr<IDispatch> map;
        RequireUi().CreateCommandMap(map.Put());
        return ReturnVariant(map, commandMap);
    });
}

// Throws rather than returning null, so callers can chain on the reference but must be inside a
// scope that handles ComError. The reference is borrowed from ui_ and should not be stored.
CVnPageViewerUI& CVnPageViewer::RequireUi() const
{
    if (!ui_) throw ComError{E_FAIL};
    return *ui_;
}

// Asks for more than RequireUi: the user interface must also have its window. Showing, enabling or
// toggling a command by name goes through here, while the state queries and the open and print
// switches work before that window exists.
CVnPageViewerUI& CVnPageViewer::RequireUiWindow() const
{
    if (!RequireUi().Handle()) throw ComError{E_FAIL};
    return *ui_;
}

STDMETHODIMP CVnPageViewer::ShowCommand(BSTR command, VARIANT_BOOL show)
{
    return Enter([&] { RequireUiWindow().SetCommandShown(TextOf(command), show); });
}

STDMETHODIMP CVnPageViewer::EnableCommand(BSTR command, VARIANT_BOOL state)
{
    return Enter([&] { RequireUiWindow().SetCommandEnabled(TextOf(command), state); });
}

STDMETHODIMP CVnPageViewer::SetCommandToggle(BSTR command, VARIANT_BOOL state)
{
    // Opens no Enter scope, because the method it forwards to does so.
    return _SetUICommandToggle(command, state);
}

STDMETHODIMP CVnPageViewer::_SetUICommandToggle(BSTR name, VARIANT_BOOL checked)
{
    return Enter([&] { RequireUiWindow().SetCommandToggle(TextOf(name), checked); });
}

STDMETHODIMP CVnPageViewer::get__CommandEnabled(BSTR command, VARIANT_BOOL* value)
{
    return Enter([&] { return Return(ToVariantBool(RequireUi().IsCommandEnabled(TextOf(command))), value); });
}

STDMETHODIMP CVnPageViewer::get__CommandShown(BSTR command, VARIANT_BOOL* value)
{
    return Enter([&] { return Return(ToVariantBool(RequireUi().IsCommandShown(TextOf(command))), value); });
}

STDMETHODIMP CVnPageViewer::get__CommandToggled(BSTR command, VARIANT_BOOL* value)
{
    return Enter([&] { return Return(ToVariantBool(RequireUi().IsCommandToggled(TextOf(command))), value); });
}

STDMETHODIMP CVnPageViewer::put__EnableOpen(VARIANT_BOOL value)
{
    return Enter([&] { RequireUi().SetCommandEnabled(UiItem::kOpen, value); });
}

STDMETHODIMP CVnPageViewer::put__EnablePrint(VARIANT_BOOL value)
{
    return Enter([&] {
        // Both items follow the one value, so keep them together; if the first call throws, the
        // second item is left as it was.
        RequireUi().SetCommandEnabled(UiItem::kPrint, value);
        RequireUi().SetCommandEnabled(UiItem::kHpip, value);
    });
}

STDMETHODIMP CVnPageViewer::_CndUpdateUiItem(BSTR name, VARIANT state, VARIANT data)
{
    return Enter([&] { ForwardUpdateUiItem(TextOf(name), Variant::Kept(state), Variant::Kept(data)); });
}

STDMETHODIMP CVnPageViewer::_CndShowUiItem(BSTR name, VARIANT state, VARIANT data, VARIANT hwndFocus)
{
    return Enter([&] {
        ForwardUiItem(TextOf(name), Variant::Kept(state), Variant::Kept(data), static_cast<HWND>(HandleOf(hwndFocus)));
    });
}

void CVnPageViewer::SetHostDirty()
{
    // The local copy keeps the call on one and the same host, even if hostViewer_ is changed while
    // _SetDirty runs. Nothing is marked unless both the document and the page are loaded, so
    // settings applied during loading do not make the host look edited; dirtyMarkSuppressed_
    // blocks the mark at other times.
    const auto host = hostViewer_;
    if (host && !dirtyMarkSuppressed_ && InState(VIEWER_STATE_DOCUMENT_LOADED) && InState(VIEWER_STATE_PAGE_LOADED))
        host->_SetDirty();
}

} // namespace mivra
