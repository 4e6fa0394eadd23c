/*
 * Carries out status changes, selection and deletion of markups and announces them to the markup
 * listeners. Each operation finds its markup through the page that the descriptor names, and
 * FindMarkup's exception becomes the returned error at the surrounding Boundary. The selection is
 * one markup for the whole document, shared by SelectMarkup and DeleteMarkup.
 */
#include "siblings/model/document.h"

namespace mivra {

// Throws E_INVALIDARG both for an unknown page and for a markup that the page does not have, so
// callers can use the result unchecked.
Document::FoundMarkup Document::FindMarkup(IDispatch* markup, BSTR pageDescriptor) const
{
    const auto entry = pages_.find(std::wstring(TextOf(pageDescriptor)));
    const uint32_t number = entry == pages_.end() ? kNoPart : entry->second->MarkupNumber(markup);
    if (number == kNoPart) throw ComError{E_INVALIDARG};
    return {entry->second, number};
}

STDMETHODIMP Document::SetMarkupStatus(IDispatch* markup, BSTR status, BSTR pageDescriptor)
{
    // This status is a command, not a value to store: it moves the selection and raises
    // OnMarkupSelected instead of OnMarkupModified.
    if (TextOf(status) == kMarkupSelected) return SelectMarkup(markup, pageDescriptor);
    return Boundary([&] {
        const auto self = KeepAlive();
        const auto [page, number] = FindMarkup(markup, pageDescriptor);
        page->SetMarkupStatus(number, TextOf(status));
        markupEvents_.Raise(&IMarkupEvents::OnMarkupModified, ComPtr(markup), Bstr(TextOf(pageDescriptor)));
    });
}

STDMETHODIMP Document::SelectMarkup(IDispatch* markup, BSTR pageDescriptor)
{
    return Boundary([&] {
        const auto self = KeepAlive();
        // A null markup clears the selection, and its descriptor is then not looked up.
        if (markup) FindMarkup(markup, pageDescriptor);
        // Listeners answer a selection by selecting the markup's nodes, which leads back here.
        if (announcingSelection_ && IsSameObject(markup, selectedMarkup_)) return;

        // Set before the event, so that a nested call for the same markup is recognised above and
        // ends. A nested call for another markup still goes through.
        selectedMarkup_ = markup;
        const ScopedValue announcing(announcingSelection_, true);
        markupEvents_.Raise(&IMarkupEvents::OnMarkupSelected, ComPtr(markup), Bstr(TextOf(pageDescriptor)));
    });
}

STDMETHODIMP Document::DeleteMarkup(IDispatch* markup, BSTR pageDescriptor)
{
    return Boundary([&] {
        const auto self = KeepAlive();
        const auto [page, number] = FindMarkup(markup, pageDescriptor);
        if (IsSameObject(markup, selectedMarkup_)) selectedMarkup_.Reset();
        // The arguments may belong to the very list entry that a listener now removes.
        markupEvents_.Raise(&IMarkupEvents::OnDeletingMarkup, ComPtr(markup), Bstr(TextOf(pageDescriptor)));
        // Deleted only after the event, so listeners can still look at the markup while they are
        // told.
        page->DeleteMarkup(number);
    });
}

} // namespace mivra
