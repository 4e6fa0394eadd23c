#pragma once

#include "siblings/browser/script_object.h"
#include "siblings/browser/style_sheet.h"

#include <deque>

namespace mivra {

class Element;

/// What an element needs of the page that it belongs to.
class Element;

class ElementOwner {
public:
    virtual void OnElementChanged() = 0;
    /// An element's id changed: getElementById finds it under the new one from now on.
    virtual void OnIdChanged(Element& element, const std::wstring& before) = 0;
    virtual void RunScript(const std::wstring& script) = 0;
    virtual int WidthOf(const Element& element) = 0;
    virtual ComPtr<IDispatch> ControlOf(const Element& element) = 0;

protected:
    ~ElementOwner() = default;
};

/// One element of the page, as the script and the navigation window see it. It holds either text or children.
class Element : public ComObject<ScriptObject<Element>> {
public:
    /// The owner may go first: whoever keeps an element may still use it.
    Element(std::weak_ptr<ElementOwner> owner, std::wstring tag) : tag(std::move(tag)), owner_(std::move(owner)) {}

    static std::span<const ScriptMember<Element>> Members();

    /// Empty when the attribute is absent or null.
    std::wstring Attribute(std::wstring_view name) const;
    void SetAttribute(const std::wstring& name, Variant value);
    void SetStyle(const std::wstring& property, std::wstring value);
    /// Runs the script in an attribute such as "onclick".
    void RunHandler(std::wstring_view name) const;
    /// At the end for -1.
    ComPtr<Element> Insert(long index, std::wstring childTag);

    const std::wstring tag;
    std::wstring text;
    Declarations style;
    std::deque<ComPtr<Element>> children;

private:
    void Changed() const;

    std::weak_ptr<ElementOwner> owner_;
    std::map<std::wstring, Variant, std::less<>> attributes_;
};

} // namespace mivra
