#pragma once

#include "idl/helpers.h"
#include "idl/panes.h"
#include "panes/content_pane.h"
#include "panes/list_sort.h"
#include "panes/list_window.h"

namespace mivra {

/// The layers of the sheet on display, to be shown and hidden. The pane decides which rows are selected and refuses
/// the list's own changes, so that a click on an icon switches a selection of many rows without ending it.
class CLayersCtrl : public ComObject<Dual<ILayersCtrl>, ContentPane> {
public:
    CLayersCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;
    STDMETHODIMP SetFocus() override;

private:
    enum Column { kIconColumn, kNameColumn };
    static constexpr int kNoRow = CListViewWnd::kNoRow;

    struct Row {
        /// In the collection of layers.
        long index;
        std::wstring name;
        bool visible = true;
        bool selected = false;
    };

    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    HRESULT OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void OnBeginLoadItem(BSTR name, const VARIANT& data);

    void OnCreate() override;
    void OnSize(int width, int height) override;
    void OnSetFocus() override;
    LRESULT OnCommand(int id) override;
    Reply OnNotify(NMHDR& notification) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    std::optional<bool> IsLayerVisible(long index) const;
    void Refresh();
    bool UpdateLayer(std::wstring_view name);
    void Sort(int column);
    void ReplaceRows(std::vector<Row> rows);

    LRESULT GuardSelection(const NMLISTVIEW& change) const;
    void Click(const NMITEMACTIVATE& click);
    void ClickWithKeys(int row, UINT keys);
    void Move(int rows, bool extend);
    void Select(int row, bool selected);
    void SelectRange(int from, int to);
    void ExtendSelectionTo(int row);
    void MakeCurrent(int row);

    enum class Rows { kSelected, kSelectedThatDiffer };
    void SetVisible(bool visible, Rows which);
    void ToggleSelected();

    CListViewWnd list_{*this};
    ComPtr<IVnItemCollection> layers_;
    std::vector<Row> rows_;
    /// The row of each layer, by its index.
    std::vector<int> rowOfLayer_;
    int iconColumnWidth_ = 0;
    SortState nameSort_ = SortState::kDescending;
    SortState iconSort_ = SortState::kUnsorted;
    int currentRow_ = kNoRow;
    /// The fixed end of a range selection.
    int anchorRow_ = kNoRow;
    bool applying_ = false;
    UniqueBitmap buttonFaces_[2];
};

} // namespace mivra
