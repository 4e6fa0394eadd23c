#include "siblings/browser/element.h"

namespace mivra {
namespace {

constexpr wchar_t kClass[] = L"class";

/// An element's inline style.
class Style : public ComObject<ScriptObject<Style>> {
public:
    explicit Style(Element* element) : element_(element) {}

    static std::span<const ScriptMember<Style>> Members()
    {
        static constexpr ScriptMember<Style> kMembers[] = {
            {L"display", GetText<kDisplay>, PutText<kDisplay>},    {L"height", GetText<kHeight>, PutText<kHeight>},
            {L"pixelWidth", GetPixels<kWidth>, PutPixels<kWidth>}, {L"pixelLeft", GetPixels<kLeft>, PutPixels<kLeft>},
            {L"pixelTop", GetPixels<kTop>, PutPixels<kTop>},
        };
        return kMembers;
    }

private:
    static constexpr wchar_t kDisplay[] = L"display", kHeight[] = L"height", kWidth[] = L"width", kLeft[] = L"left",
                             kTop[] = L"top";

    template <const wchar_t* property>
    static Variant GetText(Style& self, ScriptArguments)
    {
        return self.element_->style[property];
    }

    template <const wchar_t* property>
    static void PutText(Style& self, const VARIANT& value)
    {
        self.element_->SetStyle(property, AsText(value));
    }

    template <const wchar_t* property>
    static Variant GetPixels(Style& self, ScriptArguments)
    {
        return _wtol(self.element_->style[property].c_str());
    }

    template <const wchar_t* property>
    static void PutPixels(Style& self, const VARIANT& value)
    {
        self.element_->SetStyle(property, std::to_wstring(AsInteger(value)) + L"px");
    }

    ComPtr<Element> element_;
};

/// A live view of an element's children, which are also a table's rows.
class Children : public ComObject<ScriptObject<Children>> {
public:
    explicit Children(Element* parent) : parent_(parent) {}

    static std::span<const ScriptMember<Children>> Members()
    {
        static constexpr ScriptMember<Children> kMembers[] = {
            {L"length",
             [](Children& self, ScriptArguments) -> Variant {
                 return static_cast<long>(self.parent_->children.size());
             }},
            {L"item", [](Children& self, ScriptArguments given) -> Variant { return self.Item(AsInteger(given[0])); }},
            {L"tags", [](Children& self, ScriptArguments given) -> Variant { return self.WithTag(AsText(given[0])); }},
        };
        return kMembers;
    }

private:
    Element* Item(long index) const
    {
        return index >= 0 && index < std::ssize(parent_->children) ? parent_->children[index].Get() : nullptr;
    }

    ComPtr<Children> WithTag(std::wstring_view tag) const
    {
        const auto matches = Make<Element>(std::weak_ptr<ElementOwner>(), L"");
        for (const auto& child : parent_->children)
            if (EqualsIgnoringCase(child->tag, tag)) matches->children.push_back(child);
        return Make<Children>(matches);
    }

    ComPtr<Element> parent_;
};

Variant GetChildren(Element& element, ScriptArguments)
{
    return Make<Children>(&element);
}

} // namespace

std::span<const ScriptMember<Element>> Element::Members()
{
    static constexpr ScriptMember<Element> kMembers[] = {
        {L"getAttribute",
         [](Element& self, ScriptArguments given) {
             const auto found = self.attributes_.find(AsText(given[0]));
             return found == self.attributes_.end() ? Variant() : found->second;
         }},
        {L"setAttribute",
         [](Element& self, ScriptArguments given) {
             self.SetAttribute(AsText(given[0]), Variant::Kept(given[1]));
             return Variant();
         }},
        {L"className", [](Element& self, ScriptArguments) -> Variant { return self.Attribute(kClass); },
         [](Element& self, const VARIANT& name) { self.SetAttribute(kClass, AsText(name)); }},
        {L"innerText", [](Element& self, ScriptArguments) -> Variant { return self.text; },
         [](Element& self, const VARIANT& text) {
             self.children.clear();
             self.text = AsText(text);
             self.Changed();
         }},
        {L"style", [](Element& self, ScriptArguments) -> Variant { return Make<Style>(&self); }},
        {L"offsetWidth",
         [](Element& self, ScriptArguments) -> Variant {
             const auto owner = self.owner_.lock();
             return owner ? owner->WidthOf(self) : 0;
         }},
        {L"object",
         [](Element& self, ScriptArguments) -> Variant {
             const auto owner = self.owner_.lock();
             return owner ? owner->ControlOf(self) : nullptr;
         }},
        {L"click",
         [](Element& self, ScriptArguments) {
             self.RunHandler(L"onclick");
             return Variant();
         }},
        {L"children", GetChildren},
        {L"rows", GetChildren},
        {L"insertRow",
         [](Element& self, ScriptArguments given) -> Variant { return self.Insert(AsInteger(given[0]), L"tr"); }},
        {L"insertCell",
         [](Element& self, ScriptArguments given) -> Variant { return self.Insert(AsInteger(given[0]), L"td"); }},
        {L"deleteRow",
         [](Element& self, ScriptArguments given) {
             const long index = AsInteger(given[0]);
             if (index < 0 || index >= std::ssize(self.children)) throw ComError{E_INVALIDARG};
             self.children.erase(self.children.begin() + index);
             self.Changed();
             return Variant();
         }},
    };
    return kMembers;
}

std::wstring Element::Attribute(std::wstring_view name) const
{
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? std::wstring() : AsText(found->second);
}

void Element::SetAttribute(const std::wstring& name, Variant value)
{
    const std::wstring before = Attribute(name);
    attributes_[name] = std::move(value);
    if (const auto owner = owner_.lock(); owner && name == L"id") owner->OnIdChanged(*this, before);
    Changed();
}

void Element::SetStyle(const std::wstring& property, std::wstring value)
{
    if (std::exchange(style[property], value) != value) Changed();
}

void Element::RunHandler(std::wstring_view name) const
{
    const std::wstring script = Attribute(name);
    if (const auto owner = owner_.lock(); owner && !script.empty()) owner->RunScript(script);
}

ComPtr<Element> Element::Insert(long index, std::wstring childTag)
{
    if (index < -1 || index > std::ssize(children)) throw ComError{E_INVALIDARG};
    const auto child = Make<Element>(owner_, std::move(childTag));
    children.insert(index == -1 ? children.end() : children.begin() + index, child);
    Changed();
    return child;
}

void Element::Changed() const
{
    if (const auto owner = owner_.lock()) owner->OnElementChanged();
}

} // namespace mivra
