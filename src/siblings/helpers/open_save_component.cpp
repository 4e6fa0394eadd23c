/*
 * Shows the system's file dialogs to open a document in a viewer or to save a copy of its local
 * file. Both methods go through AskForFile, whose empty result means that the user cancelled and
 * becomes S_FALSE. SaveAs also shows its failures in a message box before it returns them.
 */
#include "siblings/helpers/open_save_component.h"

#include "framework/bstr.h"
#include "framework/handles.h"
#include "framework/text.h"
#include "framework/user_text.h"
#include "idl/control.h"

#include <commdlg.h>

#include <algorithm>

namespace mivra {
namespace {

HWND OwnerWindow(IUnknown* viewer)
{
    HWND window = nullptr;
    if (const auto control = QueryInterfaceOrNull<IOleWindow>(viewer)) control->GetWindow(&window);
    // A dialog disables its owner, so that has to be the top-level window and not the control
    // inside it.
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

/// The file that the user chose; empty after Cancel.
std::wstring AskForFile(decltype(GetOpenFileNameW)* dialog, DWORD flags, HWND owner, BSTR title, BSTR filter,
                        const wchar_t* defaultExtension, std::wstring_view proposedName)
{
    // The dialog wants null-separated parts with two nulls at the end. "Plans|*.zpx" gets one more
    // bar, which turns into a null, and c_str() supplies the second.
    std::wstring patterns = std::wstring(TextOf(filter)) + L'|';
    std::ranges::replace(patterns, L'|', L'\0');

    // A name taken from a URL may hold characters for which the dialog refuses to open.
    std::wstring file(proposedName.substr(0, MAX_PATH - 1));
    std::ranges::replace_if(
        file, [](wchar_t c) { return wcschr(LR"(\/:*?"<>|)", c) != nullptr; }, L'_');
    // Grows the text to the full buffer that nMaxFile promises. The name was cut to 259
    // characters, so a null always follows it.
    file.resize(MAX_PATH);

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = patterns.c_str();
    request.lpstrFile = file.data();
    request.nMaxFile = MAX_PATH;
    request.lpstrTitle = title;
    request.lpstrDefExt = defaultExtension;
    request.Flags = flags | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (dialog(&request)) return file.c_str();
    // An extended error of 0 means that the user cancelled; other values are real failures.
    if (CommDlgExtendedError() != 0) throw ComError{E_FAIL};
    return {};
}

HRESULT ReportSystemError(HWND owner, BSTR title, const std::wstring& file, DWORD error)
{
    MessageBoxW(owner, (file + L"\n\n" + SystemMessage(error)).c_str(), title, MB_ICONERROR);
    return HRESULT_FROM_WIN32(error);
}

} // namespace

STDMETHODIMP COpenSaveComponent::Open(BSTR title, BSTR filter, BSTR defaultExtension, IUnknown* viewer)
{
    return Boundary([&] {
        const auto target = QueryInterfaceOrNull<IVnViewer>(viewer);
        if (!target) return E_INVALIDARG;
        const std::wstring file =
            AskForFile(GetOpenFileNameW, OFN_FILEMUSTEXIST, OwnerWindow(viewer), title, filter, defaultExtension, {});
        return file.empty() ? S_FALSE : target->put_SourcePath(Bstr(file));
    });
}

STDMETHODIMP COpenSaveComponent::SaveAs(BSTR title, BSTR filter, IUnknown* viewer, BSTR proposedName,
                                        BSTR localFilePath)
{
    return Boundary([&] {
        const HWND owner = OwnerWindow(viewer);
        const std::wstring source(TextOf(localFilePath));
        if (source.empty())
            return ReportSystemError(owner, title, std::wstring(TextOf(proposedName)), ERROR_FILE_NOT_FOUND);

        const std::wstring file =
            AskForFile(GetSaveFileNameW, OFN_OVERWRITEPROMPT, owner, title, filter, L"zpx", TextOf(proposedName));
        if (file.empty()) return S_FALSE;
        // Choosing the source itself counts as saved, since copying a file onto itself would fail.
        // Overwriting is allowed here because the dialog has already asked.
        if (EqualsIgnoringCase(file, source) || CopyFileW(source.c_str(), file.c_str(), FALSE)) return S_OK;
        return ReportSystemError(owner, title, file, GetLastError());
    });
}

} // namespace mivra
