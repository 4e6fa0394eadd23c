#include "framework/com_object.h"
#include "framework/variant.h"
#include "idl/helpers.h"
#include "tests/support/test_environment.h"

#include <shlwapi.h>

namespace mivra {
namespace {

/// A client site that is its own service handler, inside a document on drive C.
class Site : public ComObject<IOleClientSite, IServiceProvider, IVnServiceHandler, IVnZpxViewer> {
public:
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override
    {
        // Just the one service is known; the refusal of others is what makes GetFrameHandler fail
        // below.
        return service == IID_IVnServiceHandler ? QueryInterface(iid, out) : E_NOINTERFACE;
    }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** name) override
    {
        // Relative paths are resolved against this document's folder, so "plans/a.zpx" ends up
        // under C:\Reports.
        return CreateFileMoniker(LR"(C:\Reports\may.doc)", name);
    }
    // The recent files are kept under this name: its first word and the rest form the two key
    // levels below Software.
    STDMETHODIMP get_ProductName(BSTR* name) override { return ReturnText(L"Vantreel Test Product", name); }

    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP ShowObject() override { return E_NOTIMPL; }
    STDMETHODIMP OnShowWindow(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    STDMETHODIMP RequestService(unsigned short, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ProductVersion(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_SourcePath(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_BackColor(OLE_COLOR) override { return E_NOTIMPL; }
    STDMETHODIMP put__FileName(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP _SetDirty() override { return E_NOTIMPL; }
};

ComPtr<IRecentFilesList> RecentFilesAt(IOleClientSite* site)
{
    const auto list = CreateInstance<IRecentFilesList>(CLSID_RecentFilesList);
    list.As<IOleObject>()->SetClientSite(site);
    return list;
}

TEST(HostHelper, FindsOnlyTheHandlersThatTheSiteOffers)
{
    const auto helper = CreateInstance<IHostHelper>(CLSID_HostHelper);
    const auto site = Make<Site>();
    ComPtr<IVnServiceHandler> handler;
    // The list stands in for a control: all that counts is that it has a client site.
    EXPECT_EQ(helper->GetServiceHandler(RecentFilesAt(site), handler.Put()), S_OK);
    // Compares identities, so the handler must be the site itself and not another object that
    // offers the interface.
    EXPECT_TRUE(IsSameObject(handler, site->KeepAlive()));
    EXPECT_EQ(helper->GetFrameHandler(RecentFilesAt(site), handler.Put()), E_FAIL);
    EXPECT_EQ(helper->GetServiceHandler(RecentFilesAt(nullptr), handler.Put()), E_FAIL);
    EXPECT_EQ(helper->GetServiceHandler(nullptr, handler.Put()), E_FAIL);
}

TEST(ServiceHandlerFinder, FindsAHostForAsLongAsItKeepsItsOwnFinder)
{
    const auto find = [] {
        ComPtr<IVnServiceHandler> handler;
        // Each call makes a new finder that was never given a site, so success means that it found
        // the host through the one in "kept".
        return CreateInstance<IVnServiceHandlerFinder>(L"VnCommon.VnServiceHandlerFinder")->GetHandler(handler.Put());
    };
    auto kept = CreateInstance<IObjectWithSite>(CLSID_VnServiceHandlerFinder);
    EXPECT_EQ(find(), E_FAIL);
    kept->SetSite(Make<Site>()->KeepAlive());
    EXPECT_EQ(find(), S_OK);
    // Releasing that finder has to withdraw the host for others as well.
    kept.Reset();
    EXPECT_EQ(find(), E_FAIL);
}

TEST(ResolvePath, GoesByTheContainersDocument)
{
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    const auto resolve = [&](IOleClientSite* site, const wchar_t* path) {
        return GetText(helper, &IUrlParameterHelper::ResolvePath, site, Bstr(path));
    };
    // A path that gets resolved also has its slashes turned round; one with a drive, or without a
    // site, comes back as it was.
    EXPECT_EQ(resolve(Make<Site>(), L"plans/a.zpx"), LR"(C:\Reports\plans\a.zpx)");
    EXPECT_EQ(resolve(Make<Site>(), L"D:/a.zpx"), L"D:/a.zpx");
    EXPECT_EQ(resolve(nullptr, L"plans/a.zpx"), L"plans/a.zpx");
}

TEST(RecentFilesList, KeepsTheNewestEightForTheHostsProductWithoutPasswords)
{
    constexpr wchar_t kKey[] = LR"(Software\Vantreel\Test Product)";
    // Entries left by an earlier run would otherwise mix with those added here.
    SHDeleteKeyW(HKEY_CURRENT_USER, kKey);
    const auto site = Make<Site>();
    // A new list object for each call means that the entries have to pass through the registry.
    // Nine files in a list of eight push out f1.
    for (int number = 1; number <= 9; ++number) RecentFilesAt(site)->Add(Bstr(L"C:\\f" + std::to_wstring(number)));
    // F5 matches f5 despite its case, so it moves to the top in the new spelling and pushes
    // nothing out. The empty path is ignored. The FTP address loses its user and password, up to
    // the last @ before the path, and displaces f2.
    for (const wchar_t* path : {L"c:\\F5", L"", L"ftp://me:se@cret@example.com/a@b"})
        RecentFilesAt(site)->Add(Bstr(path));

    std::wstring entries;
    // Positions 0 and 9 lie outside the list of eight and read as empty, hence the bare separators
    // at both ends.
    for (long position = 0; position <= 9; ++position)
        entries += GetText(RecentFilesAt(site), &IRecentFilesList::GetEntry, position) + L'|';
    EXPECT_EQ(entries, LR"(|ftp://example.com/a@b|c:\F5|C:\f9|C:\f8|C:\f7|C:\f6|C:\f4|C:\f3||)");
    // Success also shows that the list did write to this key.
    EXPECT_EQ(SHDeleteKeyW(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
}

} // namespace
} // namespace mivra
