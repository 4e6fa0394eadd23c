/*
 * Creates the control in the system's ATL container, loads a sample document, and checks that the
 * control's window follows the container's in size and in its end.
 */
#include "framework/bstr.h"
#include "framework/window.h"
#include "idl/control.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

/// The system's own control container, which shares no code with ours.
TEST(ForeignContainer, HostsTheViewerAndShowsADocument)
{
    using CreateControl = HRESULT WINAPI(LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*);
    // Static, so the library stays loaded after the container and control are released, whose last
    // calls may still run its code.
    static const UniqueLibrary containers(LoadLibraryW(L"atl.dll"));
    const auto createControl = FindExport<CreateControl>(containers.get(), "AtlAxCreateControlEx");
    ASSERT_TRUE(createControl);

    UniqueWindow top(
        CreateWindowW(L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr));
    ShowWindow(top.get(), SW_SHOWNA);
    ComPtr<IUnknown> container, control;
    ASSERT_EQ(createControl(L"MivraViewer.VnPageViewer", top.get(), nullptr, container.Put(), control.Put(), IID_NULL,
                            nullptr),
              S_OK);
    const auto viewer = control.As<IVnMivraViewer2>();
    ASSERT_TRUE(viewer);
    HWND window = nullptr;
    ASSERT_EQ(control.As<IOleWindow>()->GetWindow(&window), S_OK);
    // A popup without a border has a client area as wide as itself, so the control should fill all
    // 400 pixels.
    EXPECT_EQ(Width(ClientRectOf(window)), 400);

    EXPECT_EQ(viewer->put_SourcePath(Bstr(ProjectPath(L"samples\\office.zpx"))), S_OK);
    EXPECT_EQ(viewer->WaitForPageLoaded(), S_OK);

    SetWindowPos(top.get(), nullptr, 0, 0, 500, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // Nobody told the control directly: the container has passed the new width on.
    EXPECT_EQ(Width(ClientRectOf(window)), 500);
    // Takes the control's window along while container, control and viewer still hold references,
    // so the objects outlive their window here.
    top.reset();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
} // namespace mivra
