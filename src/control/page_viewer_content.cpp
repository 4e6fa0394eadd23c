/*
 * Exposes what the current page holds, such as layers, links, named views and object nodes, and
 * passes layer and view settings on to it. ReturnEntry looks up a named entry of the page, while
 * CallPage invokes an IVnPage member and gives E_FAIL when there is no page. Setting _LayersOn,
 * _LayersOff or _View also refreshes or invalidates the canvas once the page has accepted the
 * value. Select lends the display's scene to a second canvas to find the node at a point.
 */
#include "control/page_viewer.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/page_content.h"

namespace mivra {
namespace {

// An entry that the page does not have is no error: the caller gets S_FALSE and a null pointer.
HRESULT ReturnEntry(CVnPageViewer& viewer, const wchar_t* name, IDispatch** value)
{
    return viewer.Enter([&] {
        ThrowIfFailed(GetPageEntry(viewer.CurrentPage(), name).CopyTo(value));
        return *value ? S_OK : S_FALSE;
    });
}

// Takes a pointer to member, so one template serves getters, setters and plain calls. The local
// ComPtr keeps the page alive during the call, even if the viewer moves to another page meanwhile.
template <class Member, class... Arguments>
HRESULT CallPage(CVnPageViewer& viewer, Member member, Arguments... arguments)
{
    return viewer.Enter([&] {
        const ComPtr<IVnPage> page = viewer.CurrentPage();
        return page ? (page.Get()->*member)(arguments...) : E_FAIL;
    });
}

// A list that the page rejects causes no redraw. CallPage enters the viewer a second time inside
// this Enter, so Enter has to allow nesting.
template <class Member>
HRESULT SwitchLayers(CVnPageViewer& viewer, Member member, BSTR layers)
{
    return viewer.Enter([&] {
        const HRESULT result = CallPage(viewer, member, layers);
        if (SUCCEEDED(result) && viewer.Canvas()) viewer.Canvas()->Refresh();
        return result;
    });
}

} // namespace

// Returns the collection's pages, plus the current page if the collection does not list it. With
// pages A and B and current page C the result is A, B, C; with current page B it is A, B.
std::vector<ComPtr<IVnPage>> CVnPageViewer::AllPages() const
{
    const ComPtr<IVnItemCollection> collection = Pages();
    std::vector<ComPtr<IVnPage>> pages;
    bool listsCurrent = false;
    // The collection counts from 1, and an item that yields no IVnPage is skipped.
    for (long index = 1, count = ComCollection::GetCount(collection); index <= count; ++index) {
        if (auto page = ComCollection::GetItemByIndex<IVnPage>(collection, index)) {
            // Has to come before the push, which moves the pointer out of page.
            listsCurrent |= page.Get() == page_.Get();
            pages.push_back(std::move(page));
        }
    }
    if (page_ && !listsCurrent) pages.push_back(page_);
    return pages;
}

// This and the next three read page_ directly, whereas the matching properties go through
// CurrentPage.
ComPtr<IVnItemCollection> CVnPageViewer::GetPageLayers() const
{
    return GetPageEntry(page_, kLayersEntry);
}

ComPtr<IVnItemCollection> CVnPageViewer::GetPageLinks() const
{
    return GetPageEntry(page_, kLinksEntry);
}

ComPtr<IVnItemCollection> CVnPageViewer::GetPageNamedViews() const
{
    return GetPageEntry(page_, kViewsEntry);
}

ComPtr<IVnItemCollection> CVnPageViewer::GetPageObjectNodes() const
{
    return GetPageEntry(page_, kObjectNodesEntry);
}

STDMETHODIMP CVnPageViewer::get_Layers(IDispatch** value)
{
    return ReturnEntry(*this, kLayersEntry, value);
}

STDMETHODIMP CVnPageViewer::get_Links(IDispatch** value)
{
    return ReturnEntry(*this, kLinksEntry, value);
}

STDMETHODIMP CVnPageViewer::get_NamedViews(IDispatch** value)
{
    return ReturnEntry(*this, kViewsEntry, value);
}

STDMETHODIMP CVnPageViewer::get_ObjectNodes(IDispatch** value)
{
    return ReturnEntry(*this, kObjectNodesEntry, value);
}

STDMETHODIMP CVnPageViewer::get__LayersOn(BSTR* value)
{
    return CallPage(*this, &IVnPage::get_LayersOn, value);
}

STDMETHODIMP CVnPageViewer::put__LayersOn(BSTR value)
{
    return SwitchLayers(*this, &IVnPage::put_LayersOn, value);
}

STDMETHODIMP CVnPageViewer::get__LayersOff(BSTR* value)
{
    return CallPage(*this, &IVnPage::get_LayersOff, value);
}

STDMETHODIMP CVnPageViewer::put__LayersOff(BSTR value)
{
    return SwitchLayers(*this, &IVnPage::put_LayersOff, value);
}

// Goes to the page alone; unlike put__LayersOn, it does not refresh the canvas.
STDMETHODIMP CVnPageViewer::put__LiteralLayersOn(BSTR value)
{
    return CallPage(*this, &IVnPage::put_LiteralLayersOn, value);
}

STDMETHODIMP CVnPageViewer::put__LiteralLayersOff(BSTR value)
{
    return CallPage(*this, &IVnPage::put_LiteralLayersOff, value);
}

STDMETHODIMP CVnPageViewer::get_LayersExpression(BSTR* value)
{
    return CallPage(*this, &IVnPage::get_LayersExpression, value);
}

STDMETHODIMP CVnPageViewer::put_LayersExpression(BSTR value)
{
    return CallPage(*this, &IVnPage::put_LayersExpression, value);
}

STDMETHODIMP CVnPageViewer::_ClearLayerExpressions()
{
    return CallPage(*this, &IVnPage::ClearLayerExpressions);
}

STDMETHODIMP CVnPageViewer::get_View(IDispatch** value)
{
    return CallPage(*this, &IVnPage::get_View, value);
}

STDMETHODIMP CVnPageViewer::get__View(BSTR* value)
{
    return CallPage(*this, &IVnPage::get_ViewText, value);
}

// Whatever error the page gives, the caller sees E_FAIL, and the canvas is invalidated only after
// success.
STDMETHODIMP CVnPageViewer::put__View(BSTR value)
{
    return Enter([&] {
        if (FAILED(CallPage(*this, &IVnPage::put_ViewText, value))) return E_FAIL;
        InvalidateCanvas();
        return S_OK;
    });
}

// Having no page is answered with a null string through Return, not with the E_FAIL that CallPage
// would give.
STDMETHODIMP CVnPageViewer::get__PageDescriptor(BSTR* value)
{
    return page_ ? CallPage(*this, &IVnPage::get_Name, value) : Return(nullptr, value);
}

// An empty descriptor succeeds and changes nothing, so it cannot be used to clear the page. Other
// text goes to put_Page as a string.
STDMETHODIMP CVnPageViewer::put__PageDescriptor(BSTR value)
{
    return Enter([&] { return TextOf(value).empty() ? S_OK : put_Page(Variant(TextOf(value))); });
}

STDMETHODIMP CVnPageViewer::Select(long x, long y, IDispatch** node)
{
    return Enter([&] {
        if (!node) return E_POINTER;
        // Without a node the caller's pointer is left as it was.
        MivraScene* scene = GetScene();
        if (!scene) return S_FALSE;

        // The selection canvas takes the size of the display's view, so that x and y refer to the
        // same extent in both.
        RECT view{};
        canvas_->GetViewRect(&view);
        selectCanvas_.SetSize(Width(view), Height(view));
        selectCanvas_.SetScene(scene);
        // Runs on every way out, a throw from SelectObject included, so selectCanvas_ does not
        // hold the scene between calls.
        const ScopeExit giveSceneBack([&] { selectCanvas_.SetScene(nullptr); });
        const ComPtr<IDispatch> found = selectCanvas_.SelectObject(x, y);
        return found ? found.CopyTo(node) : S_FALSE;
    });
}

} // namespace mivra
