/*
 * Sorts out what a markup's properties mean to the panes: which ones the markup maintains itself,
 * how its status is shown, and which text goes into the list or the boxes. ListMarkup takes rows
 * already read, keeps the reserved ones and shares them out by name. MarkupWatch stands apart from
 * this and holds the event subscription to one document, replacing it when another document is
 * given.
 */
#include "panes/markup_content.h"

#include "framework/text.h"
#include "framework/user_text.h"
#include "panes/iso8601.h"
#include "resources/ids/property_panes.h"

#include <algorithm>

namespace mivra {
namespace {

constexpr MarkupStatus kStatuses[] = {
    {L"<None>", IDS_MARKUP_STATUS_NONE, IDB_MARKUP_NONE},
    {L"For Review", IDS_MARKUP_STATUS_FOR_REVIEW, IDB_MARKUP_FOR_REVIEW},
    {L"Question", IDS_MARKUP_STATUS_QUESTION, IDB_MARKUP_QUESTION},
    {L"Done", IDS_MARKUP_STATUS_DONE, IDB_MARKUP_DONE},
};

constexpr std::wstring_view kOwnNames[] = {L"Status", L"Author",  L"Created", L"Modified",
                                           L"Label",  L"History", L"Notes"};
constexpr std::wstring_view kOwnHiddenNames[] = {L"_Name", L"_Version", L"_view"};

constexpr struct {
    const wchar_t* name;
    UINT textId;
} kCaptions[] = {{L"Author", IDS_MARKUP_AUTHOR}, {L"Created", IDS_MARKUP_CREATED}, {L"Modified", IDS_MARKUP_MODIFIED}};

bool IsAmong(std::span<const std::wstring_view> names, std::wstring_view name)
{
    return std::ranges::any_of(names, [&](std::wstring_view own) { return IsSameName(own, name); });
}

std::wstring CaptionOf(const std::wstring& name)
{
    for (const auto& caption : kCaptions)
        if (IsSameName(name, caption.name)) return LoadResourceString(caption.textId);
    return name;
}

std::wstring StatusText(const std::wstring& value)
{
    const MarkupStatus* status = FindMarkupStatus(value);
    return status ? LoadResourceString(status->textId) : ToSingleLine(value);
}

/// Notes begin with a line in square brackets, which is not for the reader.
std::wstring WithoutHeading(const std::wstring& notes)
{
    // Only the line end \r\n is looked for, so ListMarkup converts the line ends first.
    // "[x]\r\nabc" becomes "abc"; notes without such an end stay whole.
    constexpr std::wstring_view kHeadingEnd = L"]\r\n";
    const size_t end = notes.find(kHeadingEnd);
    return end == notes.npos ? notes : notes.substr(end + kHeadingEnd.size());
}

} // namespace

ComPtr<IVnItemCollection> PropertiesOf(IVnPageObject* object)
{
    ComPtr<IDispatch> properties;
    if (object) object->get_Properties(properties.Put());
    return properties.As<IVnItemCollection>();
}

bool IsReservedMarkupProperty(const PropertyRow& property)
{
    // The category decides how much is reserved: under "Markup" every name, in the two others only
    // the names in their table above.
    if (IsSameName(property.category, L"Markup")) return true;
    if (IsSameName(property.category, L"")) return IsAmong(kOwnNames, property.name);
    return IsSameName(property.category, L"hidden") && IsAmong(kOwnHiddenNames, property.name);
}

std::span<const MarkupStatus> MarkupStatuses()
{
    return kStatuses;
}

const MarkupStatus* FindMarkupStatus(std::wstring_view value)
{
    // The pointer leads into kStatuses, so a caller can subtract the start of the table to get the
    // entry's index.
    for (const MarkupStatus& status : kStatuses)
        if (IsSameName(value, status.value)) return &status;
    return nullptr;
}

MarkupListing ListMarkup(const PropertyRows& properties)
{
    MarkupListing listing;
    // Held back until the loop ends, so that they come last whatever the order of the properties.
    // One that is missing leaves an empty row.
    MarkupListing::Row status, label;
    for (const PropertyRow& property : properties) {
        if (!IsReservedMarkupProperty(property)) continue;
        if (IsSameName(property.name, L"History"))
            listing.history = WithWindowsLineEnds(property.value);
        else if (IsSameName(property.name, L"Notes"))
            listing.notes = WithoutHeading(WithWindowsLineEnds(property.value));
        else if (IsSameName(property.name, L"Label"))
            label = {LoadResourceString(IDS_MARKUP_LABEL), ToSingleLine(property.value)};
        else if (IsSameName(property.name, L"Status"))
            status = {LoadResourceString(IDS_MARKUP_STATUS), StatusText(property.value)};
        else
            listing.rows.push_back({CaptionOf(property.name), LocalizeIfDate(ToSingleLine(property.value))});
    }
    listing.rows.insert(listing.rows.end(), {status, label});
    return listing;
}

HRESULT MarkupWatch::Watch(IUnknown* object)
{
    const auto document = QueryInterfaceOrNull<IVnMivraDocument>(object);
    // A second call for the same document keeps the hooks, so no event is subscribed to twice.
    if (document.Get() != document_.Get()) {
        Stop();
        document_ = document;
        if (document) hooks_(events_, document);
    }
    return document ? S_OK : E_FAIL;
}

void MarkupWatch::Stop()
{
    // With document_ empty, a later Watch for the same document subscribes afresh.
    events_.UnhookAll();
    document_.Reset();
}

} // namespace mivra
