/*
 * Drives the navigator part of a web page through late-bound element calls. Sheets that arrive
 * before Bind are queued and replayed by it; later ones go straight into the table. The row map,
 * the current row and the row count then decide what the counter shows and which buttons work. The
 * page's own script is reached by another path: numbers are written into the style of one cell,
 * which is then clicked.
 */
#include "panes/navigation_page.h"

#include "support/ui_item_names.h"

#include <array>

namespace mivra {
namespace {

constexpr wchar_t kDisabled[] = L"cDisabled";
constexpr wchar_t kClick[] = L"onclick";
// Holds a button's click handler while the button is off, so that enabling can put it back.
constexpr wchar_t kParkedClick[] = L"cDisabled_onclick";
constexpr long kSheetNumberMargin = 18;

/// An element's class while its band has the focus is its normal class followed by "Focus".
struct BandElement {
    const wchar_t* id = nullptr;
    const wchar_t* normalClass = nullptr;
    // False for a cell that keeps its normal class even while its band has the focus.
    bool showsFocus = true;
};

// A band's place in kBands is the number the page gets for it. Entries left over in the array have
// a null id, which ends the walk in SetFocusBand, so real elements must come first.
struct Band {
    ConstBstr name;
    std::array<BandElement, 6> elements;
};

constexpr wchar_t kTitle[] = L"PropBarCell", kButtons[] = L"PropBarCellImg", kCombo[] = L"ComboBoxCell",
                  kCell[] = L"XContainer";

// clang-format off
constexpr Band kBands[] = {
    {UiItem::kContentBrowserBand, {{{L"TFrameTitleBar", kTitle}, {L"TFrameButtonBar", kButtons},
        {L"PageNavigator1", L"NavBarCell"}, {L"PageListCell", kCell}, {L"ThumbnailCell", kCell, false}}}},
    {UiItem::kBookmarksBand, {{{L"TFrame1TitleBar", kTitle}, {L"TFrame1ButtonBar", kButtons},
        {L"BookmarksCell", kCell, false}}}},
    {UiItem::kMarkupsBand, {{{L"TFrame2TitleBar", kTitle}, {L"TFrame2ButtonBar", kButtons},
        {L"MarkupsCombo", kCombo}, {L"MarkupsCell", kCell, false}}}},
    {UiItem::kModelBand, {{{L"TFrame3TitleBar", kTitle}, {L"TFrame3ButtonBar", kButtons},
        {L"ModelCombo", kCombo}, {L"ModelCell", kCell, false}}}},
    {UiItem::kViewsBand, {{{L"TFrame4TitleBar", kTitle}, {L"TFrame4ButtonBar", kButtons},
        {L"ViewsCell", kCell, false}}}},
    {UiItem::kLayersBand, {{{L"TFrame5TitleBar", kTitle}, {L"TFrame5ButtonBar", kButtons},
        {L"LayersCell", kCell, false}}}},
    {UiItem::kPropertiesBand, {{{L"TFrame6TitleBar", kTitle}, {L"TFrame6ButtonBar", kButtons},
        {L"PropertiesCombo", kCombo}, {L"SheetPropCell", kCell}, {L"ObjectPropCell", kCell}, {L"MarkupPropCell", kCell}}}},
};
// clang-format on

PageElement FindElement(const PageElement& document, const wchar_t* id)
{
    return PageElement(document.Ask(L"getElementById", {id}));
}

Variant Null()
{
    Variant null;
    null.vt = VT_NULL;
    return null;
}

bool IsCoolButton(const PageElement& element)
{
    return TextOf(element.Get(L"className")) == L"coolButton";
}

bool IsTrue(const VARIANT& value)
{
    return value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
}

void ShowButtonPicture(const PageElement& button, const wchar_t* sourceAttribute)
{
    const PageElement pictures(button.Child(L"children").Ask(L"tags", {L"IMG"}));
    if (pictures.Number(L"length") > 0)
        PageElement(pictures.Ask(L"item", {0, 0})).SetAttribute(L"src", button.Attribute(sourceAttribute));
}

// A source without a handler leaves both attributes alone; otherwise a second move would overwrite
// the saved handler with nothing.
void MoveHandler(const PageElement& button, const wchar_t* from, const wchar_t* to)
{
    const Variant handler = button.Attribute(from);
    if (handler.vt == VT_NULL || handler.vt == VT_EMPTY) return;
    button.SetAttribute(to, handler);
    button.SetAttribute(from, Null());
}

void SetEnabled(const PageElement& button, bool enabled)
{
    enabled ? EnableCoolButton(button) : DisableCoolButton(button);
}

} // namespace

// The content browser is 0 and the properties band 6, so reordering kBands changes what the page's
// script receives.
int BandIndex(std::wstring_view bandName)
{
    for (int index = 0; index < std::ssize(kBands); ++index)
        if (kBands[index].name == bandName) return index;
    return -1;
}

// An empty mark means that the attribute could not be read, for instance on a null element. A null
// or false mark counts as enabled and lets the button be turned off.
bool DisableCoolButton(const PageElement& button)
{
    const Variant disabled = button.Attribute(kDisabled);
    if (disabled.vt == VT_EMPTY || IsTrue(disabled) || !IsCoolButton(button)) return false;
    button.SetAttribute(kDisabled, true);
    ShowButtonPicture(button, L"disabled_image");
    MoveHandler(button, kClick, kParkedClick);
    return true;
}

// Acts on a mark that is true or unreadable. A null mark, which an earlier enabling leaves, makes
// a repeated call do nothing.
bool EnableCoolButton(const PageElement& button)
{
    const Variant disabled = button.Attribute(kDisabled);
    if ((disabled.vt != VT_EMPTY && !IsTrue(disabled)) || !IsCoolButton(button)) return false;
    button.SetAttribute(kDisabled, Null());
    ShowButtonPicture(button, L"enabled_image");
    MoveHandler(button, kParkedClick, kClick);
    return true;
}

ComPtr<IDispatch> NavigationPage::FindControl(const PageElement& document, const wchar_t* id)
{
    return FindElement(document, id).Child(L"object").Object();
}

void NavigationPage::Bind(const PageElement& document)
{
    static constexpr std::pair<PageElement NavigationPage::*, const wchar_t*> kElements[] = {
        {&NavigationPage::messageCell_, L"PageNavCell"},
        {&NavigationPage::contentSubBand_, L"ContentBrowserSubBand"},
        {&NavigationPage::sheetTable_, L"SheetTable"},
        {&NavigationPage::sheetCount_, L"SheetCount"},
        {&NavigationPage::currentSheetNumber_, L"CurrentSheetNumber"},
        {&NavigationPage::sheetNumber_, L"SheetNumber"},
        {&NavigationPage::sheetSeparator_, L"SheetSeparatorText"},
        {&NavigationPage::reloadButton_, L"ReloadButton"},
        {&NavigationPage::firstButton_, L"FirstButton"},
        {&NavigationPage::previousButton_, L"PreviousButton"},
        {&NavigationPage::nextButton_, L"NextButton"},
        {&NavigationPage::lastButton_, L"LastButton"},
    };
    // Kept because SetFocusBand looks its elements up by id each time.
    document_ = document;
    for (const auto& [member, id] : kElements) this->*member = FindElement(document, id);
    // The elements must be known by now, since AddSheetRow gives up without a table. The rows go
    // in before the active sheet, which is found by its row.
    for (const NavQueueItem& row : std::exchange(waitingRows_, {})) AddSheetRow(row.index, row.descriptor);
    SetActiveSheet(std::exchange(waitingActiveSheet_, {}));
}

long NavigationPage::FindSheetRow(const std::wstring& descriptor) const
{
    const auto found = rowOfSheet_.find(descriptor);
    return found == rowOfSheet_.end() ? -1 : found->second;
}

void NavigationPage::AddOrQueueSheetRow(long index, const std::wstring& descriptor)
{
    if (sheetTable_)
        AddSheetRow(index, descriptor);
    else
        waitingRows_.push_back({index, descriptor});
}

void NavigationPage::AddSheetRow(long index, const std::wstring& descriptor)
{
    // An empty descriptor is never stored in the map, so it does not count as a duplicate and gets
    // a row each time.
    if (!sheetTable_ || FindSheetRow(descriptor) >= 0) return;
    const PageElement row(sheetTable_.Ask(L"insertRow", {index}));
    PageElement(row.Ask(L"insertCell", {-1})).SetAttribute(L"descriptor", descriptor);
    const long count = RowCount();
    if (row) {
        // The count already includes the new row, so an appended row sits at count - 1.
        const long position = index < 0 ? count - 1 : index;
        // Rows at or after the new one move down by one. With A, B, C at 0, 1, 2, an insertion at
        // 1 makes B 2 and C 3, and A stays 0. The new sheet is stored afterwards, or it would be
        // shifted too.
        if (position < count - 1)
            for (auto& [sheet, later] : rowOfSheet_) later += later >= position;
        if (!descriptor.empty()) rowOfSheet_[descriptor] = position;
    }
    sheetCount_.Put(L"innerText", std::to_wstring(count));
    UpdateNavigatorButtons(count);
    FitSheetNumberWidth();
}

void NavigationPage::SetActiveSheet(const std::wstring& descriptor)
{
    if (descriptor.empty()) return;
    if (!sheetTable_) {
        // Only the latest request is kept; Bind replays it.
        waitingActiveSheet_ = descriptor;
        return;
    }
    // A sheet without a row leaves the counter and the current row as they were. Rows count from 0
    // but are shown from 1, so row 0 reads "1".
    if (const long row = FindSheetRow(descriptor); row >= 0) {
        currentSheetNumber_.Put(L"innerText", std::to_wstring(row + 1));
        currentRow_ = row;
        activeSheet_ = descriptor;
    }
    UpdateNavigatorButtons(RowCount());
    FitSheetNumberWidth();
}

void NavigationPage::ConfirmActiveSheet(std::wstring descriptor)
{
    // Recorded even when the sheet has no row or the page is not bound, whereas SetActiveSheet
    // records only a sheet it finds.
    activeSheet_ = descriptor;
    SetActiveSheet(descriptor);
    // The mark below says that the counter works, so its handler and picture must be back first: a counter that was
    // off would keep them parked, and no later enabling takes a button whose mark is anything but true.
    EnableCoolButton(sheetNumber_);
    sheetNumber_.SetAttribute(kDisabled, false);
}

void NavigationPage::ClearSheetTable()
{
    // Rows still waiting for the page are those of the document that has gone.
    waitingRows_.clear();
    if (!HasSheetElements()) return;
    // Deletes from the top, and a failed deletion ends the loop.
    for (long left = RowCount(); left > 0 && sheetTable_.Call(L"deleteRow", {0});) --left;
    rowOfSheet_.clear();
    sheetTable_.Put(L"innerText", L"");
    sheetCount_.Put(L"innerText", L"?");
    currentSheetNumber_.Put(L"innerText", L"?");
    currentRow_ = 0;
    FitSheetNumberWidth();
}

// With three rows, row 0 allows only next and last, row 2 only first and previous, and row 1 all
// four. A single row leaves just the counter and reload on.
void NavigationPage::UpdateNavigatorButtons(long rowCount)
{
    const bool canGoBack = rowCount > 1 && currentRow_ > 0;
    const bool canGoOn = rowCount > 1 && currentRow_ < rowCount - 1;
    SetEnabled(sheetNumber_, rowCount > 0);
    SetEnabled(reloadButton_, rowCount > 0);
    SetEnabled(firstButton_, canGoBack);
    SetEnabled(previousButton_, canGoBack);
    SetEnabled(nextButton_, canGoOn);
    SetEnabled(lastButton_, canGoOn);
}

// Parts 8, 12 and 16 wide give 18 + 36 = 54. If one of the parts is missing, the width is left
// alone.
void NavigationPage::FitSheetNumberWidth()
{
    long width = kSheetNumberMargin;
    for (const PageElement* part : {&currentSheetNumber_, &sheetSeparator_, &sheetCount_}) {
        if (!*part) return;
        width += part->Number(L"offsetWidth");
    }
    sheetNumber_.SetAttribute(L"width", width);
}

void NavigationPage::OnContentBandResized()
{
    // Elements that are not displayed measure 0, so the width is fitted only while the band is
    // open.
    if (TextOf(contentSubBand_.Child(L"style").Get(L"display")) == L"block") FitSheetNumberWidth();
}

void NavigationPage::SetFocusBand(std::wstring_view focused, long state)
{
    // Every band is rewritten, so the one that had the focus loses it without being remembered.
    // State 0 or an unknown name clears them all.
    for (const Band& band : kBands) {
        for (const BandElement& element : band.elements) {
            if (!element.id) break;
            const bool hasFocus = state != 0 && band.name == focused && element.showsFocus;
            FindElement(document_, element.id)
                .Put(L"className", element.normalClass + std::wstring(hasFocus ? L"Focus" : L""));
        }
    }
}

void NavigationPage::ShowBand(std::wstring_view band, long state)
{
    Send(Message::kShowBand, band, state);
}

void NavigationPage::OpenBand(std::wstring_view band, long state)
{
    Send(Message::kOpenBand, band, state);
}

void NavigationPage::NotifyDeactivated()
{
    Send(Message::kDeactivated);
}

void NavigationPage::ResetNavigator()
{
    // The buttons need the page's elements; the message below is dropped by itself when there is
    // no cell.
    if (HasSheetElements()) UpdateNavigatorButtons(0);
    Send(Message::kReset);
}

void NavigationPage::NotifyPageReady()
{
    Send(Message::kReady);
}

// The cell's style carries the arguments: width is the message, left the band and top the state.
// Opening the views band with state 1 writes 1, 4 and 1. The message number is the enumerator's
// position, so the order of Message is part of the agreement with the page.
void NavigationPage::Send(Message message, std::wstring_view band, long state)
{
    const PageElement cell = messageCell_, style = cell.Child(L"style");
    bool written = style.Put(L"pixelWidth", static_cast<long>(message));
    if (message == Message::kShowBand || message == Message::kOpenBand)
        written = written && style.Put(L"pixelLeft", BandIndex(band)) && style.Put(L"pixelTop", state);
    // The click comes last, because the script must find the numbers in place. If a write failed
    // there is no click, so the script does not act on leftover values.
    if (written) cell.Call(L"click");
}

} // namespace mivra
