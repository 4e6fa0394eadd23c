#include "control/page_viewer.h"

#include "control/message_wait.h"
#include "control/page_descriptor.h"
#include "control/parameter_list.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"

namespace mivra {
namespace {

// The first page that the descriptor names or that has the given number.
ComPtr<IVnPage> FindPage(IVnItemCollection* pages, const PageDescriptor& descriptor, std::optional<long> number)
{
    for (long i = 1, count = ComCollection::GetCount(pages); i <= count; ++i) {
        const auto page = ComCollection::GetItemByIndex<IVnPage>(pages, i);
        if (!page) continue;
        if (i == number || descriptor.Names(GetText(page, &IVnPage::get_Name), GetText(page, &IVnPage::get_Title)))
            return page;
    }
    return nullptr;
}

} // namespace

STDMETHODIMP CVnPageViewer::put_Page(VARIANT value)
{
    return Enter([&] {
        SetHostDirty();
        const VARIANT& wanted = Dereferenced(value);
        // A choice that waits for the end of the load bars every other.
        if (kept_.page.vt != VT_EMPTY && !(wanted.vt == VT_BSTR && IsSamePageName(TextOf(wanted), TextOf(kept_.page))))
            return S_FALSE;

        // A script's reference is followed to its text alone; any other value it holds is read as a number.
        if (wanted.vt == VT_BSTR)
            return TextOf(wanted).empty() ? SelectNoPage() : SelectPageByText(std::wstring(TextOf(wanted)));
        if (value.vt == VT_DISPATCH) {
            const auto page = ObjectOf<IVnPage>(value);
            if (!page) return E_INVALIDARG;
            Bstr name;
            ThrowIfFailed(page->get_Name(name.Put()));
            return SelectPage(name.View());
        }
        const std::wstring name = GetIndexedString(Pages(), IntegerOf(wanted).value_or(0));
        return name.empty() ? E_INVALIDARG : SelectPage(name);
    });
}

bool CVnPageViewer::HostKeepsSheet()
{
    return FireOnUnloadItem(UiItem::kSheet, Variant(), CurrentPage());
}

HRESULT CVnPageViewer::SelectPage(std::wstring_view name)
{
    return HostKeepsSheet() ? S_FALSE : _DisplayPage(Bstr(name));
}

HRESULT CVnPageViewer::SelectNoPage()
{
    if (HostKeepsSheet()) return S_FALSE;
    LeaveCurrentPage();
    kept_.page.Clear();
    ClearState(VIEWER_STATE_DISPLAYING_PAGE);
    InvalidateCanvas();
    // Hosts know this answer, although the sheet has gone as they asked.
    return E_INVALIDARG;
}

HRESULT CVnPageViewer::SelectPageByText(const std::wstring& argument)
{
    if (!CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper)) return E_FAIL;
    std::wstring text = argument;
    std::wstring params;
    if (argument.starts_with(L'?')) {
        auto list = ParameterList::Parse(argument);
        if (!list) return E_FAIL;
        const auto page = list->Take(L"page");
        if (!page) return S_FALSE;
        text = *page;
        params = list->Text();
    }

    const auto pages = Pages();
    const PageDescriptor descriptor(text);
    const bool loading = InState(VIEWER_STATE_LOADING_DOCUMENT);
    const auto number = descriptor.LeadingNumber();
    if (const auto page = FindPage(pages, descriptor, !loading && IsNumericString(text) ? number : std::nullopt)) {
        // Displaying the page applies its saved view.
        if (!params.empty())
            page->put_SavedView(Bstr(ParameterList::Merged(params, GetText(page, &IVnPage::get_SavedView))));
        return SelectPage(GetText(page, &IVnPage::get_Name));
    }
    if (const std::wstring name = GetIndexedString(pages, number.value_or(0)); !name.empty()) {
        if (!params.empty()) kept_.params = ParameterList::Merged(params, kept_.params);
        return _DisplayPage(Bstr(name));
    }
    if (!loading && kept_.sourcePath.empty() && !kept_.sourceStream) return E_FAIL;
    kept_.page = argument;
    return S_FALSE;
}

// Runs while the document still counts as loading, so a page that does not exist is answered with S_FALSE.
void CVnPageViewer::ApplyPendingPage()
{
    if (kept_.page.vt == VT_EMPTY) return;
    const auto document = document_;
    const HRESULT result = put_Page(Variant(kept_.page));
    if (document != document_) return;
    kept_.page.Clear();
    if (result == S_FALSE) put_Page(Variant(1));
}

STDMETHODIMP CVnPageViewer::get_Page(VARIANT* value)
{
    return ReturnVariant(page_, value);
}

ComPtr<IVnItemCollection> CVnPageViewer::Pages() const
{
    ComPtr<IDispatch> pages;
    if (document_) document_->get_Pages(pages.Put());
    return pages.As<IVnItemCollection>();
}

STDMETHODIMP CVnPageViewer::get_Pages(IDispatch** value)
{
    return Enter([&] {
        ThrowIfFailed(Return(nullptr, value));
        return document_ ? document_->get_Pages(value) : S_FALSE;
    });
}

STDMETHODIMP CVnPageViewer::get_PageLoaded(VARIANT_BOOL* value)
{
    return Enter([&] {
        return Return(ToVariantBool(page_ && !InState(VIEWER_STATE_LOADING_PAGE) && InState(VIEWER_STATE_PAGE_LOADED)),
                      value);
    });
}

STDMETHODIMP CVnPageViewer::get_DocumentLoaded(VARIANT_BOOL* value)
{
    return Enter([&] {
        return Return(ToVariantBool(!InState(VIEWER_STATE_LOADING_DOCUMENT) && InState(VIEWER_STATE_DOCUMENT_LOADED)),
                      value);
    });
}

STDMETHODIMP CVnPageViewer::WaitForPageLoaded()
{
    return Enter([&] {
        if (InState(VIEWER_STATE_PAGE_LOADED)) return S_OK;
        if (InState(VIEWER_STATE_SHUTTING_DOWN)) return E_FAIL;
        if (PumpUntilSignalled(signals_.pageLoaded.get())) return S_FALSE;
        return signals_.gaveUpOnPage ? E_FAIL : S_OK;
    });
}

void CVnPageViewer::ExpectPage()
{
    // Nothing would end the wait of a control that has been closed.
    if (InState(VIEWER_STATE_SHUTTING_DOWN)) return;
    signals_.gaveUpOnPage = false;
    ResetEvent(signals_.pageLoaded.get());
}

void CVnPageViewer::GiveUpOnPage()
{
    signals_.gaveUpOnPage = true;
    SetEvent(signals_.pageLoaded.get());
}

STDMETHODIMP CVnPageViewer::put__SelectedSheets(VARIANT value)
{
    return Enter(
        [&] { ForwardUpdateUiItem(UiItem::kSheets, Variant(UiItem::kChangeSelection), Variant::Kept(value)); });
}

} // namespace mivra
