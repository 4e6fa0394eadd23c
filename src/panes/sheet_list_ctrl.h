#pragma once

#include "idl/panes.h"
#include "panes/list_sort.h"
#include "panes/sheet_pane.h"

#include <array>

namespace mivra {

/// The document's sheets with number, name, paper and description, sortable by each.
class CSheetListCtrl : public ComObject<Dual<ISheetListCtrl2, ISheetListCtrl>, SheetPane> {
public:
    CSheetListCtrl();

    STDMETHODIMP SetViewer(IDispatch* viewer) override;
    STDMETHODIMP RenameSheet() override { return E_NOTIMPL; }
    STDMETHODIMP DeleteSheets() override { return E_NOTIMPL; }
    STDMETHODIMP SetSelectedSheet() override;

private:
    struct Sheet {
        SheetTexts texts;
        /// Until the document is complete a later sheet may still come before this one.
        bool numbered = false;
    };

    void OnCreate() override;
    Reply OnNotify(NMHDR& notification) override;

    void AddSheet(IVnPage& page, const std::wstring& name, double order) override;
    std::wstring CellText(int position, int column) const override;
    void NumberSheets() override;
    void ClearSheets() override;
    int PositionOfRow(int row) const override { return positions_.at(row); }
    int RowOfPosition(int position) const override;
    std::optional<int> MovedHotRow(int command) override;
    bool OpeningFollowsTheSheet() const override { return false; }
    int HotRowToOpen() const override { return static_cast<int>(list_.Send(LVM_GETHOTITEM)); }
    /// Only the pane selects and deselects, and nothing changes the row of the current sheet while it is selected.
    bool AllowsStateChange(const NMLISTVIEW& change) const;

    void WidenColumnsFor(int position);
    void FitColumnsToCaptions();
    void Sort(int column);
    int ScrollPages(int pages);
    LRESULT CustomDraw(NMLVCUSTOMDRAW& draw) const;

    /// In document order.
    std::vector<Sheet> details_;
    /// The position in the document of each row's sheet.
    std::vector<int> positions_;
    std::array<SortState, kSheetColumns> sortStates_{};
    /// Has the same default font as the window's device context, which is slow to get for every sheet.
    UniqueDc measuringDc_{CreateCompatibleDC(nullptr)};
    bool sortable_ = false;
};

} // namespace mivra
