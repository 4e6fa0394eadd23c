/*
 * Keeps the rows of a context menu for scripts and sends the visible ones to the viewer when the
 * menu is to appear. Lookups by id go through PositionOfId and single removals through Erase, so a
 * row that does not exist travels as kNoRow and changes nothing. InsertItem reads the texts of an
 * entry object and passes them to InsertNewItem, which builds a new record. Show needs a viewer
 * from SetViewer and at least one row; without them it succeeds and does nothing.
 */
#include "ui/context_menu.h"

#include "control/page_viewer.h"
#include "framework/text.h"
#include "ui/item_index.h"
#include "ui/page_viewer_ui.h"

namespace mivra {
namespace {

// Decides by the ending of the id, in any case: "Root.Show.Paper_CHECKMENU" can carry a check
// mark, "Root.Print" cannot.
bool ShowsToggle(std::wstring_view id)
{
    const auto endsWith = [&](std::wstring_view suffix) {
        // The length test has to come first: for a shorter id the subtraction would wrap around
        // and substr would throw.
        return id.size() >= suffix.size() && EqualsIgnoringCase(id.substr(id.size() - suffix.size()), suffix);
    };
    return endsWith(L"_CHECKMENU") || endsWith(L"_RADIOMENU");
}

long RowState(const CVnPageViewerUI& ui, const ContextMenuEntryRecord& row)
{
    // CASCADE marks a submenu and is no command to look up, so the row is enabled without asking
    // the UI.
    if (IsSameName(row.command, kCascadeCommand)) return CONTEXT_ITEM_ENABLED;
    long state = ui.IsCommandEnabled(row.command) ? CONTEXT_ITEM_ENABLED : 0;
    // The bits are independent: a toggled command that is disabled still shows its check mark.
    if (ShowsToggle(row.id) && ui.IsCommandToggled(row.command)) state |= CONTEXT_ITEM_CHECKED;
    return state;
}

} // namespace

STDMETHODIMP CVnMivraContextMenuListEntry::isCascade(VARIANT_BOOL* cascade)
{
    return Return(ToVariantBool(EqualsIgnoringCase(row_->command, kCascadeCommand)), cascade);
}

HRESULT CVnMivraContextMenuListEntry::Store(std::wstring& field, BSTR value)
{
    return Boundary([&] { field = TextOf(value); });
}

// Returns the first match from the top, or kNoRow.
long CVnMivraContextMenu::PositionOfId(std::wstring_view id) const
{
    for (long position = 0; HasRow(position); ++position) {
        if (IsSameName(rows_[position]->id, id)) return position;
    }
    return kNoRow;
}

void CVnMivraContextMenu::Erase(long position)
{
    // The test lets callers pass the result of PositionOfId unchecked; kNoRow erases nothing.
    if (HasRow(position)) rows_.erase(rows_.begin() + position);
}

STDMETHODIMP CVnMivraContextMenu::get_Count(long* count)
{
    return Return(static_cast<long>(rows_.size()), count);
}

STDMETHODIMP CVnMivraContextMenu::get_Item(VARIANT index, VARIANT* item)
{
    if (!item) return E_POINTER;
    // Initialized before anything can fail, so that the caller gets an empty VARIANT along with an
    // error.
    VariantInit(item);
    return Boundary([&] {
        long position = kNoRow;
        // An id is tried before a number. A negative number is looked up by id instead of being
        // used as a position, and an index that is neither leaves kNoRow, which ends in E_FAIL.
        if (const auto id = NameOf(index))
            position = PositionOfId(*id);
        else if (const auto number = PositionOf(index))
            position = *number < 0 ? PositionOfId(L"") : *number;
        return HasRow(position) ? ReturnVariant(Make<CVnMivraContextMenuListEntry>(rows_[position]), item) : E_FAIL;
    });
}

STDMETHODIMP CVnMivraContextMenu::get_itemName(long position, BSTR* id)
{
    return ReturnText(HasRow(position) ? rows_[position]->id : std::wstring_view(L""), id);
}

STDMETHODIMP CVnMivraContextMenu::get__Index(BSTR id, long* position)
{
    return Return(PositionOfId(TextOf(id)), position);
}

STDMETHODIMP CVnMivraContextMenu::get__RolloverText(long position, BSTR* text)
{
    return ReturnText(HasRow(position) ? rows_[position]->rollover : std::wstring_view(L""), text);
}

STDMETHODIMP CVnMivraContextMenu::ClearAllItems()
{
    rows_.clear();
    return S_OK;
}

STDMETHODIMP CVnMivraContextMenu::InsertItem(long position, IDispatch* object)
{
    return Boundary([&] {
        const auto entry = QueryInterfaceOrNull<IVnContextMenuListEntry>(object);
        // The texts are copied out of the entry, so later changes to that object do not reach the
        // menu. Any getter that fails ends the call before the menu has changed.
        if (!entry) return E_NOINTERFACE;
        Bstr id, command, image, text, mnemonic, shortcut, rollover;
        if (FAILED(entry->get_id(id.Put())) || FAILED(entry->get_command(command.Put())) ||
            FAILED(entry->get_image(image.Put())) || FAILED(entry->get_text(text.Put())) ||
            FAILED(entry->get_mnemonic(mnemonic.Put())) || FAILED(entry->get_shortcut(shortcut.Put())) ||
            FAILED(entry->get_Rollover(rollover.Put())))
            return E_FAIL;
        return InsertNewItem(position, id, command, image, text, mnemonic, shortcut, rollover);
    });
}

STDMETHODIMP CVnMivraContextMenu::InsertNewItem(long position, BSTR id, BSTR command, BSTR image, BSTR text,
                                                BSTR mnemonic, BSTR shortcut, BSTR rollover)
{
    return Boundary([&] {
        auto row = std::make_shared<ContextMenuEntryRecord>();
        row->id = TextOf(id);
        row->command = TextOf(command);
        row->image = TextOf(image);
        row->text = TextOf(text);
        row->mnemonic = TextOf(mnemonic);
        row->shortcut = TextOf(shortcut);
        row->rollover = TextOf(rollover);
        // The old row with this id goes first, so position counts in the shortened list. With rows
        // A, B, C, inserting A at 1 gives B, A, C; inserting it at 2 finds no row there and
        // appends it.
        Erase(PositionOfId(row->id));
        rows_.insert(HasRow(position) ? rows_.begin() + position : rows_.end(), std::move(row));
    });
}

STDMETHODIMP CVnMivraContextMenu::RemoveItem(BSTR id, long position)
{
    const long named = PositionOfId(TextOf(id));
    // When both arguments find a row, the one nearer the top goes: an id at 3 with position 1
    // removes row 1, with position 5 row 3. If neither finds one, nothing is removed and the call
    // still succeeds.
    Erase(HasRow(position) && (named == kNoRow || position < named) ? position : named);
    return S_OK;
}

STDMETHODIMP CVnMivraContextMenu::Show(long point)
{
    return Boundary([&] {
        const ViewerScope viewer = viewer_.Lock();
        const CVnPageViewerUI* ui = viewer ? viewer->Ui() : nullptr;
        if (!ui || rows_.empty()) return;

        // The order matters: the location, then the rows, then the request to show, and last the
        // call that fires the group.
        viewer->_AddGroupSetContextMenuLocation(point);
        for (long position = 0; HasRow(position); ++position) {
            const ContextMenuEntryRecord& row = *rows_[position];
            if (!ui->IsCommandShown(row.command)) continue;
            // The position sent is the one in rows_, not a count of the rows sent. If row 1 is
            // hidden, its neighbours go out as 0 and 2, which are still valid arguments for
            // get__RolloverText.
            viewer->_AddGroupContextMenuItem(Bstr(row.id), Bstr(row.command), Bstr(row.image), Bstr(row.text),
                                             Bstr(row.mnemonic), Bstr(row.shortcut), position, RowState(*ui, row));
        }
        viewer->_AddGroupShowContextMenu();
        viewer->_FireEventGroup(VARIANT_TRUE);
    });
}

STDMETHODIMP CVnMivraContextMenu::SetViewer(IDispatch* viewer)
{
    return Boundary([&] {
        CVnPageViewer* control = CVnPageViewer::From(viewer);
        // Null detaches the menu from its viewer. An object that is not a page viewer is refused,
        // and the earlier link stays.
        if (viewer && !control) return E_INVALIDARG;
        viewer_ = control ? control->Link() : ViewerLink();
        return S_OK;
    });
}

} // namespace mivra
