/*
 * Declares thin COM objects over data that belongs to the command table. A script starts at the
 * map, gets an entry from it and from the entry its handlers. Each object holds a weak pointer, so
 * a script that keeps one does not keep a removed command alive. The exception is an entry made
 * without arguments, which owns its record until the object itself goes.
 */
#pragma once

#include "framework/dispatch.h"
#include "ui/command_table.h"

// The command table as scripts see it. Once the table or a record is gone, its views answer E_FAIL.
namespace mivra {

class CVnMivraCmdHandlers : public ComObject<Dual<IVnMivraCmdHandlers>> {
public:
    // The default gives a list with no record behind it, whose methods can only fail.
    explicit CVnMivraCmdHandlers(std::weak_ptr<CommandEntry> entry = {}) : entry_(std::move(entry)) {}

    STDMETHODIMP get_Count(long* count) override;
    STDMETHODIMP get_Item(VARIANT index, VARIANT* item) override;
    STDMETHODIMP AddHandler(IUnknown* handler) override;
    STDMETHODIMP RemoveHandler(IUnknown* handler) override;

private:
    // Points to the whole record, not to its handler list, since the record is what is shared and
    // counted.
    std::weak_ptr<CommandEntry> entry_;
};

class CVnMivraViewerCommandMapEntry : public ComObject<Dual<IVnMivraViewerCommandMapEntry>> {
public:
    /// A blank record of its own, for a host to fill and give to AddCommand.
    CVnMivraViewerCommandMapEntry() : own_(std::make_shared<CommandEntry>()), entry_(own_) {}
    // Leaves own_ empty: the record lives only as long as others hold it.
    explicit CVnMivraViewerCommandMapEntry(std::weak_ptr<CommandEntry> entry) : entry_(std::move(entry)) {}

    STDMETHODIMP get_WindowMessageID(long* id) override;
    STDMETHODIMP put_WindowMessageID(long id) override;
    STDMETHODIMP get_BitmapResourceID(long* id) override;
    STDMETHODIMP put_BitmapResourceID(long id) override;
    STDMETHODIMP get_ResourceInstance(VARIANT* instance) override;
    STDMETHODIMP put_ResourceInstance(VARIANT instance) override;
    STDMETHODIMP get_state(long* state) override;
    STDMETHODIMP put_state(long state) override;
    STDMETHODIMP get_Show(VARIANT_BOOL* shown) override;
    STDMETHODIMP put_Show(VARIANT_BOOL shown) override;
    STDMETHODIMP get_Enabled(VARIANT_BOOL* enabled) override;
    STDMETHODIMP put_Enabled(VARIANT_BOOL enabled) override;
    STDMETHODIMP get_BitmapHandle(VARIANT* bitmap) override;
    STDMETHODIMP put_BitmapHandle(VARIANT bitmap) override;
    STDMETHODIMP get_Handlers(IDispatch** handlers) override;

private:
    // Must stay declared before entry_, because members are initialised in that order and the
    // default constructor sets entry_ from own_.
    std::shared_ptr<CommandEntry> own_;
    std::weak_ptr<CommandEntry> entry_;
};

class CVnMivraViewerCommandMap : public ComObject<Dual<IVnMivraViewerCommandMap>> {
public:
    explicit CVnMivraViewerCommandMap(std::weak_ptr<CommandTable> table = {}) : table_(std::move(table)) {}

    STDMETHODIMP get_Count(long* count) override;
    STDMETHODIMP get_Item(VARIANT index, VARIANT* item) override;
    STDMETHODIMP get_itemName(long position, BSTR* name) override;
    STDMETHODIMP get__Index(BSTR name, long* position) override;
    STDMETHODIMP AddCommand(BSTR name, IUnknown* entry, IUnknown* handler) override;

private:
    // Expires with the last owner of the table, even while scripts still hold the map.
    std::weak_ptr<CommandTable> table_;
};

} // namespace mivra
