#pragma once

#include "idl/model.h"
#include "panes/property_rows.h"
#include "support/event_receiver.h"

namespace mivra {

/// Of an object or a markup; null when it is null or has none.
ComPtr<IVnItemCollection> PropertiesOf(IVnPageObject* object);

/// Whether a markup maintains the property itself. The markup properties pane shows these, and the object properties
/// pane the others.
bool IsReservedMarkupProperty(const PropertyRow& property);

struct MarkupStatus {
    /// As the document has it.
    const wchar_t* value;
    UINT textId;
    UINT bitmapId;
};

/// The statuses that have a text and an image of their own, in the order of their images. The first is no status.
std::span<const MarkupStatus> MarkupStatuses();
/// Null for any other text.
const MarkupStatus* FindMarkupStatus(std::wstring_view value);

/// What the markup properties pane shows of a markup.
struct MarkupListing {
    struct Row {
        std::wstring caption;
        std::wstring value;
    };

    std::vector<Row> rows;
    std::wstring history;
    std::optional<std::wstring> notes;
};

/// The reserved properties in their order, then status and label, which are always there.
MarkupListing ListMarkup(const PropertyRows& properties);

/// A pane's subscription to the markup events of one document at a time.
class MarkupWatch {
public:
    using Hooks = std::function<void(EventReceiver& events, IUnknown* document)>;

    explicit MarkupWatch(Hooks hooks) : hooks_(std::move(hooks)) {}

    /// Moves to a document, unless it is there already. Anything else only stops it, with E_FAIL.
    HRESULT Watch(IUnknown* document);
    void Stop();

private:
    Hooks hooks_;
    ComPtr<IVnMivraDocument> document_;
    EventReceiver events_;
};

} // namespace mivra
