/*
 * Fills a tree with sheets and, below them, their markups, and keeps three maps in step with it:
 * records by node, nodes by sheet descriptor and nodes by markup. The maps answer the lookups, so
 * an insertion or removal has to change them along with the control. A markup's text, image and
 * view come from its properties through ReadFace, both when it is added and when it is refreshed.
 */
#include "panes/markup_tree.h"

#include "panes/markup_content.h"
#include "resources/ids/property_panes.h"
#include "support/com_helpers.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr int kImageSize = 20;
constexpr int kSheetImage = 0;
constexpr int kFirstStatusImage = 1;

struct MarkupFace {
    std::wstring view;
    std::wstring label;
    int image;
};

std::optional<MarkupFace> ReadFace(IVnPageObject& markup)
{
    const ComPtr<IVnItemCollection> properties = PropertiesOf(&markup);
    // A property's key is its category followed by its name.
    const auto find = [&](const wchar_t* key) { return ComCollection::GetItemByName<IVnProperty>(properties, key); };
    // The key hidden_view stands for category "hidden" and name "_view". A markup without one of
    // the three has no face, and adding or refreshing it then answers false.
    const auto view = find(L"hidden_view"), label = find(L"Label"), status = find(L"Status");
    if (!view || !label || !status) return std::nullopt;

    MarkupFace face{GetPropertyValue(view), ToSingleLine(GetPropertyValue(label)), kFirstStatusImage};
    // A view of "1 2 3" becomes "1,2,3".
    std::replace(face.view.begin(), face.view.end(), L' ', L',');
    // "Done" is entry 3 of the table and so gets image 1 + 3 = 4; an unknown status keeps image 1,
    // that of the first entry.
    if (const MarkupStatus* known = FindMarkupStatus(GetPropertyValue(status)))
        face.image += static_cast<int>(known - MarkupStatuses().data());
    return face;
}

UniqueImageList LoadImages()
{
    const auto load = [](UINT id) { return UniqueBitmap(LoadBitmapW(ResourceInstance(), MAKEINTRESOURCEW(id))); };
    // The order of adding gives the image numbers: the sheet 0, then the statuses from 1 in table
    // order. The list copies the bitmaps, so the loaded ones can go at once.
    const int count = kFirstStatusImage + static_cast<int>(MarkupStatuses().size());
    UniqueImageList images(ImageList_Create(kImageSize, kImageSize, ILC_COLOR, count, 0));
    const UniqueBitmap mask = load(IDB_MARKUP_MASK);
    ImageList_Add(images.get(), load(IDB_MARKUP_SHEET).get(), mask.get());
    for (const MarkupStatus& status : MarkupStatuses())
        ImageList_Add(images.get(), load(status.bitmapId).get(), mask.get());
    return images;
}

} // namespace

MarkupTree::MarkupTree(PaneControl& pane) : CTreeViewWindow(pane, {.forwardsFocus = true, .wrapsTipsAtPane = true}) {}

bool MarkupTree::Attach(int id)
{
    if (!CTreeViewWindow::Attach(id)) return false;
    // The control does not own the list it is given, so the member keeps it alive.
    if (!images_) images_ = LoadImages();
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, images_.get());
    return true;
}

std::optional<MarkupTree::Record> MarkupTree::RecordOf(HTREEITEM item) const
{
    const auto found = records_.find(item);
    return found == records_.end() ? std::nullopt : std::optional(found->second);
}

bool MarkupTree::IsSheetNode(HTREEITEM item) const
{
    const auto found = records_.find(item);
    return found != records_.end() && !found->second.markup;
}

HTREEITEM MarkupTree::FindSheetNode(const std::wstring& sheet) const
{
    const auto found = sheets_.find(sheet);
    return found == sheets_.end() ? nullptr : found->second.item;
}

HTREEITEM MarkupTree::FindMarkupNode(IVnPageObject* markup) const
{
    const auto found = markups_.find(markup);
    return found == markups_.end() ? nullptr : found->second;
}

bool MarkupTree::AddMarkupItem(IVnPageObject& markup, const std::wstring& sheet, const std::wstring& sheetName)
{
    // The navigation window hands over what it saw, which the pane may have seen too.
    if (FindMarkupNode(&markup)) return RefreshMarkup(markup, sheet);

    BeginBurst();
    if (!FindSheetNode(sheet)) {
        const HTREEITEM item = Insert(nullptr, ToSingleLine(sheetName), true, lastSheet_, kSheetImage);
        if (!item) return false;
        records_[lastSheet_ = item] = {sheet};
        sheets_[sheet] = {item};
    }
    const std::optional<MarkupFace> face = ReadFace(markup);
    if (!face) return false;
    Sheet& parent = sheets_[sheet];
    const HTREEITEM item = Insert(parent.item, face->label, false, parent.lastChild, face->image);
    if (!item) return false;
    records_[item] = {sheet, &markup, face->view};
    markups_[&markup] = parent.lastChild = item;
    return true;
}

bool MarkupTree::RefreshMarkup(IVnPageObject& markup, const std::wstring& sheet)
{
    const HTREEITEM item = FindMarkupNode(&markup);
    // A markup is refreshed only under the sheet it was added to; with another descriptor its node
    // stays as it is.
    if (!item || !FindSheetNode(sheet) || records_[item].sheet != sheet) return false;
    const std::optional<MarkupFace> face = ReadFace(markup);
    if (!face) return false;
    records_[item].view = face->view;
    SetItem(item, face->label, face->image);
    return true;
}

bool MarkupTree::RemoveMarkup(IVnPageObject& markup)
{
    const HTREEITEM item = FindMarkupNode(&markup);
    if (!item) return false;
    // The removed node may be the remembered one, so TVI_LAST takes its place and the next markup
    // still goes to the end. This needs the record, which is erased below.
    sheets_[records_[item].sheet].lastChild = TVI_LAST;
    markups_.erase(&markup);
    records_.erase(item);
    return Send(TVM_DELETEITEM, 0, item);
}

void MarkupTree::RenameSheet(const std::wstring& sheet, const std::wstring& name) const
{
    if (const HTREEITEM item = FindSheetNode(sheet)) SetItem(item, ToSingleLine(name), kSheetImage);
}

void MarkupTree::RemoveEmptySheets()
{
    // Collected first, as erasing from sheets_ inside its own loop would invalidate the iterator.
    std::vector<HTREEITEM> empty;
    for (const auto& [descriptor, sheet] : sheets_)
        if (!Send(TVM_GETNEXTITEM, TVGN_CHILD, sheet.item)) empty.push_back(sheet.item);

    for (const HTREEITEM item : empty) {
        sheets_.erase(records_[item].sheet);
        records_.erase(item);
        lastSheet_ = TVI_LAST;
        Send(TVM_DELETEITEM, 0, item);
    }
}

void MarkupTree::RemoveAll()
{
    // The maps are emptied before the control, so a notification sent during the deletion finds no
    // record.
    Forget();
    BeginBurst();
    Clear();
    EndBurst();
}

void MarkupTree::SetItem(HTREEITEM item, std::wstring text, int image) const
{
    TVITEMW change{};
    change.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = item;
    change.pszText = text.data();
    // Both images are the same, so selecting a node does not change its picture.
    change.iImage = change.iSelectedImage = image;
    Send(TVM_SETITEMW, 0, &change);
}

void MarkupTree::Forget()
{
    markups_.clear();
    sheets_.clear();
    records_.clear();
    lastSheet_ = TVI_LAST;
}

} // namespace mivra
