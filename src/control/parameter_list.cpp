#include "control/parameter_list.h"

#include "support/com_helpers.h"

namespace mivra {

std::optional<ParameterList> ParameterList::Parse(std::wstring_view text)
{
    ParameterList list;
    list.helper_ = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    if (!list.helper_ || FAILED(list.helper_->Parse(Bstr(text), list.entries_.Put())) || !list.entries_)
        return std::nullopt;
    return list;
}

std::wstring ParameterList::Merged(std::wstring_view overrides, std::wstring_view base)
{
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    return GetText(helper, &IUrlParameterHelper::Merge, Bstr(overrides), Bstr(base));
}

std::optional<std::wstring> ParameterList::Find(std::wstring_view name) const
{
    const auto entry = ComCollection::GetItemByName<IVnParameter>(entries_, name);
    if (!entry) return std::nullopt;
    return GetValueString(entry);
}

std::optional<std::wstring> ParameterList::Take(std::wstring_view name)
{
    auto value = Find(name);
    if (value) entries_->Remove(Variant(name));
    return value;
}

void ParameterList::Set(std::wstring_view name, std::wstring_view value)
{
    helper_->SetValue(entries_, Bstr(name), Bstr(value));
}

std::wstring ParameterList::Text() const
{
    return GetText(helper_, &IUrlParameterHelper::ToString, entries_.Get());
}

} // namespace mivra
