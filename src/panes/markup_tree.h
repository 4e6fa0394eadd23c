#pragma once

#include "idl/model.h"
#include "panes/tree_window.h"

#include <optional>
#include <unordered_map>

namespace mivra {

/// The markups pane's tree: a node for each sheet that has had a markup, and the markups below it.
class MarkupTree : public CTreeViewWindow {
public:
    /// What a node stands for.
    struct Record {
        /// The sheet's descriptor.
        std::wstring sheet;
        /// Null for a sheet's node.
        ComPtr<IVnPageObject> markup = {};
        /// As a navigation query takes it.
        std::wstring view = {};
    };

    explicit MarkupTree(PaneControl& pane);

    bool Attach(int id);

    /// A copy, since whatever is done with it may remove the node.
    std::optional<Record> RecordOf(HTREEITEM item) const;
    bool IsSheetNode(HTREEITEM item) const;
    HTREEITEM FindSheetNode(const std::wstring& sheet) const;
    HTREEITEM FindMarkupNode(IVnPageObject* markup) const;
    bool IsEmpty() const { return records_.empty(); }

    /// Adds the markup, and first its sheet under this name if need be. False for a markup without a view, a label or
    /// a status; its sheet's node stays.
    bool AddMarkupItem(IVnPageObject& markup, const std::wstring& sheet, const std::wstring& sheetName);
    /// Reads view, label and status again. False when the markup has no node under that sheet.
    bool RefreshMarkup(IVnPageObject& markup, const std::wstring& sheet);
    bool RemoveMarkup(IVnPageObject& markup);
    void RenameSheet(const std::wstring& sheet, const std::wstring& name) const;
    void RemoveEmptySheets();
    void RemoveAll();

protected:
    void OnFinalMessage(HWND) override { Forget(); }

private:
    struct Sheet {
        HTREEITEM item;
        HTREEITEM lastChild = TVI_LAST;
    };

    void SetItem(HTREEITEM item, std::wstring text, int image) const;
    void Forget();

    UniqueImageList images_;
    std::unordered_map<HTREEITEM, Record> records_;
    std::unordered_map<std::wstring, Sheet> sheets_;
    std::unordered_map<IVnPageObject*, HTREEITEM> markups_;
    HTREEITEM lastSheet_ = TVI_LAST;
};

} // namespace mivra
