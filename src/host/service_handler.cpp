/*
 * Answers the viewer control's requests to its host and keeps the history of places for one
 * window. The control hands itself over through HOST_SERVICE_ATTACH_VIEWER. Before that, and after
 * Detach, viewer_ is null and GoTo does nothing. _SaveHistory records where the viewer is, and
 * Step moves through the records and sends the viewer there with GoTo.
 */
#include "host/service_handler.h"

#include "framework/variant.h"
#include "idl/helpers.h"

namespace mivra {
namespace {

/// Names the registry key in which the control keeps this host's preferences.
constexpr wchar_t kProductName[] = L"Vantreel ZPX Viewer";
constexpr wchar_t kProductVersion[] = L"1.0";

constexpr wchar_t kHelp[] = L"Drag the sheet to move it, and turn the wheel to zoom. The middle button moves the sheet "
                            L"whichever tool is chosen. Right-click for the most used commands.\n\n"
                            L"Arrow keys: move the sheet\n"
                            L"Plus, minus: zoom in and out\n"
                            L"Home: fit the sheet to the window\n"
                            L"Page Up, Page Down: previous and next sheet\n"
                            L"Alt+Left, Alt+Right: previous and next view\n"
                            L"Esc: select objects";

} // namespace

ServiceHandler::ServiceHandler(HWND frame, std::function<void(const Place&)> openWindow)
    : frame_(frame), openWindow_(std::move(openWindow))
{
}

STDMETHODIMP ServiceHandler::RequestService(unsigned short service, VARIANT* argument)
{
    return Boundary([&] {
        switch (service) {
        case HOST_SERVICE_ATTACH_VIEWER:
            if (!argument) return E_POINTER;
            viewer_ = ObjectOf<IVnPageViewer2>(*argument);
            return S_OK;
        case HOST_SERVICE_ABOUT: {
            const auto text =
                std::wstring(kApplicationName) + L' ' + kProductVersion + L"\n\nShows and prints ZPX documents.";
            MessageBoxW(frame_, text.c_str(), L"About", MB_ICONINFORMATION);
            return S_OK;
        }
        case HOST_SERVICE_OPEN: return ShowOpenDialog();
        case HOST_SERVICE_NEW_WINDOW: openWindow_(CurrentPlace()); return S_OK;
        // The object has several COM bases, and the cast chooses the one whose pointer is
        // returned.
        case HOST_SERVICE_HISTORY: return ReturnVariant(static_cast<IVnViewHistory*>(this), argument);
        // The control adds the document's name to this window's caption.
        case HOST_SERVICE_QUIT_WINDOW: return ReturnVariant(reinterpret_cast<INT_PTR>(frame_), argument);
        default: return E_NOTIMPL;
        }
    });
}

STDMETHODIMP ServiceHandler::get_ProductName(BSTR* name)
{
    return ReturnText(kProductName, name);
}

STDMETHODIMP ServiceHandler::get_ProductVersion(BSTR* version)
{
    return ReturnText(kProductVersion, version);
}

STDMETHODIMP ServiceHandler::_ShowHelp(BSTR)
{
    MessageBoxW(frame_, kHelp, L"Mouse and Keys", MB_OK);
    return S_OK;
}

HRESULT ServiceHandler::ShowOpenDialog()
{
    const auto dialogs = CreateInstance<IOpenSaveComponent>(CLSID_OpenSaveComponent);
    if (!dialogs) return E_FAIL;
    return dialogs->Open(L"Open"_bstr, L"ZPX documents (*.zpx)|*.zpx|All files (*.*)|*.*|"_bstr, L"zpx"_bstr, viewer_);
}

Place ServiceHandler::CurrentPlace() const
{
    return {GetText(viewer_, &IVnViewer::get_SourcePath), GetText(viewer_, &IVnPageViewer2::get__PageDescriptor),
            GetText(viewer_, &IVnViewer::get__HistoryParams)};
}

// Does the least that reaches the place. Another document is loaded and then given its parameters,
// another sheet needs the parameters alone, and the same sheet takes the shorter way out.
void ServiceHandler::GoTo(const Place& place)
{
    // A local reference, so that the viewer outlives these calls even if Detach runs during one of
    // them.
    const auto viewer = viewer_;
    if (!viewer || place.document.empty()) return;
    const Place current = CurrentPlace();
    if (place.document != current.document) {
        viewer->put_SourcePath(Bstr(place.document));
    } else if (place.sheet == current.sheet) {
        // Unlike _ViewerParams, this passes over the "page" parameter and so spares loading the sheet again.
        viewer->put__Params(0, Bstr(place.parameters));
        return;
    }
    viewer->put__ViewerParams(Bstr(place.parameters));
}

STDMETHODIMP ServiceHandler::_SaveHistory()
{
    return Boundary([&] {
        Place place = CurrentPlace();
        // CanStep(0) is false while the history is empty, which guards the index. Skipping an
        // equal place also keeps the forward entries when the control saves the place that Step
        // has just restored.
        if (CanStep(0) && history_[position_] == place) return;
        // Drops the entries after the current one, as a new place starts a new way forward. With
        // five entries and position 2, three are kept and the new one becomes index 3. From the
        // initial -1 it becomes index 0.
        history_.resize(++position_);
        history_.push_back(std::move(place));
    });
}

STDMETHODIMP ServiceHandler::get_AtStart(VARIANT_BOOL* atStart)
{
    return Return(ToVariantBool(!CanStep(-1)), atStart);
}

STDMETHODIMP ServiceHandler::get_AtEnd(VARIANT_BOOL* atEnd)
{
    return Return(ToVariantBool(!CanStep(1)), atEnd);
}

bool ServiceHandler::CanStep(int direction) const
{
    // std::ssize is signed, so a position of -1 compares correctly.
    return position_ + direction >= 0 && position_ + direction < std::ssize(history_);
}

HRESULT ServiceHandler::Step(int direction)
{
    return Boundary([&] {
        if (!CanStep(direction)) return S_FALSE;
        // Moves before GoTo, so that a save during the navigation compares with the place being
        // restored.
        position_ += direction;
        // Passes a copy, because a _SaveHistory during the navigation could resize history_ and
        // leave a reference dangling.
        GoTo(Place(history_[position_]));
        return S_OK;
    });
}

} // namespace mivra
