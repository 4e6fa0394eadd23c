#include "panes/thumbnail_ctrl.h"

#include "framework/text.h"
#include "panes/sheet_text.h"
#include "resources/ids/panes.h"
#include "support/host_services.h"
#include "support/registry.h"

#include <algorithm>

namespace mivra {
namespace {

const PaneDescription kDescription{.control = {CLSID_CThumbnailCtrl},
                                   .templateId = IDD_THUMBNAILS,
                                   .acceleratorsId = IDR_THUMBNAIL_KEYS,
                                   .mainChildId = IDC_THUMBNAIL_LIST,
                                   .band = UiItem::kContentBrowserBand,
                                   .initDialogAnswer = FALSE};

struct ThumbnailSize {
    SIZE item;
    int spacing;
    SIZE box;
};

constexpr ThumbnailSize kLarge{{115, 90}, 130, {110, 85}};
constexpr ThumbnailSize kSmall{{60, 47}, 85, {55, 42}};

constexpr wchar_t kLargeSetting[] = L"Large Thumbnails";
constexpr wchar_t kPlaceholderFile[] = L"noThumb.png";

UniqueImageList CreateImageList(SIZE size)
{
    // Each of these flags is the number of bits that it stands for.
    const int depth = GetDeviceCaps(WindowDc(nullptr), BITSPIXEL);
    const bool named = depth == ILC_COLOR4 || depth == ILC_COLOR8 || depth == ILC_COLOR16 || depth == ILC_COLOR24;
    return UniqueImageList(ImageList_Create(size.cx, size.cy, named ? depth : ILC_COLOR32, 1, 1));
}

} // namespace

CThumbnailCtrl::CThumbnailCtrl()
    : ComObject(kDescription, ChildBehaviour{.tipFormat = DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS})
{
}

STDMETHODIMP CThumbnailCtrl::put_LargeThumbnails(VARIANT_BOOL large)
{
    return Boundary([&] {
        if (!Exists()) return E_FAIL;
        if (large == ToVariantBool(!large_)) SwitchSize(!large_);
        if (RegistryKey key; OpenSettings(key)) key.WriteDword(kLargeSetting, large_);
        return S_OK;
    });
}

STDMETHODIMP CThumbnailCtrl::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        // Read once and kept for the pane's life, so the placeholder's path is fixed by the first viewer.
        if (QueryInterfaceOrNull<IVnPageViewer2>(viewer)) Placeholder(viewer);
        return BindAndList(viewer);
    });
}

STDMETHODIMP CThumbnailCtrl::SetSelectedSheet()
{
    return Boundary([&] { return OpenSheetUnderCursor(); });
}

void CThumbnailCtrl::OnCreate()
{
    list_.Attach(IDC_THUMBNAIL_LIST, LVS_EX_BORDERSELECT | LVS_EX_UNDERLINEHOT | LVS_EX_ONECLICKACTIVATE);
    list_.Send(LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    list_.ShowTipsAtOnce();
    largeImages_ = CreateImageList(kLarge.item);
    smallImages_ = CreateImageList(kSmall.item);
    large_ = true;
    list_.Send(LVM_SETIMAGELIST, LVSIL_NORMAL, largeImages_.get());

    DWORD storedLarge = 0;
    if (RegistryKey key; OpenSettings(key)) key.ReadDword(kLargeSetting, storedLarge);
    put_LargeThumbnails(ToVariantBool(storedLarge != 0));

    RestoreRows();
}

void CThumbnailCtrl::OnSize(int width, int height)
{
    SheetPane::OnSize(width, height);
    list_.Send(LVM_ARRANGE, LVA_DEFAULT);
}

Reply CThumbnailCtrl::OnNotify(NMHDR& notification)
{
    if (notification.code == NM_CUSTOMDRAW) return CustomDraw(reinterpret_cast<const NMCUSTOMDRAW&>(notification));
    return SheetPane::OnNotify(notification);
}

void CThumbnailCtrl::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    if (IsSameName(TextOf(name), UiItem::kThumbnail)) {
        PushPage(ObjectOf<IVnPage>(data));
    } else if (IsSameName(TextOf(name), UiItem::kSysColorChange)) {
        list_.Send(LVM_SETBKCOLOR, 0, GetSysColor(COLOR_BTNFACE));
        Push(Step::kRefreshAll);
    } else {
        SheetPane::OnUpdateUiItem(name, state, data);
    }
}

void CThumbnailCtrl::AddSheet(IVnPage& page, const std::wstring& name, double order)
{
    const auto label = LabelOf(page);
    if (!label || !QueryInterfaceOrNull<IVnMivraPage>(&page)) return;
    Sheet sheet{&page, PictureOf(page), *label};

    const int position = Record(order, name);
    details_.insert(details_.begin() + position, std::move(sheet));
    AddRow(position);
}

void CThumbnailCtrl::ClearSheets()
{
    details_.clear();
    // Unlike the sheet list, no sheet of the next document is taken for the one on display by its name alone.
    ForgetCurrentName();
}

void CThumbnailCtrl::RefreshSheet(IVnPage& page, int position)
{
    Sheet& sheet = details_.at(position);
    sheet.page = &page;
    sheet.picture = PictureOf(page);
    Renumber(position);
    RepaintRow(position);
}

void CThumbnailCtrl::NumberSheets()
{
    for (int position = 0; position < Sheets().Count(); ++position) Renumber(position);
}

std::optional<int> CThumbnailCtrl::MovedHotRow(int command)
{
    // The list finds the item next to the hot one in the key's direction, as it lays its items out. Every search
    // starts at the item's top left corner: from its right edge the list takes the second item to the right for
    // the nearest one, since the small items are as wide as their spacing.
    const int hot = HotRow();
    const RECT bounds = list_.RowRect(hot);
    LVFINDINFOW search{};
    search.flags = LVFI_NEARESTXY;
    search.pt = {bounds.left, bounds.top};
    switch (command) {
    case ID_PANE_UP: search.vkDirection = VK_UP; break;
    case ID_PANE_DOWN: search.vkDirection = VK_DOWN; break;
    case ID_PANE_RIGHT: search.vkDirection = VK_RIGHT; break;
    case ID_PANE_LEFT: search.vkDirection = VK_LEFT; break;
    case ID_PANE_HOME: search.vkDirection = VK_HOME; break;
    case ID_PANE_END: search.vkDirection = VK_END; break;
    case ID_PANE_PAGE_UP:
    case ID_PANE_PAGE_DOWN: TurnPage(command == ID_PANE_PAGE_DOWN ? 1 : -1); break;
    default: return hot;
    }
    const auto found = static_cast<int>(list_.Send(LVM_FINDITEMW, -1, &search));
    if (found == kNoRow) return std::nullopt;
    if (found == hot && command == ID_PANE_PAGE_DOWN) return Sheets().Count() - 1;
    if (found == hot && command == ID_PANE_PAGE_UP) return 0;
    return found;
}

void CThumbnailCtrl::RepaintRow(int row) const
{
    if (!list_.Exists()) return;
    // The shadow and the unfolded caption of the current item reach beyond the item's own bounds. Every item
    // fills its own bounds, so nothing needs erasing first.
    RECT area = list_.RowRect(row);
    area.bottom += Height(area);
    InflateRect(&area, Width(area), 0);
    InvalidateRect(list_.Handle(), &area, FALSE);
}

std::optional<std::wstring> CThumbnailCtrl::LabelOf(IVnPage& page) const
{
    const auto name = SheetDisplayName(page, Viewer());
    const auto paper = SheetPaperText(page);
    if (!name || !paper) return std::nullopt;
    return paper->empty() ? *name : *name + L" (" + *paper + L")";
}

std::wstring CThumbnailCtrl::CellText(int position, int) const
{
    const Sheet& sheet = details_.at(position);
    return sheet.numbered ? FormatText(L"[%d] %s", position + 1, sheet.label.c_str()) : sheet.label;
}

void CThumbnailCtrl::Renumber(int position)
{
    Sheet& sheet = details_.at(position);
    const auto label = LabelOf(*sheet.page);
    if (!label) return;
    sheet.label = *label;
    sheet.numbered = true;
    // An icon view keeps the size that it measured for a caption until it is given the text again.
    list_.ForgetText(position);
}

Thumbnail CThumbnailCtrl::PictureOf(IVnPage& page)
{
    const Thumbnail picture = LoadPageThumbnail(page);
    return picture ? picture : Placeholder(Viewer().Get());
}

Thumbnail CThumbnailCtrl::Placeholder(IUnknown* viewer)
{
    // A placeholder that could not be read is tried again for the next sheet without a picture.
    if (placeholderPath_.empty())
        placeholderPath_ =
            GetText(QueryInterfaceOrNull<IVnPageViewer2>(viewer), &IVnPageViewer2::get__ConfigDir) + kPlaceholderFile;
    if (!placeholder_) placeholder_ = LoadThumbnailFile(placeholderPath_);
    return placeholder_;
}

void CThumbnailCtrl::SwitchSize(bool large)
{
    large_ = large;
    const int spacing = (large ? kLarge : kSmall).spacing;
    list_.Send(LVM_SETIMAGELIST, LVSIL_NORMAL, (large ? largeImages_ : smallImages_).get());
    list_.Send(LVM_SETICONSPACING, 0, MAKELPARAM(spacing, spacing));
    // Items inserted anew are laid out at the new size.
    InsertRowsAgain();
}

bool CThumbnailCtrl::OpenSettings(RegistryKey& key)
{
    if (productName_.empty()) productName_ = GetHostProductName(KeepAlive());
    return RegistryStore::OpenUserInterfaceKey(key, productName_) == ERROR_SUCCESS;
}

void CThumbnailCtrl::TurnPage(int pages) const
{
    list_.Send(LVM_SCROLL, 0, pages * Height(ClientRectOf(list_.Handle())));
}

LRESULT CThumbnailCtrl::CustomDraw(const NMCUSTOMDRAW& draw) const
{
    if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    if (draw.dwItemSpec < details_.size()) DrawItem(draw.hdc, static_cast<int>(draw.dwItemSpec));
    return CDRF_SKIPDEFAULT;
}

void CThumbnailCtrl::DrawItem(HDC dc, int position) const
{
    const ThumbnailItem item{.bounds = list_.RowRect(position),
                             .icon = list_.RowRect(position, LVIR_ICON),
                             .label = list_.RowRect(position, LVIR_LABEL),
                             .box = (large_ ? kLarge : kSmall).box,
                             .picture = details_[position].picture.get(),
                             .caption = CellText(position, 0),
                             .current = position == CurrentRow()};
    DrawThumbnailItem(dc, item);
}

} // namespace mivra
