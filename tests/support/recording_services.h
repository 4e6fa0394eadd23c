#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/variant.h"
#include "host/viewer_defaults.h"
#include "idl/host.h"

namespace mivra {

// The handler of a host that offers services. It answers what the test has put in, and notes each call.
class RecordingServices : public ComObject<IVnServiceHandler, IVnZpxViewer, IVnViewHistory, ViewerDefaults> {
public:
    // A service without an entry succeeds and leaves its argument alone. HOST_SERVICE_HISTORY answers this object.
    std::map<HostService, Variant> answers;
    // A product of its own keeps a test's preferences and recent files apart from those of other tests.
    std::wstring productName = L"Vantreel Test Host";
    bool atStart = true;
    bool atEnd = true;

    // "RequestService 11", "_SetDirty", "_SaveHistory", "_GoBack", "_GoForward", "_ShowHelp topic",
    // "SourcePath path", "_FileName name", "BackColor 255".
    std::vector<std::string> calls;
    // Runs for each call, after it has been noted.
    std::function<void(const std::string&)> onCall;

    size_t Count(std::string_view call) const;
    size_t Count(HostService service) const;

    STDMETHODIMP RequestService(unsigned short service, VARIANT* argument) override;
    STDMETHODIMP get_ProductName(BSTR* name) override { return ReturnText(productName, name); }
    STDMETHODIMP get_ProductVersion(BSTR* version) override { return ReturnText(L"6.0", version); }
    STDMETHODIMP put_SourcePath(BSTR path) override { return Note(L"SourcePath", TextOf(path)); }
    STDMETHODIMP put_BackColor(OLE_COLOR color) override { return Note(L"BackColor", std::to_wstring(color)); }
    STDMETHODIMP put__FileName(BSTR name) override { return Note(L"_FileName", TextOf(name)); }
    STDMETHODIMP _SetDirty() override { return Note(L"_SetDirty"); }
    STDMETHODIMP _SaveHistory() override { return Note(L"_SaveHistory"); }
    STDMETHODIMP _GoBack() override { return Note(L"_GoBack"); }
    STDMETHODIMP _GoForward() override { return Note(L"_GoForward"); }
    STDMETHODIMP _ShowHelp(BSTR topic) override { return Note(L"_ShowHelp", TextOf(topic)); }
    STDMETHODIMP get_AtStart(VARIANT_BOOL* value) override { return Return(ToVariantBool(atStart), value); }
    STDMETHODIMP get_AtEnd(VARIANT_BOOL* value) override { return Return(ToVariantBool(atEnd), value); }

private:
    HRESULT Note(std::wstring_view member, std::wstring_view argument = {});
};

} // namespace mivra
