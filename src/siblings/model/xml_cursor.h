#pragma once

#include "framework/win32.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/com_ptr.h"
#include "siblings/model/source_stream.h"
#include "siblings/model/xml_parser.h"

namespace mivra {

// Walks an XML stream element by element, for a reader that descends recursively. Whatever is
// wrong with the input is thrown as a LoadFailure that names the line.
class XmlCursor {
public:
    // Bounds the recursion of everything that walks the document or what is made of it.
    static constexpr int kDeepestNesting = 64;

    XmlCursor(IStream& stream, LoadListener& listener);

    // Moves to the root element; false when the input is not XML that far.
    bool MoveToRoot();
    // Checks what follows the root element.
    void Finish();

    // Calls `visit` at each child of the current element; what it leaves unread is skipped.
    template <typename Visit>
    void ForEachChild(Visit visit)
    {
        if (!Enter()) return;
        while (MoveToChild(nullptr)) {
            visit();
            if (unread_) Skip();
        }
    }
    // The current element's own text.
    std::wstring ReadText();

    // The rest is about the element that was met last, so attributes are read before children.

    bool At(std::wstring_view name) const { return name_ == name; }
    bool HasOnly(std::wstring_view attribute) const
    {
        const auto attributes = parser_.Attributes();
        return attributes.size() == 1 && attributes[0].name == attribute;
    }
    const std::wstring* Find(std::wstring_view attribute) const;
    std::wstring Text(std::wstring_view attribute) const;
    // Refuses a missing or empty attribute.
    const std::wstring& Required(std::wstring_view attribute) const;
    // Without a fallback the attribute is required.
    double Number(std::wstring_view attribute, std::optional<double> fallback = {}) const;
    double PositiveNumber(std::wstring_view attribute, std::optional<double> fallback = {}) const;
    // The position of the attribute's value among the choices.
    size_t Choice(std::wstring_view attribute, std::initializer_list<std::wstring_view> choices, size_t fallback) const;
    bool Flag(std::wstring_view attribute, bool fallback) const;
    // The current element's text, decoded from Base64.
    Bytes ReadBytes();

    UINT Line() const;
    [[noreturn]] void Refuse(std::wstring_view reason) const;
    [[noreturn]] void RefuseAttribute(std::wstring_view attribute) const;
    // For a fault that is found after the cursor has moved on.
    [[noreturn]] static void RefuseAttribute(UINT line, std::wstring_view element, std::wstring_view attribute);

private:
    XmlParser::Result ReadNode();
    XmlParser::Result SkipToElement();
    bool Enter();
    bool MoveToChild(std::wstring* text);
    void Skip();
    void TakeElement();
    void Check(XmlParser::Result result) const;
    void ThrowIfStopped() const;

    ComPtr<SourceStream> source_;
    XmlParser parser_;
    std::wstring name_;
    int depth_ = 0;
    bool unread_ = false;
};

} // namespace mivra
