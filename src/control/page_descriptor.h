#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivra {

// Equal by the rules of the user's locale, in which case counts.
bool IsSamePageName(std::wstring_view a, std::wstring_view b);

// A text by which a host asks for a page.
class PageDescriptor {
public:
    explicit PageDescriptor(std::wstring text) : text_(std::move(text)) {}

    // Whether the text is the page's title, or its name written with either kind of slash. It may
    // have one more slash in front.
    bool Names(std::wstring_view name, std::wstring_view title) const;

    // The integer that the text begins with, as in "3", "3.7" and "3rd".
    std::optional<long> LeadingNumber() const;

private:
    bool Is(std::wstring_view candidate) const;

    std::wstring text_;
};

} // namespace mivra
