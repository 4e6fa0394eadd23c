/*
 * Fills one property list from two sources: object updates sent by the viewer and markup
 * selections sent by the document. Both paths find a property collection and hand ShowProperties a
 * function that reads its rows. The markup watch follows the document: it starts in SetViewer,
 * moves on when another document loads and stops on unload, abort or final release. The last
 * selected markup is remembered so that selecting it again does not rebuild the list.
 */
#include "panes/object_properties_ctrl.h"

#include "resources/ids/property_panes.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "support/model_events.h"
#include "support/page_content.h"
#include "support/viewer_access.h"

namespace mivra {
namespace {

const PaneDescription kDescription = DescribePropertyPane(CLSID_CObjectPropertiesCtrl, IDD_PROPERTY_LIST);

} // namespace

// The watch calls back into this object to hook each document it is given.
CObjectPropertiesCtrl::CObjectPropertiesCtrl()
    : PropertyPaneObject(kDescription), markupEvents_(std::bind_front(&CObjectPropertiesCtrl::HookMarkupEvents, this))
{
}

STDMETHODIMP CObjectPropertiesCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        const HRESULT bound = Bind(viewer);
        // Comes after Bind, because Viewer() supplies the document. A document that is already
        // open would otherwise stay unwatched until the next load.
        markupEvents_.Watch(GetDocument(Viewer()));
        return bound;
    });
}

void CObjectPropertiesCtrl::FinalRelease()
{
    markupEvents_.Stop();
    CPropertyCtrl::FinalRelease();
}

void CObjectPropertiesCtrl::HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer)
{
    events.Hook(viewer, ViewerEvents::OnUpdateUiItem, this, &CObjectPropertiesCtrl::OnUpdateUiItem);
    events.Hook(viewer, ViewerEvents::OnBeginLoadItem, this, &CObjectPropertiesCtrl::OnBeginLoadItem);
    events.Hook(viewer, ViewerEvents::OnInitLoadItem, this, &CObjectPropertiesCtrl::OnInitLoadItem);
    events.Hook(viewer, ViewerEvents::OnUnloadItem, this, &CObjectPropertiesCtrl::OnUnloadItem);
}

void CObjectPropertiesCtrl::OnUpdateUiItem(BSTR name, const VARIANT&, const VARIANT& data)
{
    // The collection is looked up here and captured by value, so the function that reads the rows
    // can run after this handler's arguments are gone.
    if (IsSameName(TextOf(name), UiItem::kObjectProperties) && data.vt != VT_EMPTY)
        ShowProperties([properties = PropertiesNamedBy(data)] { return ReadVisibleProperties(properties); });
}

// The viewer sends an object's name or one of its nodes, a host the properties themselves.
ComPtr<IVnItemCollection> CObjectPropertiesCtrl::PropertiesNamedBy(const VARIANT& data) const
{
    // Text is tried first, as the name of an object on the current page, then a node, and last a
    // collection. Data that is none of these gives null.
    if (const std::wstring_view name = TextOf(data); !name.empty()) {
        const auto objects = GetPageEntry(GetCurrentPage(Viewer()), kObjectsEntry);
        return PropertiesOf(ComCollection::GetItemByName<IVnPageObject>(objects, name));
    }
    if (const auto node = ObjectOf<IVnPageObjectNode>(data)) {
        ComPtr<IDispatch> object;
        node->get_Object(object.Put());
        return PropertiesOf(object.As<IVnPageObject>());
    }
    return ObjectOf<IVnItemCollection>(data);
}

void CObjectPropertiesCtrl::OnBeginLoadItem(BSTR name, const VARIANT&)
{
    // The markup stays the current one, so that choosing it again changes nothing.
    if (IsSameName(TextOf(name), UiItem::kDocument) || IsSameName(TextOf(name), UiItem::kSheet)) ShowProperties({});
}

HRESULT CObjectPropertiesCtrl::OnInitLoadItem(BSTR name, const VARIANT&, const VARIANT& data, IDispatch*)
{
    // An aborting viewer gets a failure as the answer, and the markup events end with it.
    if (ViewerIsAborting()) {
        markupEvents_.Stop();
        return E_FAIL;
    }
    if (IsSameName(TextOf(name), UiItem::kDocument)) markupEvents_.Watch(UnknownOf(data));
    return S_OK;
}

void CObjectPropertiesCtrl::OnUnloadItem(BSTR name, const VARIANT&, const VARIANT&, IDispatch* handled)
{
    // An unload that is already marked as handled leaves the watch running.
    if (IsSameName(TextOf(name), UiItem::kDocument) && !HandledFlag::IsHandled(handled)) markupEvents_.Stop();
}

void CObjectPropertiesCtrl::HookMarkupEvents(EventReceiver& events, IUnknown* document)
{
    events.Hook(document, MarkupEvents::OnDeletingMarkup, this, &CObjectPropertiesCtrl::OnDeletingMarkup);
    events.Hook(document, MarkupEvents::OnMarkupSelected, this, &CObjectPropertiesCtrl::OnMarkupSelected);
}

HRESULT CObjectPropertiesCtrl::OnDeletingMarkup(IDispatch*, BSTR)
{
    if (ViewerIsAborting()) return E_FAIL;
    // The arguments are not looked at, so the list is emptied whichever markup is deleted.
    ShowNothing();
    return S_OK;
}

HRESULT CObjectPropertiesCtrl::OnMarkupSelected(IDispatch* instance, BSTR)
{
    if (ViewerIsAborting()) return E_FAIL;
    const auto markup = QueryInterfaceOrNull<IVnPageObject>(instance);
    // Both pointers come from the same interface query, so they can be compared directly. When
    // nothing was selected and nothing is now, this returns early and an object's properties stay
    // on show.
    if (markup.Get() == markup_.Get()) return S_OK;
    markup_ = markup;

    const ComPtr<IVnItemCollection> properties = PropertiesOf(markup);
    // A null markup means that the selection is gone and may have no properties; a real one must
    // have them.
    if (markup && !properties) return E_FAIL;
    ShowProperties([properties] {
        PropertyRows rows = ReadVisibleProperties(properties);
        // Takes out the markup's own properties and leaves the rest.
        std::erase_if(rows, IsReservedMarkupProperty);
        return rows;
    });
    return S_OK;
}

void CObjectPropertiesCtrl::ShowNothing()
{
    // Forgetting the markup lets a later selection of the same one get past the comparison in
    // OnMarkupSelected.
    markup_.Reset();
    ShowProperties({});
}

} // namespace mivra
