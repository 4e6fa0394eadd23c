// viewer.exe [DOCUMENT]: the reference host, and the example of how to embed the control.
//   frame            creates the control in a site and listens to its events
//   command_bars     draws menus and toolbar from the command states that the control reports
//   service_handler  answers what the control asks of its host

#include "framework/text.h"
#include "host/frame.h"

#include <shlwapi.h>

namespace mivra {
namespace {

/// The control keeps the path for its history and recent files, which must not depend on the current folder.
std::wstring FullAddress(const wchar_t* document)
{
    wchar_t path[MAX_PATH];
    const DWORD length = PathIsURLW(document) ? 0 : GetFullPathNameW(document, MAX_PATH, path, nullptr);
    return length > 0 && length < MAX_PATH ? path : document;
}

HRESULT Run(const wchar_t* document)
{
    ThrowIfFailed(OleInitialize(nullptr));
    const ScopeExit uninitialize(OleUninitialize);
    InitCommonControls();

    Place place;
    if (document) place.document = FullAddress(document);
    ThrowIfFailed(Frame::Open(place));

    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        if (Frame::PreTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return S_OK;
}

} // namespace
} // namespace mivra

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    using namespace mivra;
    const HRESULT result = Boundary([] { return Run(__argc > 1 ? __wargv[1] : nullptr); });
    if (SUCCEEDED(result)) return EXIT_SUCCESS;
    const std::wstring text = FormatText(L"The viewer control could not be started (error 0x%08lX).\n\n"
                                         L"Register each Mivra library in this program's folder with regsvr32.",
                                         result);
    MessageBoxW(nullptr, text.c_str(), kApplicationName, MB_ICONERROR);
    return EXIT_FAILURE;
}
