#pragma once

#include "panes/pane_child_window.h"

#include <string>
#include <string_view>
#include <vector>

namespace mivra {

/// A list's header in the panes' flat colours. It has no buttons, so it reports clicks itself: a plain press on
/// an item reaches the pane as the list's LVN_COLUMNCLICK.
class CCustomHeaderCtrl : public Window {
public:
    /// A column whose divider cannot be dragged; -1 for none.
    void FixColumn(int column) { fixedColumn_ = column; }

protected:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Reply OnPress(WPARAM keys, POINT point);

    int fixedColumn_ = -1;
};

/// A pane's list view. Rows count from 0, and every call is harmless while the window does not exist.
class CListViewWnd : public PaneChildWindow {
public:
    static constexpr int kNoRow = -1;
    static constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

    explicit CListViewWnd(PaneControl& pane, const ChildBehaviour& behaviour = {}) : PaneChildWindow(pane, behaviour) {}

    /// Takes over the pane's dialog item and gives it exactly these extended styles.
    bool Attach(int id, DWORD extendedStyle);
    /// Call it once the columns are there.
    bool AttachHeader();
    CCustomHeaderCtrl& Header() { return header_; }
    /// Gives the rows the 12 pixel wide images of a resource bitmap, in which white is transparent.
    void LoadRowImages(UINT bitmapId);

    void InsertColumn(int column, const std::wstring& caption, int width, int format = LVCFMT_LEFT) const;
    int ColumnWidth(int column) const;
    /// A negative width is taken as none.
    void SetColumnWidth(int column, int width) const;
    void WidenColumn(int column, int width) const;

    int Count() const;
    void Clear() const;
    /// A row beyond the end is added as the last.
    void InsertRow(int row, const std::wstring& text, int image) const;
    void SetText(int row, int column, const std::wstring& text) const;
    /// Answers LVN_GETDISPINFO. The list reads the text after the notification has returned, so it is kept here.
    void LendText(LVITEMW& item, std::wstring text);
    /// Tells the list that the text which it asks for has changed.
    void ForgetText(int row) const;
    void SetImage(int row, int image) const;
    /// kNoRow stands for every row.
    void SetState(int row, UINT state, UINT mask) const;
    UINT State(int row, UINT mask) const { return static_cast<UINT>(Send(LVM_GETITEMSTATE, row, mask)); }
    std::vector<int> SelectedRows() const;
    /// Whether a change selects or deselects its row; nothing when it does neither.
    static std::optional<bool> NewSelection(const NMLISTVIEW& change);

    void ScrollIntoView(int row, bool partlyIsEnough = false) const;
    /// `part` is an LVIR_ value.
    RECT RowRect(int row, int part = LVIR_BOUNDS) const;
    /// The row at a point of the client area, or kNoRow.
    int RowAt(POINT point) const;

protected:
    HWND ToolTip() const override;
    LRESULT DrawOwnChild(NMCUSTOMDRAW& draw) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UniqueImageList rowImages_;
    CCustomHeaderCtrl header_;
    std::wstring lentText_;
};

/// The width that a column needs for a text: the text in the window's own device context (in `font`, when one is
/// given) and a margin of 15 pixels.
int ColumnWidthFor(HWND window, std::wstring_view text, HGDIOBJ font = nullptr);
int ColumnWidthFor(HDC dc, std::wstring_view text);

} // namespace mivra
