#pragma once

#include "host/viewer_defaults.h"
#include "idl/host.h"

#include <functional>
#include <string>
#include <vector>

namespace mivra {

inline constexpr wchar_t kApplicationName[] = L"Mivra Viewer";

/// Enough to come back to a view.
struct Place {
    std::wstring document;
    std::wstring sheet;
    std::wstring parameters;
    bool operator==(const Place&) const = default;
};

/// What the control asks of its host: product name, dialogs, new windows and the history of views. It finds this object
/// through its client site.
class ServiceHandler : public ComObject<IVnServiceHandler, IVnZpxViewer, IVnViewHistory, ViewerDefaults> {
public:
    ServiceHandler(HWND frame, std::function<void(const Place&)> openWindow);

    void GoTo(const Place& place);
    /// Lets go of the control, which holds this object in turn.
    void Detach() { viewer_.Reset(); }

    STDMETHODIMP RequestService(unsigned short service, VARIANT* argument) override;

    STDMETHODIMP get_ProductName(BSTR* name) override;
    STDMETHODIMP get_ProductVersion(BSTR* version) override;
    STDMETHODIMP get_SourcePath(BSTR* path) override { return viewer_ ? viewer_->get_SourcePath(path) : E_FAIL; }
    STDMETHODIMP put_SourcePath(BSTR path) override { return viewer_ ? viewer_->put_SourcePath(path) : E_FAIL; }
    STDMETHODIMP _ShowHelp(BSTR topic) override;
    // Notices for a host that saves the control's state; this one does not.
    STDMETHODIMP put_BackColor(OLE_COLOR) override { return S_OK; }
    STDMETHODIMP put__FileName(BSTR) override { return S_OK; }
    STDMETHODIMP _SetDirty() override { return S_OK; }

    STDMETHODIMP _SaveHistory() override;
    STDMETHODIMP _GoBack() override { return Step(-1); }
    STDMETHODIMP _GoForward() override { return Step(1); }
    STDMETHODIMP get_AtStart(VARIANT_BOOL* atStart) override;
    STDMETHODIMP get_AtEnd(VARIANT_BOOL* atEnd) override;

private:
    Place CurrentPlace() const;
    bool CanStep(int direction) const;
    HRESULT Step(int direction);
    HRESULT ShowOpenDialog();

    HWND frame_;
    std::function<void(const Place&)> openWindow_;
    ComPtr<IVnPageViewer2> viewer_;
    std::vector<Place> history_;
    ptrdiff_t position_ = -1;
};

} // namespace mivra
