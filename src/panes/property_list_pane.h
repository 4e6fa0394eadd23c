#pragma once

#include "panes/content_pane.h"
#include "panes/list_window.h"

namespace mivra {

/// What the three property panes share: a list that keeps no texts but asks the pane for each, and its copying.
class PropertyListPane : public ContentPane {
public:
    using ContentPane::ContentPane;

protected:
    virtual std::wstring CellText(int row, int column) const = 0;
    virtual void CopySelectedRows() const = 0;
    void SelectAllRows() const { list_.SetState(CListViewWnd::kNoRow, LVIS_SELECTED, LVIS_SELECTED); }
    /// A pane without a categorised view ignores this.
    virtual void SetTableView(bool /*on*/) {}
    /// A plain left press on a row, before the list selects it.
    virtual void OnRowPressed(int /*row*/) {}

    /// Gives the list so many rows, none of them selected.
    void SetRowCount(size_t count) const;

    void OnCreate() override;
    void OnSetFocus() override;
    LRESULT OnCommand(int id) override;
    Reply OnNotify(NMHDR& notification) override;
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    class List : public CListViewWnd {
    public:
        explicit List(PropertyListPane& pane);

    private:
        Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

        PropertyListPane& pane_;
    };

    List list_{*this};
};

/// Serves a property pane's second interface.
template <class Pane, class Interface, class FirstInterface>
class PropertyPaneObject : public ComObject<Dual<Interface, FirstInterface>, Pane> {
public:
    STDMETHODIMP get_TableView(VARIANT_BOOL*) override { return E_NOTIMPL; }

    STDMETHODIMP put_TableView(VARIANT_BOOL value) override
    {
        return Boundary([&] {
            if (this->list_.Exists()) ::SetFocus(this->list_.Handle());
            this->SetTableView(value != VARIANT_FALSE);
        });
    }

    STDMETHODIMP CopySelection() override
    {
        return Boundary([&] { this->CopySelectedRows(); });
    }

    STDMETHODIMP SelectAll() override
    {
        return Boundary([&] { this->SelectAllRows(); });
    }

protected:
    explicit PropertyPaneObject(const PaneDescription& description)
        : ComObject<Dual<Interface, FirstInterface>, Pane>(description)
    {
    }
};

/// The description of a property pane. None hides itself.
PaneDescription DescribePropertyPane(const CLSID& classId, UINT templateId, BOOL initDialogAnswer = FALSE);

} // namespace mivra
