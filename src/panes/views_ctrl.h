/*
 * Declares a pane that holds its data in three layers: views_ is the viewer's collection, rows_ a
 * sorted copy of its names, and list_ the control that shows those rows in the same order.
 */
#pragma once

#include "idl/helpers.h"
#include "idl/panes.h"
#include "panes/content_pane.h"
#include "panes/list_sort.h"
#include "panes/list_window.h"

namespace mivra {

/// The named views of the sheet on display, with the one in force marked.
class CViewsCtrl : public ComObject<Dual<IViewsCtrl>, ContentPane> {
public:
    CViewsCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;
    STDMETHODIMP SetFocus() override;

private:
    struct Row {
        /// In the collection of views.
        long index;
        // As the collection gives it, not as the list shows it.
        std::wstring name;
        // Sort leaves this set on one row at most.
        bool inForce;
    };

    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    HRESULT OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnBeginLoadItem(BSTR name, const VARIANT& data);

    void OnCreate() override;
    void OnSize(int width, int height) override;
    void OnSetFocus() override;
    LRESULT OnCommand(int id) override;
    Reply OnNotify(NMHDR& notification) override;

    void ListViews(std::wstring_view nameInForce);
    HRESULT MarkView(std::wstring_view name);
    void ReverseOrder();
    void Sort(SortState direction);
    void Click(int row);
    void Step(int rows);
    bool ApplyView(int row);

    CListViewWnd list_{*this};
    // May be filled before the pane has a window.
    ComPtr<IVnItemCollection> views_;
    // Cleared and reordered together with list_, since row numbers serve for both.
    std::vector<Row> rows_;
    SortState sortState_ = SortState::kUnsorted;
};

} // namespace mivra
