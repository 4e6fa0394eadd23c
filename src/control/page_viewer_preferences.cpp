#include <variant>

#include "control/page_viewer.h"
#include "support/host_services.h"
#include "support/registry.h"
#include "support/ui_item_names.h"

namespace mivra {
namespace {

// The field's type is also the type in which a saved preference is reported.
using Field = std::variant<bool ViewerSettings::*, VARIANT_BOOL ViewerSettings::*, OLE_COLOR ViewerSettings::*>;

struct Preference {
    const wchar_t* valueName;
    const wchar_t* tag;
    Field field;
    DWORD fallback;
};

constexpr Preference kPreferences[] = {
    {L"Single Click Hyperlink", L"SINGLECLICKHYPERLINK", &ViewerSettings::singleClickHyperlink, TRUE},
    {L"Show Hyperlink Tooltips", L"HYPERLINKTOOLTIPSVISIBLE", &ViewerSettings::hyperlinkTooltipsVisible, TRUE},
    {L"Show Markup Status Highlights", L"SHOWMARKUPSTATUSHIGHLIGHTS", &ViewerSettings::markupStatusHighlightVisible,
     TRUE},
    {L"Enable Object Dynamic Highlight", L"ENABLEDYNAMICHIGHLIGHT", &ViewerSettings::objectHighlightingEnabled, TRUE},
    {L"Hyperlink Color", L"HYPERLINKCOLOR", &ViewerSettings::hyperlinkColor, RGB(0, 153, 255)},
    {L"Object Dynamic Highlight Color", L"OBJECTHIGHLIGHTCOLOR", &ViewerSettings::objectHighlightColor, RGB(255, 0, 0)},
    {L"Object Selected Color", L"OBJECTSELECTEDCOLOR", &ViewerSettings::objectSelectedColor, RGB(0, 0, 255)},
    {L"Background Color", L"BACKGROUNDCOLOR", &ViewerSettings::backColor, RGB(120, 120, 120)},
    {L"Paper Color", L"PAPERCOLOR", &ViewerSettings::paperColor, PAPER_COLOR_NONE},
};

template <class Value>
Value FromStored(DWORD stored)
{
    if constexpr (std::is_same_v<Value, VARIANT_BOOL>)
        return ToVariantBool(stored != 0);
    else
        return static_cast<Value>(stored);
}

template <class Value>
DWORD ToStored(Value value)
{
    if constexpr (std::is_same_v<Value, VARIANT_BOOL>)
        return value == VARIANT_TRUE;
    else
        return value;
}

} // namespace

STDMETHODIMP CVnPageViewer::_GetPreferences()
{
    return Enter([&] { LoadPreferences(); });
}

STDMETHODIMP CVnPageViewer::_PutPreferences()
{
    return Enter([&] { PutPreferences(); });
}

STDMETHODIMP CVnPageViewer::_RestoreDefaultPreferences()
{
    return Enter([&] { RestoreDefaultPreferences(); });
}

std::wstring CVnPageViewer::PreferencesProductName() const
{
    if (!hostViewer_ && closedHostProductName_) return *closedHostProductName_;
    return GetProductName(hostViewer_.Get());
}

LSTATUS CVnPageViewer::LoadPreferences()
{
    RegistryKey key;
    if (const LSTATUS error = RegistryStore::OpenUserInterfaceKey(key, PreferencesProductName())) return error;

    for (const Preference& preference : kPreferences) {
        DWORD stored = preference.fallback;
        key.QueryDword(preference.valueName, stored);
        std::visit([&]<class Value>(Value ViewerSettings::*field) { settings_.*field = FromStored<Value>(stored); },
                   preference.field);
    }
    return ERROR_SUCCESS;
}

LSTATUS CVnPageViewer::PutPreferences()
{
    RegistryKey key;
    if (const LSTATUS error = RegistryStore::OpenUserInterfaceKey(key, PreferencesProductName())) return error;

    for (const Preference& preference : kPreferences) {
        const auto save = [&](auto field) {
            key.SetDword(preference.valueName, ToStored(settings_.*field));
            ForwardUpdateUiItem(UiItem::kPreferences, Variant(settings_.*field), Variant(preference.tag));
        };
        std::visit(save, preference.field);
    }
    return ERROR_SUCCESS;
}

void CVnPageViewer::RestoreDefaultPreferences()
{
    if (const auto host = GetServiceHandler(Automation())) host->RequestService(HOST_SERVICE_RESTORE_DEFAULTS, nullptr);
    LoadPreferences();
    PutPreferences();
    ApplyColors(true);
    RefreshRecentFiles();
}

} // namespace mivra
