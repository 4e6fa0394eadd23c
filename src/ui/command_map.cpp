/*
 * Gives scripts access to the command table through three kinds of object: the map, its entries
 * and the handlers of an entry. Each method passes a small body to With, which locks the weak
 * pointer, runs the body on the live data and fails if that data is gone. Rows and handlers are
 * counted from 1 on the outside, and the table can also be searched by name. Getters and setters
 * work on the shared record itself, so a change through one view shows in all the others.
 */
#include "ui/command_map.h"

#include "framework/text.h"
#include "ui/item_index.h"

namespace mivra {
namespace {

/// Runs a member's body on the table or record behind a view, which stays alive meanwhile.
template <class Target, class Body>
HRESULT With(const std::weak_ptr<Target>& view, Body body)
{
    // A failed lock covers both a view that was never given a target and one whose target has been
    // destroyed.
    const std::shared_ptr<Target> target = view.lock();
    return target ? Boundary([&] { return body(*target); }) : E_FAIL;
}

Variant SignedHandle(const void* handle)
{
    // Going through INT_PTR extends the sign: in a 32-bit build the handle 0x80000000 is reported
    // as -2147483648.
    return static_cast<long long>(reinterpret_cast<INT_PTR>(handle));
}

const CommandTable::Entries::value_type* RowAt(const CommandTable& table, long position)
{
    // In a table of three rows, 1 to 3 are valid, and 0, negative numbers and 4 give null. The
    // pointer leads into the table, so use it before the table changes.
    if (position < 1 || position > std::ssize(table.All())) return nullptr;
    return &*std::next(table.All().begin(), position - 1);
}

std::shared_ptr<CommandEntry> FindEntry(const CommandTable& table, const VARIANT& index)
{
    // A name is tried first and settles the matter, even when no such command exists. Anything
    // that is neither name nor position becomes 0, which RowAt refuses.
    if (const auto name = NameOf(index)) return table.Find(*name);
    const auto* row = RowAt(table, PositionOf(index).value_or(0));
    return row ? row->second : nullptr;
}

/// The bitmap handle stays with the entry object, whose record deletes it.
std::optional<CommandEntry> ReadEntry(IVnMivraViewerCommandMapEntry& source)
{
    // Reads through the interface alone, so an entry object that a host implements itself will do
    // as well.
    CommandEntry entry;
    Variant instance, bitmap;
    VARIANT_BOOL shown, enabled;
    // The chain stops at the first getter that fails. The two flags have no initial value, so they
    // may be read only after all getters have succeeded.
    if (FAILED(source.get_WindowMessageID(&entry.commandId)) || FAILED(source.get_BitmapResourceID(&entry.bitmapId)) ||
        FAILED(source.get_ResourceInstance(instance.Put())) || FAILED(source.get_state(&entry.state)) ||
        FAILED(source.get_Show(&shown)) || FAILED(source.get_Enabled(&enabled)) ||
        FAILED(source.get_BitmapHandle(bitmap.Put())))
        return std::nullopt;
    entry.resourceInstance = static_cast<HMODULE>(HandleOf(instance));
    entry.shown = CommandFlag(shown);
    entry.enabled = CommandFlag(enabled);
    return entry;
}

} // namespace

STDMETHODIMP CVnMivraCmdHandlers::get_Count(long* count)
{
    return With(entry_, [&](CommandEntry& entry) { return Return(static_cast<long>(entry.handlers.size()), count); });
}

STDMETHODIMP CVnMivraCmdHandlers::get_Item(VARIANT index, VARIANT* item)
{
    if (!item) return E_POINTER;
    VariantInit(item);
    return With(entry_, [&](CommandEntry& entry) {
        const long position = PositionOf(index).value_or(0);
        // The check has to come before the subtraction below, which would turn a missing index
        // into element -1.
        if (position < 1 || position > std::ssize(entry.handlers)) return E_FAIL;
        return ReturnVariant(entry.handlers[position - 1], item);
    });
}

STDMETHODIMP CVnMivraCmdHandlers::AddHandler(IUnknown* object)
{
    return With(entry_, [&](CommandEntry& entry) {
        const auto handler = QueryInterfaceOrNull<IVnMivraViewerCommandHandler>(object);
        if (!handler) return E_NOINTERFACE;
        // Nothing looks for duplicates: a handler that is added twice is listed twice.
        entry.handlers.push_back(handler);
        return S_OK;
    });
}

STDMETHODIMP CVnMivraCmdHandlers::RemoveHandler(IUnknown* object)
{
    return With(entry_, [&](CommandEntry& entry) {
        const auto handler = QueryInterfaceOrNull<IVnMivraViewerCommandHandler>(object);
        if (!handler) return E_NOINTERFACE;
        // Both pointers come from a query for the same interface, so they can be compared
        // directly.
        const auto isIt = [&](const auto& listed) { return listed.Get() == handler.Get(); };
        // Takes out every listing of the handler, and fails when there was none.
        return std::erase_if(entry.handlers, isIt) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_WindowMessageID(long* id)
{
    return With(entry_, [&](CommandEntry& entry) { return Return(entry.commandId, id); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_WindowMessageID(long id)
{
    return With(entry_, [&](CommandEntry& entry) { entry.commandId = id; });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_BitmapResourceID(long* id)
{
    return With(entry_, [&](CommandEntry& entry) { return Return(entry.bitmapId, id); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_BitmapResourceID(long id)
{
    return With(entry_, [&](CommandEntry& entry) { entry.bitmapId = id; });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_ResourceInstance(VARIANT* instance)
{
    return With(entry_,
                [&](CommandEntry& entry) { return ReturnVariant(SignedHandle(entry.resourceInstance), instance); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_ResourceInstance(VARIANT instance)
{
    return With(entry_,
                [&](CommandEntry& entry) { entry.resourceInstance = static_cast<HMODULE>(HandleOf(instance)); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_state(long* state)
{
    return With(entry_, [&](CommandEntry& entry) { return Return(entry.state, state); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_state(long state)
{
    return With(entry_, [&](CommandEntry& entry) { entry.state = state; });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_Show(VARIANT_BOOL* shown)
{
    return With(entry_, [&](CommandEntry& entry) { return Return(ToVariantBool(entry.shown), shown); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_Show(VARIANT_BOOL shown)
{
    // CommandFlag accepts only VARIANT_TRUE, which is -1, so a caller that passes 1 hides the
    // command.
    return With(entry_, [&](CommandEntry& entry) { entry.shown = CommandFlag(shown); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_Enabled(VARIANT_BOOL* enabled)
{
    return With(entry_, [&](CommandEntry& entry) { return Return(ToVariantBool(entry.enabled), enabled); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_Enabled(VARIANT_BOOL enabled)
{
    return With(entry_, [&](CommandEntry& entry) { entry.enabled = CommandFlag(enabled); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_BitmapHandle(VARIANT* bitmap)
{
    // Hands out the bare number. The record goes on owning the bitmap, so the caller must not
    // delete it.
    return With(entry_, [&](CommandEntry& entry) { return ReturnVariant(SignedHandle(entry.bitmap.get()), bitmap); });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::put_BitmapHandle(VARIANT bitmap)
{
    return With(entry_, [&](CommandEntry& entry) {
        // Any script can name any number, and the command would delete a font or brush of the host just as well.
        const auto handle = static_cast<HBITMAP>(HandleOf(bitmap));
        // Zero skips this check and leaves the record without a bitmap.
        if (handle && GetObjectType(handle) != OBJ_BITMAP) return E_INVALIDARG;
        // A bitmap that is replaced goes back to the host, which may still be using it.
        entry.bitmap.release();
        // From here on the record owns the handle. Since the old one was released first, putting
        // back the bitmap that is already set does not delete it.
        entry.bitmap.reset(handle);
        return S_OK;
    });
}

STDMETHODIMP CVnMivraViewerCommandMapEntry::get_Handlers(IDispatch** handlers)
{
    if (!handlers) return E_POINTER;
    *handlers = nullptr;
    // The new object gets the weak pointer, so holding the handler list does not keep the record
    // alive. The body ignores the record: With is here for its check that there still is one.
    return With(entry_, [&](CommandEntry&) { return Make<CVnMivraCmdHandlers>(entry_).CopyTo(handlers); });
}

STDMETHODIMP CVnMivraViewerCommandMap::get_Count(long* count)
{
    return With(table_, [&](CommandTable& table) { return Return(static_cast<long>(table.All().size()), count); });
}

STDMETHODIMP CVnMivraViewerCommandMap::get_Item(VARIANT index, VARIANT* item)
{
    if (!item) return E_POINTER;
    VariantInit(item);
    return With(table_, [&](CommandTable& table) {
        const auto entry = FindEntry(table, index);
        // Makes a new view on each call, so two requests for one command give different objects
        // over the same record.
        return entry ? ReturnVariant(Make<CVnMivraViewerCommandMapEntry>(entry), item) : E_FAIL;
    });
}

STDMETHODIMP CVnMivraViewerCommandMap::get_itemName(long position, BSTR* name)
{
    return With(table_, [&](CommandTable& table) {
        const auto* row = RowAt(table, position);
        return row ? ReturnText(row->first, name) : E_FAIL;
    });
}

STDMETHODIMP CVnMivraViewerCommandMap::get__Index(BSTR name, long* position)
{
    return With(table_, [&](CommandTable& table) {
        long at = 1;
        for (const auto& [command, entry] : table.All()) {
            // Counts in the order that RowAt walks, so the result can be given to get_itemName as
            // long as the table is not changed in between.
            if (IsSameName(command, TextOf(name))) return Return(at, position);
            ++at;
        }
        return E_FAIL;
    });
}

STDMETHODIMP CVnMivraViewerCommandMap::AddCommand(BSTR name, IUnknown* entryObject, IUnknown* handlerObject)
{
    return With(table_, [&](CommandTable& table) {
        const auto source = QueryInterfaceOrNull<IVnMivraViewerCommandMapEntry>(entryObject);
        const auto handler = QueryInterfaceOrNull<IVnMivraViewerCommandHandler>(handlerObject);
        // Both interfaces are checked before anything is touched, so a wrong object leaves the
        // table as it was.
        if (!source || !handler) return E_NOINTERFACE;

        // Read first: the entry object may be a view of the very record that is being replaced.
        std::optional<CommandEntry> entry = ReadEntry(*source.Get());
        // Any row of that name goes before the new one is added, so adding under an existing name
        // replaces it.
        table.Remove(TextOf(name));
        if (!entry) return E_FAIL;
        // ReadEntry copies no handlers, so the new row starts with just this one, even if the
        // source entry listed others.
        entry->handlers.push_back(handler);
        table.Add(TextOf(name), std::move(*entry));
        return S_OK;
    });
}

} // namespace mivra
