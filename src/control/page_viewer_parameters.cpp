#include "control/embedded_resource.h"
#include "control/page_viewer.h"
#include "control/parameter_list.h"
#include "control/parameter_values.h"
#include "support/com_helpers.h"

namespace mivra {
namespace {

using Viewer = CVnPageViewer;

// Each applies a keyword's value when it has the right form.

template <auto put>
void ApplySwitch(Viewer& viewer, const std::wstring& text)
{
    if (const auto value = ParseBoolWord(text)) (viewer.*put)(ToVariantBool(*value));
}

template <auto put>
void ApplyColor(Viewer& viewer, const std::wstring& text)
{
    if (const auto value = ParseLongNumber(text)) (viewer.*put)(static_cast<OLE_COLOR>(*value));
}

template <auto put>
void ApplyIncrement(Viewer& viewer, const std::wstring& text)
{
    if (const auto value = ParseShortNumber(text)) (viewer.*put)(*value);
}

template <auto put>
void ApplyText(Viewer& viewer, const std::wstring& text)
{
    (viewer.*put)(Bstr(text));
}

template <auto put>
void ApplyToPage(Viewer& viewer, const std::wstring& text)
{
    if (const ComPtr<IVnPage> page = viewer.CurrentPage()) (page.Get()->*put)(Bstr(text));
}

void ApplyNamedView(Viewer& viewer, const std::wstring& text)
{
    viewer.put__View(Bstr(text.substr(0, text.find(L','))));
}

struct Keyword {
    const wchar_t* name;
    void (*apply)(Viewer&, const std::wstring&);
    // Read only when the name itself is absent.
    const wchar_t* otherSpelling = nullptr;
};

// In the order in which they are applied.
constexpr Keyword kKeywords[] = {
    {L"backcolor", ApplyColor<&Viewer::put_BackColor>},
    {L"highlighthyperlinks", ApplySwitch<&Viewer::put_HighlightLinks>},
    {L"hyperlinksenabled", ApplySwitch<&Viewer::put_LinksEnabled>},
    {L"hyperlinkcolor", ApplyColor<&Viewer::put_HyperlinkColor>},
    {L"hyperlinktooltipvisible", ApplySwitch<&Viewer::put_HyperlinkTooltipsVisible>, L"hyperlinktooltipsvisible"},
    {L"layersexpression", ApplyText<&Viewer::put_LayersExpression>},
    {L"layersoff", ApplyToPage<&IVnPage::put_LayersOff>},
    {L"layerson", ApplyToPage<&IVnPage::put_LayersOn>},
    {L"markupsvisible", ApplySwitch<&Viewer::put_MarkupsVisible>},
    {L"notifymissingfonts", ApplySwitch<&Viewer::put_NotifyMissingFonts>},
    {L"objecthighlightcolor", ApplyColor<&Viewer::put_ObjectHighlightColor>},
    {L"objectselectedcolor", ApplyColor<&Viewer::put_ObjectSelectedColor>},
    {L"panincrement", ApplyIncrement<&Viewer::put_PanIncrement>},
    {L"papercolor", ApplyColor<&Viewer::put_PaperColor>},
    {L"papervisible", ApplySwitch<&Viewer::put_PaperVisible>},
    {L"singleclickhyperlink", ApplySwitch<&Viewer::put_SingleClickHyperlink>, L"singleclickhyperlinks"},
    {L"toolbarvisible", ApplySwitch<&Viewer::put_ToolbarVisible>},
    {L"userinterfaceenabled", ApplySwitch<&Viewer::put_UserInterfaceEnabled>},
    {L"view", ApplyText<&Viewer::put__View>},
    {L"zoomincrement", ApplyIncrement<&Viewer::put_ZoomIncrement>},
    {L"namedview", ApplyNamedView},
};

void ApplyKeywords(Viewer& viewer, const ParameterList& list)
{
    for (const Keyword& keyword : kKeywords) {
        auto value = list.Find(keyword.name);
        if (!value && keyword.otherSpelling) value = list.Find(keyword.otherSpelling);
        if (value) keyword.apply(viewer, *value);
    }
}

const wchar_t* BoolWord(bool value)
{
    return value ? L"true" : L"false";
}

void Describe(Viewer& viewer, long type, ParameterList& list)
{
    const ViewerSettings& settings = viewer.Settings();
    if (type == PARAMS_VIEWER) {
        list.Set(L"markupsvisible", BoolWord(settings.markupsVisible));
        list.Set(L"notifymissingfonts", BoolWord(settings.notifyMissingFonts == VARIANT_TRUE));
    }
    if ((type == PARAMS_VIEWER || type == PARAMS_DOCUMENT) && GetPageCount(viewer.Automation()) > 1)
        list.Set(L"page", GetText(&viewer, &Viewer::get__PageDescriptor));
    if (type == PARAMS_VIEWER) {
        list.Set(L"papercolor", std::to_wstring(static_cast<long>(settings.paperColor)));
        list.Set(L"papervisible", BoolWord(settings.paperVisible));
        list.Set(L"toolbarvisible", BoolWord(settings.toolbarVisible));
        list.Set(L"userinterfaceenabled", BoolWord(settings.userInterfaceEnabled));
    }
    if (type == PARAMS_VIEWER || type == PARAMS_SHEET)
        list.Set(L"layersexpression", GetText(&viewer, &Viewer::get_LayersExpression));
    list.Set(L"view", GetText(&viewer, &Viewer::get__View));
}

void OpenResourceOfDocument(Viewer& viewer, const std::wstring& name)
{
    if (!MayOpenEmbeddedResources()) return;
    const auto document = viewer.Document().As<IVnMivraDocument>();
    const std::wstring path = GetText(document, &IVnMivraDocument::ExtractResource, Bstr(name).Get());
    if (!path.empty()) OpenEmbeddedResource(viewer.Handle(), path);
}

} // namespace

STDMETHODIMP CVnPageViewer::put__Params(long paramsType, BSTR value)
{
    return Enter([&] {
        if (paramsType == PARAMS_SHEET || paramsType == PARAMS_DOCUMENT || kept_.paramsPending)
            kept_.params = TextOf(value);
        else if (const auto list = ParameterList::Parse(TextOf(value)))
            ApplyKeywords(*this, *list);
    });
}

STDMETHODIMP CVnPageViewer::get__Params(long paramsType, BSTR* value)
{
    return Enter([&] {
        ThrowIfFailed(Return(nullptr, value));
        auto list = ParameterList::Parse({});
        if (!list) return S_OK;
        Describe(*this, paramsType, *list);
        return ReturnText(list->Text(), value);
    });
}

STDMETHODIMP CVnPageViewer::put__ViewerParams(BSTR value)
{
    return Enter([&] {
        const std::wstring text(TextOf(value));
        if (!Exists()) {
            kept_.params = text;
            return S_OK;
        }
        const auto list = text.empty() ? std::nullopt : ParameterList::Parse(text);
        if (!list) return S_OK;

        if (const auto toolbar = list->Find(L"toolbarvisible"))
            ApplySwitch<&Viewer::put_ToolbarVisible>(*this, *toolbar);
        // Page tells a parameter string from a name by the question mark, which is optional here.
        if (list->Find(L"page")) return put_Page(Variant(text.starts_with(L'?') ? text : L'?' + text));

        const auto section = list->Find(L"section");
        const auto resource = list->Find(L"resource");
        if (section && resource)
            OpenResourceOfDocument(*this, *section + L'\\' + *resource);
        else
            put__Params(PARAMS_VIEWER, value);
        return S_OK;
    });
}

STDMETHODIMP CVnPageViewer::get__ViewerParams(BSTR* value)
{
    return GetKeptOrCurrentParams(PARAMS_VIEWER, value);
}

STDMETHODIMP CVnPageViewer::get__DocumentParams(BSTR* value)
{
    return GetKeptOrCurrentParams(PARAMS_DOCUMENT, value);
}

STDMETHODIMP CVnPageViewer::get__HistoryParams(BSTR* value)
{
    return get__DocumentParams(value);
}

HRESULT CVnPageViewer::GetKeptOrCurrentParams(ParamsType type, BSTR* value)
{
    if (!kept_.paramsPending) return get__Params(type, value);
    return kept_.params.empty() ? Return(nullptr, value) : ReturnText(kept_.params, value);
}

void CVnPageViewer::ApplyKeptParams()
{
    kept_.paramsPending = false;
    if (!kept_.params.empty()) put__Params(PARAMS_VIEWER, Bstr(kept_.params));
    ApplyColors(true);
    ClearPendingSource();
}

} // namespace mivra
