/*
 * Declares a list of recent files that lives in the registry and takes its place there from the
 * client site. Add and GetEntry both go through KeyPath and Read, so the site is the only state
 * that an object holds.
 */
#pragma once

#include "framework/com_object.h"
#include "idl/helpers.h"

#include <string>
#include <vector>

namespace mivra {

class CRecentFilesList : public ComObject<IRecentFilesList, IOleObject> {
public:
    // Puts `path` in front, moving it there if it is already listed. An empty path changes nothing
    // and gives S_FALSE.
    STDMETHODIMP Add(BSTR path) override;
    // Positions start at 1. One outside the list gives an empty text and S_FALSE.
    STDMETHODIMP GetEntry(long position, BSTR* path) override;

    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override { return site_.CopyTo(site); }

    // IOleObject is only the way in for the site: the list is not an embeddable object.
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP Close(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return E_NOTIMPL; }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return E_NOTIMPL; }
    STDMETHODIMP IsUpToDate() override { return E_NOTIMPL; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

private:
    // Worked out anew on each use, because another site can mean another product name.
    std::wstring KeyPath() const;
    // Newest first and without empty entries; an empty list if the key cannot be opened.
    std::vector<std::wstring> Read() const;

    ComPtr<IOleClientSite> site_;
};

} // namespace mivra
