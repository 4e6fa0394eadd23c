/*
 * Carries the data of single UI events in COM objects, which store what they are given and hand it
 * back without acting on it. Events about a UI item share a name, a state and a data value through
 * the UiItemEvent template, and a separate class holds one menu row. The string from get_EventType
 * tells a receiver which kind it has.
 */
#pragma once

#include "framework/dispatch.h"
#include "idl/shell.h"

#include <string>

// The members of an event group.
namespace mivra {

/// What a show and an update of a UI item have in common.
template <class Interface>
class UiItemEvent : public ComObject<Dual<Interface, IVnViewerEvent_Base>> {
public:
    STDMETHODIMP get_itemName(BSTR* name) override { return ReturnText(name_, name); }
    STDMETHODIMP put_itemName(BSTR name) override
    {
        // An exception must not cross a COM method, so the conversion, which may allocate, runs
        // inside Boundary.
        return Boundary([&] { name_ = TextOf(name); });
    }
    STDMETHODIMP get_state(VARIANT* state) override
    {
        return Boundary([&] { return ReturnVariant(state_, state); });
    }
    STDMETHODIMP put_state(VARIANT state) override
    {
        // The caller still owns the VARIANT and may clear it after the call, which is why it goes
        // through Variant::Kept and not straight into the member.
        return Boundary([&] { state_ = Variant::Kept(state); });
    }
    STDMETHODIMP get_data(VARIANT* data) override
    {
        return Boundary([&] { return ReturnVariant(data_, data); });
    }
    STDMETHODIMP put_data(VARIANT data) override
    {
        return Boundary([&] { data_ = Variant::Kept(data); });
    }

private:
    std::wstring name_;
    Variant state_;
    Variant data_;
};

// Adds nothing to the shared members but its type string.
class CVnViewerEvent_UpdateUiItem : public UiItemEvent<IVnViewerEvent_UpdateUiItem> {
public:
    STDMETHODIMP get_EventType(BSTR* type) override { return ReturnText(L"UPDATEUIITEM", type); }
};

class CVnViewerEvent_ShowUiItem : public UiItemEvent<IVnViewerEvent_ShowUiItem> {
public:
    STDMETHODIMP get_EventType(BSTR* type) override { return ReturnText(L"SHOWUIITEM", type); }
    STDMETHODIMP get_Handled(IDispatch** handled) override { return handled_.CopyTo(handled); }
    // Takes an object and not a yes or no. The event gives it no meaning; it keeps the last one
    // put and returns it from get_Handled.
    STDMETHODIMP put_Handled(IDispatch* handled) override
    {
        return Boundary([&] { handled_ = handled; });
    }

private:
    ComPtr<IDispatch> handled_;
};

// Has no single setters: CreateMenuItem assigns all eight values in one call. Before that the
// texts read as empty and the numbers as 0.
class CreateUIMenuItem : public ComObject<Dual<ICreateUIMenuItem, IVnViewerEvent_Base>> {
public:
    STDMETHODIMP get_EventType(BSTR* type) override { return ReturnText(L"CREATEUIMENUITEM", type); }
    STDMETHODIMP get_id(BSTR* id) override { return ReturnText(id_, id); }
    STDMETHODIMP get_command(BSTR* command) override { return ReturnText(command_, command); }
    STDMETHODIMP get_image(BSTR* image) override { return ReturnText(image_, image); }
    STDMETHODIMP get_text(BSTR* text) override { return ReturnText(text_, text); }
    STDMETHODIMP get_mnemonic(BSTR* mnemonic) override { return ReturnText(mnemonic_, mnemonic); }
    STDMETHODIMP get_shortcut(BSTR* shortcut) override { return ReturnText(shortcut_, shortcut); }
    // A number here, whereas the rollover of a menu row is a text.
    STDMETHODIMP get_Rollover(long* rollover) override { return Return(rollover_, rollover); }
    STDMETHODIMP get_Enabled(long* enabled) override { return Return(enabled_, enabled); }

    // The arguments have the order in which CVnMivraContextMenu::Show passes a row, where the last
    // two are the row's position and its CONTEXT_ITEM bits.
    STDMETHODIMP CreateMenuItem(BSTR id, BSTR command, BSTR image, BSTR text, BSTR mnemonic, BSTR shortcut,
                                long rollover, long enabled) override
    {
        return Boundary([&] {
            id_ = TextOf(id);
            command_ = TextOf(command);
            image_ = TextOf(image);
            text_ = TextOf(text);
            mnemonic_ = TextOf(mnemonic);
            shortcut_ = TextOf(shortcut);
            rollover_ = rollover;
            enabled_ = enabled;
        });
    }

private:
    std::wstring id_;
    std::wstring command_;
    std::wstring image_;
    std::wstring text_;
    std::wstring mnemonic_;
    std::wstring shortcut_;
    long rollover_ = 0;
    long enabled_ = 0;
};

} // namespace mivra
