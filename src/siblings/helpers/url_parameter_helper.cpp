/*
 * Reads, edits and merges URL parameters, and follows links on behalf of a viewer. Parameter
 * strings become an ItemCollection of ParameterObjects, keyed by name, which ToString turns back
 * into text. Navigate resolves a link against the viewer's document and then its site, and decides
 * whether the viewer or the system opens it.
 */
#include "siblings/helpers/url_parameter_helper.h"

#include "framework/handles.h"
#include "framework/text.h"
#include "idl/control.h"
#include "siblings/helpers/address.h"
#include "siblings/helpers/item_collection.h"
#include "siblings/helpers/parameter_string.h"
#include "siblings/helpers/small_objects.h"

#include <shellapi.h>
#include <urlmon.h>

namespace mivra {
namespace {

// Gives an existing parameter its new value in place, so that it keeps its position; a new one
// goes to the end. Keys are compared exactly, so the name must already have passed through
// ParameterName. A miss leaves `entry` empty and needs no check of its own.
void Set(IVnItemCollection& list, const Parameter& parameter)
{
    Variant entry;
    list.get_Item(Variant(parameter.name), entry.Put());
    if (const auto existing = ObjectOf<IVnParameter>(entry))
        ThrowIfFailed(existing->put_Value(Bstr(parameter.value)));
    else
        ThrowIfFailed(list.Add(Variant(Make<ParameterObject>(parameter.name, parameter.value)), Bstr(parameter.name)));
}

ComPtr<IVnItemCollection> ListOf(std::initializer_list<BSTR> texts)
{
    const ComPtr<IVnItemCollection> list = Make<ItemCollection>();
    list->put_Keyed(VARIANT_TRUE);
    // Later texts win: "a=1&b=2" followed by "b=3&c=4" gives a=1, b=3, c=4.
    for (const BSTR text : texts)
        for (const Parameter& parameter : ParseParameters(TextOf(text))) Set(*list, parameter);
    return list;
}

std::wstring DisplayName(IMoniker* moniker)
{
    ComPtr<IBindCtx> context;
    LPOLESTR name = nullptr;
    if (!moniker || FAILED(CreateBindCtx(0, context.Put())) || FAILED(moniker->GetDisplayName(context, nullptr, &name)))
        return {};
    const UniqueTaskMemory<wchar_t> owner(name);
    return name ? name : L"";
}

/// A web page resolves addresses itself, through its bind host; any other container may have a name to go by.
std::wstring ResolvedAtSite(IOleClientSite* site, std::wstring address)
{
    if (!site || address.empty() || !IsRelativeAddress(address)) return address;
    ComPtr<IMoniker> moniker;
    ComPtr<IBindHost> bindHost;
    const auto services = QueryInterfaceOrNull<IServiceProvider>(site);
    if (services && SUCCEEDED(services->QueryService(__uuidof(IBindHost), __uuidof(IBindHost), bindHost.PutVoid()))) {
        // The result is not checked: without a moniker DisplayName returns an empty text, and the
        // container's own name is tried next.
        bindHost->CreateMoniker(address.data(), nullptr, moniker.Put(), 0);
        if (std::wstring resolved = DisplayName(moniker); !resolved.empty()) return resolved;
    }
    site->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_CONTAINER, moniker.Put());
    return ResolvedAddress(DisplayName(moniker), address);
}

HRESULT OpenDocument(IVnViewer& viewer, std::wstring address)
{
    const std::wstring suffix(AddressSuffix(address));
    // In a file's suffix that starts with "?", the query runs to the very end, "#" included. For a
    // download, "?x=1#v" splits at 4 and gives the query "?x=1". A suffix of just "#v" splits at
    // 0, so its query is empty and the anchor is used.
    const size_t anchor = suffix.starts_with(L'?') && !IsDownloadAddress(address) ? suffix.size() : suffix.find(L'#');
    const std::wstring query = suffix.substr(0, anchor);
    // A server may need its query to find the document; a file has none.
    address.resize(address.size() - suffix.size());
    if (IsDownloadAddress(address)) address += query;

    const HRESULT result = viewer.put_SourcePath(Bstr(address));
    // Parameters and anchors apply to the new document, so they are passed on only once the viewer
    // has accepted it.
    if (result != S_OK) return result;
    if (!query.empty())
        viewer.put__ViewerParams(Bstr(query));
    else if (suffix.size() > 1)
        viewer.NavigateToUrl(Bstr(PercentDecoded(suffix)));
    return S_OK;
}

HRESULT OpenExternally(std::wstring_view address)
{
    // The shell puts the address into a command line, where a quote or a blank would begin another argument.
    std::wstring escaped;
    // "a b" becomes "a%20b". A "%" is left alone, so escapes already in the address are not
    // encoded twice.
    for (const wchar_t c : address) escaped += c <= L' ' || c == L'"' ? PercentEncoded({&c, 1}) : std::wstring(1, c);

    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.lpVerb = L"open";
    request.lpFile = escaped.c_str();
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request) ? S_OK : LastErrorResult();
}

} // namespace

STDMETHODIMP CUrlParameterHelper::Parse(BSTR text, IVnItemCollection** list)
{
    return Boundary([&] { return ListOf({text}).CopyTo(list); });
}

STDMETHODIMP CUrlParameterHelper::SetValue(IVnItemCollection* list, BSTR name, BSTR value)
{
    return Boundary([&] {
        if (!list || TextOf(name).empty()) return E_INVALIDARG;
        // The value is stored as it stands; encoding it is left to ToString.
        Set(*list, {ParameterName(TextOf(name)), std::wstring(TextOf(value))});
        return S_OK;
    });
}

STDMETHODIMP CUrlParameterHelper::ToString(IVnItemCollection* list, BSTR* text)
{
    return Boundary([&] {
        if (!list) return E_INVALIDARG;
        std::vector<Parameter> parameters;
        Variant item;
        // There is no count to ask for: the first result other than S_OK, such as S_FALSE past the
        // last item, ends the loop. Items that are not parameters are skipped.
        for (long index = 1; list->get_Item(Variant(index), item.Put()) == S_OK; ++index)
            if (const auto entry = ObjectOf<IVnParameter>(item))
                parameters.push_back(
                    {GetText(entry, &IVnParameter::get_Name), GetText(entry, &IVnParameter::get_Value)});
        return ReturnText(FormatParameters(parameters), text);
    });
}

STDMETHODIMP CUrlParameterHelper::Merge(BSTR overrides, BSTR base, BSTR* merged)
{
    // `base` goes first so that `overrides` replaces its values. Parameters found in both keep
    // their place from `base`.
    return Boundary([&] { return ToString(ListOf({base, overrides}), merged); });
}

STDMETHODIMP CUrlParameterHelper::ResolvePath(IOleClientSite* site, BSTR path, BSTR* resolved)
{
    return Boundary([&] { return ReturnText(ResolvedAtSite(site, std::wstring(TextOf(path))), resolved); });
}

STDMETHODIMP CUrlParameterHelper::GetDocumentTitle(BSTR name, BSTR* title)
{
    return Boundary([&] { return ReturnText(AddressTitle(TextOf(name)), title); });
}

STDMETHODIMP CUrlParameterHelper::EncodeLayerName(BSTR name, BSTR* encoded)
{
    return Boundary([&] { return ReturnText(PercentEncoded(TextOf(name)), encoded); });
}

STDMETHODIMP CUrlParameterHelper::Navigate(IOleClientSite* site, IUnknown* viewer, BSTR url)
{
    return Boundary([&] {
        const auto target = QueryInterfaceOrNull<IVnViewer>(viewer);
        const auto link = Trimmed(TextOf(url));
        // The system would read no further than a null character, and so open something else than was checked.
        if (!target || link.empty() || link.find(L'\0') != link.npos) return E_INVALIDARG;
        // A bare query changes the parameters of the open document without loading it again.
        if (link.starts_with(L'?')) return target->put__ViewerParams(Bstr(link));
        // An anchor that names neither a view nor a sheet leads nowhere.
        if (link.starts_with(L'#')) return S_FALSE;

        const std::wstring address =
            ResolvedAtSite(site, ResolvedAddress(GetText(target, &IVnViewer::get_SourcePath), link));
        if (IsDocumentAddress(address)) return OpenDocument(*target, address);
        // What is neither a document nor an approved external address is refused and never reaches
        // the shell.
        return IsExternalAddress(address) ? OpenExternally(address) : E_ACCESSDENIED;
    });
}

} // namespace mivra
