#pragma once

#include "idl/model.h"
#include "panes/content_pane.h"
#include "panes/list_window.h"
#include "panes/listed_sheets.h"
#include "panes/work_queue.h"

#include <optional>
#include <variant>

namespace mivra {

/// What the sheet list and the thumbnails share: one row for each sheet of the document, a selection that only
/// follows the sheet on display, and a hot row that the keyboard moves and Enter opens.
///
/// The list's items hold nothing and ask for their texts when they need them, so a new sheet always adds an item at
/// the end, and numbering and sorting only repaint. An icon view would put a new item last in any case.
class SheetPane : public ContentPane {
public:
    explicit SheetPane(const PaneDescription& description, const ChildBehaviour& behaviour = {});

protected:
    static constexpr int kNoRow = CListViewWnd::kNoRow;

    /// Binds the viewer and lists what it has loaded so far.
    HRESULT BindAndList(IUnknown* viewer);
    HRESULT OpenSheetUnderCursor();

    enum class Step {
        kClear,
        /// The document is complete, so the sheets have their final numbers.
        kNumber,
        kRefreshAll,
    };
    /// A page to list, the name of the sheet to select, or a step.
    using Entry = std::variant<ComPtr<IVnPage>, std::wstring, Step>;
    /// Applies the entry, after any that wait, as soon as there is a window.
    void Push(Entry entry);
    void PushPage(IVnPage* page);

    /// Reads a new sheet and, when that succeeds, calls Record and then AddRow.
    virtual void AddSheet(IVnPage& page, const std::wstring& name, double order) = 0;
    virtual std::wstring CellText(int position, int column) const = 0;
    virtual void RefreshSheet(IVnPage&, int /*position*/) {}
    virtual void NumberSheets() = 0;
    /// Forgets what the pane keeps beside the shared list of sheets.
    virtual void ClearSheets() = 0;
    /// Where the rows are not in document order.
    virtual int PositionOfRow(int row) const { return row; }
    virtual int RowOfPosition(int position) const { return position; }
    /// The hot row after a movement command; nothing when the command finds no row to go to.
    virtual std::optional<int> MovedHotRow(int command) = 0;
    /// Repaints a row that has become, or ceased to be, the current or the hot one.
    virtual void RepaintRow(int row) const;
    /// Whether opening a row also makes it the hot row and its sheet the one to select after a sort. Otherwise that
    /// waits until the viewer has loaded the sheet.
    virtual bool OpeningFollowsTheSheet() const { return true; }
    /// Whether a sheet that the viewer shows may stay partly out of view when its row is selected.
    virtual bool PartlyInViewIsEnough() const { return false; }
    /// The row that Enter opens while there is no hot row.
    virtual int HotRowToOpen() const { return currentRow_; }

    /// Enters a sheet in document order and answers its position.
    int Record(double order, const std::wstring& name) { return sheets_.Add(order, name); }
    /// Makes room for a new sheet at this row, and keeps the current and the hot row on their sheets.
    void AddRow(int row);
    /// Gives a new window the rows of the sheets that are listed already.
    void RestoreRows();
    /// Finds the current sheet again after the rows have changed their order. The hot row stays where it is.
    void OnRowsMoved();
    void RepaintAll() const;
    /// Deletes the list's items and inserts them again, the current one selected.
    void InsertRowsAgain();
    void ForgetCurrentName() { currentName_.clear(); }

    const ListedSheets& Sheets() const { return sheets_; }
    int CurrentRow() const { return currentRow_; }
    int HotRow() const { return hotRow_; }

    virtual void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data);
    void HookViewerEvents(EventReceiver& events, IVnPageViewer2* viewer) override;
    LRESULT OnCommand(int id) override;
    Reply OnNotify(NMHDR& notification) override;

    CListViewWnd list_;

private:
    void OnBeginLoadItem(BSTR name, const VARIANT& data);
    void OnEndLoadItem(BSTR name, const VARIANT& data, const VARIANT& result);

    void Reset();
    void PushSelection(IVnPage* page);
    void Apply(const ComPtr<IVnPage>& page);
    void Apply(const std::wstring& name);
    void Apply(Step step);
    void RefreshAll();

    void AppendItem();
    void LendText(LVITEMW& item);
    void MakeCurrent(int row);
    void MakeHot(int row);
    void Open(int row);
    void OpenHotRow();
    bool AllowsChange(const NMLISTVIEW& change) const;

    WorkQueue<Entry> queue_;
    ListedSheets sheets_;
    std::wstring currentName_;
    /// The sheet on display while it has no row yet: its row becomes the current one when it comes.
    std::wstring awaitedName_;
    int currentRow_ = kNoRow;
    int hotRow_ = kNoRow;
};

} // namespace mivra
