#pragma once

#include "framework/win32.h"

#include <concepts>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace mivra {

/// The text of a BSTR; null is the empty text.
inline std::wstring_view TextOf(BSTR text)
{
    return text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view(L"");
}

/// Owns a BSTR. Compare through View().
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
        if (!text_) throw std::bad_alloc();
    }
    /// A null pointer gives a null BSTR.
    template <std::convertible_to<const wchar_t*> Text>
    explicit Bstr(const Text& text)
    {
        if (const wchar_t* characters = text; characters) *this = Bstr(std::wstring_view(characters));
    }
    Bstr(const Bstr& other) : text_(other.text_ ? Bstr(other.View()).Detach() : nullptr) {}
    Bstr(Bstr&& other) noexcept : text_(other.Detach()) {}
    ~Bstr() { SysFreeString(text_); }

    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(text_, other.text_);
        return *this;
    }

    BSTR Get() const { return text_; }
    operator BSTR() const { return text_; }
    bool operator==(const Bstr& other) const { return View() == other.View(); }

    std::wstring_view View() const { return TextOf(text_); }
    std::wstring Text() const { return std::wstring(View()); }
    bool Empty() const { return View().empty(); }

    BSTR Detach() { return std::exchange(text_, nullptr); }

    /// Empties the owner and lends it out as an out-argument.
    BSTR* Put()
    {
        SysFreeString(Detach());
        return &text_;
    }

private:
    BSTR text_ = nullptr;
};

/// Answers a BSTR out-argument with a copy of `text`.
inline HRESULT ReturnText(std::wstring_view text, BSTR* out)
{
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

/// The answer of a text getter, empty when the object is null or fails: `GetText(page, &IVnPage::get_Name)`.
template <class Pointer, class Getter, class... Arguments>
std::wstring GetText(const Pointer& object, Getter getter, Arguments... arguments)
{
    Bstr text;
    if (!object || FAILED(((*object).*getter)(arguments..., text.Put()))) return {};
    return text.Text();
}

/// A BSTR constant that needs no allocation, written `L"TEXT"_bstr`. Passes as an in-argument and compares by
/// content with any text, a null BSTR included.
class ConstBstr {
public:
    constexpr ConstBstr(const wchar_t* prefixed, size_t length) : text_(prefixed, length) {}

    constexpr std::wstring_view View() const { return text_; }
    BSTR Get() const { return const_cast<BSTR>(text_.data()); }
    operator BSTR() const { return Get(); }
    constexpr operator std::wstring_view() const { return text_; }

    template <class Text>
    constexpr bool operator==(const Text& other) const
    {
        if constexpr (std::convertible_to<const Text&, const wchar_t*>) {
            const wchar_t* characters = other;
            return text_ == (characters ? characters : L"");
        } else {
            return text_ == std::wstring_view(other);
        }
    }
    constexpr bool operator==(const ConstBstr& other) const { return text_ == other.text_; }

private:
    std::wstring_view text_;
};

namespace detail {

template <size_t Size>
struct BstrImage {
    constexpr BstrImage(const wchar_t (&literal)[Size])
    {
        for (size_t i = 0; i < Size; ++i) characters[i] = literal[i];
    }
    DWORD bytes = (Size - 1) * sizeof(wchar_t);
    wchar_t characters[Size]{};
};

} // namespace detail

template <detail::BstrImage image>
constexpr ConstBstr operator""_bstr()
{
    return {image.characters, image.bytes / sizeof(wchar_t)};
}

} // namespace mivra
