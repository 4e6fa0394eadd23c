/*
 * Finds the service handler that a control's container offers, by querying its client site.
 * CHostHelper starts from a control, while a CServiceHandlerFinder uses its own site or else
 * borrows one from a finder made on the same thread, through a list that SetSite maintains.
 */
#include "siblings/helpers/host_helper.h"

#include <mutex>
#include <vector>

namespace mivra {
namespace {

/// The finders that have a site, oldest first.
std::vector<CServiceHandlerFinder*> sitedFinders;
std::mutex sitedFindersMutex;

HRESULT ReturnHandler(const ComPtr<IVnServiceHandler>& handler, IVnServiceHandler** out)
{
    ThrowIfFailed(handler.CopyTo(out));
    return handler ? S_OK : E_FAIL;
}

ComPtr<IOleClientSite> SiteOf(IUnknown* control)
{
    ComPtr<IOleClientSite> site;
    if (const auto object = QueryInterfaceOrNull<IOleObject>(control)) object->GetClientSite(site.Put());
    return site;
}

} // namespace

ComPtr<IVnServiceHandler> HandlerAtSite(IUnknown* site, REFGUID service)
{
    ComPtr<IVnServiceHandler> handler;
    const auto services = QueryInterfaceOrNull<IServiceProvider>(site);
    // After a failed call the pointer is no reference of ours, so it is dropped without a Release.
    if (services && FAILED(services->QueryService(service, IID_IVnServiceHandler, handler.PutVoid()))) handler.Detach();
    return handler;
}

STDMETHODIMP CHostHelper::GetServiceHandler(IUnknown* control, IVnServiceHandler** handler)
{
    return Boundary([&] { return ReturnHandler(HandlerAtSite(SiteOf(control)), handler); });
}

STDMETHODIMP CHostHelper::GetFrameHandler(IUnknown* control, IVnServiceHandler** handler)
{
    return Boundary([&] { return ReturnHandler(HandlerAtSite(SiteOf(control), IID_IVnFrameHandler), handler); });
}

STDMETHODIMP CServiceHandlerFinder::GetHandler(IVnServiceHandler** handler)
{
    return Boundary([&] {
        ComPtr<IUnknown> site = site_;
        if (!site) {
            const std::scoped_lock lock(sitedFindersMutex);
            // The loop runs to the end on purpose: the last match, the finder sited most recently
            // on this thread, wins.
            for (const CServiceHandlerFinder* finder : sitedFinders)
                if (finder->thread_ == thread_) site = finder->site_;
        }
        return ReturnHandler(HandlerAtSite(site), handler);
    });
}

STDMETHODIMP CServiceHandlerFinder::SetSite(IUnknown* site)
{
    return Boundary([&] {
        site_ = site;
        const std::scoped_lock lock(sitedFindersMutex);
        // Erasing first keeps a finder from being listed twice and moves it to the end when it is
        // sited again. FinalRelease passes null, so the list keeps no pointer to a dead finder.
        std::erase(sitedFinders, this);
        if (site) sitedFinders.push_back(this);
    });
}

STDMETHODIMP CServiceHandlerFinder::GetSite(REFIID iid, void** site)
{
    if (!site) return E_POINTER;
    *site = nullptr;
    return site_ ? site_->QueryInterface(iid, site) : E_FAIL;
}

} // namespace mivra
