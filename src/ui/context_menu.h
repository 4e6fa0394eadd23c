/*
 * Declares the row record and the two COM objects through which scripts edit a context menu. The
 * menu holds shared pointers to its records, and an entry object obtained from it holds another
 * pointer to the same record. A setter on such an entry therefore changes the menu's row directly,
 * and the next Show sends the new text. An entry created without a row starts with a blank record
 * of its own, whose texts reach a menu only when InsertItem copies them.
 */
#pragma once

#include "control/viewer_scope.h"
#include "framework/dispatch.h"
#include "idl/shell.h"

#include <memory>
#include <string>
#include <vector>

namespace mivra {

/// The command of a row that opens a submenu.
inline constexpr wchar_t kCascadeCommand[] = L"CASCADE";

// Holds texts only. Whether a row is shown, enabled or checked is not stored but worked out from
// its command at each Show.
struct ContextMenuEntryRecord {
    std::wstring id;
    // Equals kCascadeCommand for a submenu and is empty for the separators of the default menu.
    std::wstring command;
    std::wstring image;
    std::wstring text;
    std::wstring mnemonic;
    std::wstring shortcut;
    std::wstring rollover;
};

/// A live view of a row, which stays usable after the row has left its menu.
class CVnMivraContextMenuListEntry : public ComObject<Dual<IVnContextMenuListEntry>> {
public:
    // The default argument is evaluated at each call, so entries made without a row do not share a
    // record. The pointer must not be null, since the accessors dereference it unchecked.
    explicit CVnMivraContextMenuListEntry(
        std::shared_ptr<ContextMenuEntryRecord> row = std::make_shared<ContextMenuEntryRecord>())
        : row_(std::move(row))
    {
    }

    STDMETHODIMP get_id(BSTR* value) override { return ReturnText(row_->id, value); }
    STDMETHODIMP put_id(BSTR value) override { return Store(row_->id, value); }
    STDMETHODIMP get_command(BSTR* value) override { return ReturnText(row_->command, value); }
    STDMETHODIMP put_command(BSTR value) override { return Store(row_->command, value); }
    STDMETHODIMP get_image(BSTR* value) override { return ReturnText(row_->image, value); }
    STDMETHODIMP put_image(BSTR value) override { return Store(row_->image, value); }
    STDMETHODIMP get_text(BSTR* value) override { return ReturnText(row_->text, value); }
    STDMETHODIMP put_text(BSTR value) override { return Store(row_->text, value); }
    STDMETHODIMP get_mnemonic(BSTR* value) override { return ReturnText(row_->mnemonic, value); }
    STDMETHODIMP put_mnemonic(BSTR value) override { return Store(row_->mnemonic, value); }
    STDMETHODIMP get_shortcut(BSTR* value) override { return ReturnText(row_->shortcut, value); }
    STDMETHODIMP put_shortcut(BSTR value) override { return Store(row_->shortcut, value); }
    STDMETHODIMP get_Rollover(BSTR* value) override { return ReturnText(row_->rollover, value); }
    STDMETHODIMP put_Rollover(BSTR value) override { return Store(row_->rollover, value); }
    STDMETHODIMP isCascade(VARIANT_BOOL* cascade) override;

private:
    static HRESULT Store(std::wstring& field, BSTR value);

    // Shared ownership keeps the record alive for a script after the menu has erased or replaced
    // the row.
    std::shared_ptr<ContextMenuEntryRecord> row_;
};

/// The rows of the context menu. It draws nothing: Show hands the rows to the host as an event group.
class CVnMivraContextMenu : public ComObject<Dual<IVnContextMenu>> {
public:
    STDMETHODIMP get_Count(long* count) override;
    STDMETHODIMP get_Item(VARIANT index, VARIANT* item) override;
    STDMETHODIMP get_itemName(long position, BSTR* id) override;
    STDMETHODIMP get__Index(BSTR id, long* position) override;
    STDMETHODIMP get__RolloverText(long position, BSTR* text) override;
    STDMETHODIMP ClearAllItems() override;
    STDMETHODIMP InsertItem(long position, IDispatch* entry) override;
    STDMETHODIMP InsertNewItem(long position, BSTR id, BSTR command, BSTR image, BSTR text, BSTR mnemonic,
                               BSTR shortcut, BSTR rollover) override;
    STDMETHODIMP RemoveItem(BSTR id, long position) override;
    STDMETHODIMP Show(long point) override;
    STDMETHODIMP SetViewer(IDispatch* viewer) override;

private:
    // Fails HasRow by being negative, so it can be passed on like any other position.
    static constexpr long kNoRow = -1;

    // std::ssize keeps the comparison signed; valid positions run from 0 to one below the row
    // count.
    bool HasRow(long position) const { return position >= 0 && position < std::ssize(rows_); }
    long PositionOfId(std::wstring_view id) const;
    void Erase(long position);

    // In the order in which Show sends them. The pointers are never null, because InsertNewItem,
    // which alone adds to the vector, makes a record each time.
    std::vector<std::shared_ptr<ContextMenuEntryRecord>> rows_;
    // Empty until SetViewer is given a page viewer; until then Show has no effect.
    ViewerLink viewer_;
};

} // namespace mivra
