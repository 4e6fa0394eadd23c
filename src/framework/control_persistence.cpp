#include "framework/control.h"

#include "framework/dispatch.h"

// A stream holds a version, the extent, and for each text its VARIANT type, its length in bytes with the terminator
// (0 for none) and its UTF-16 characters. A storage holds the same in one stream.
namespace mivra {
namespace {

constexpr DWORD kStreamVersion = 0x0710;
constexpr wchar_t kContentsStream[] = L"Contents";
constexpr wchar_t kWidthName[] = L"_cx";
constexpr wchar_t kHeightName[] = L"_cy";
/// Far above any path or address; a damaged length must not ask for gigabytes.
constexpr ULONG kLongestTextBytes = 1 << 20;

void ReadBytes(IStream& stream, void* bytes, ULONG size)
{
    ULONG read = 0;
    ThrowIfFailed(stream.Read(bytes, size, &read));
    if (read != size) throw ComError{STG_E_READFAULT};
}

template <class T>
T Read(IStream& stream)
{
    T value;
    ReadBytes(stream, &value, sizeof value);
    return value;
}

std::wstring ReadText(IStream& stream)
{
    const auto type = Read<VARTYPE>(stream);
    if (type == VT_EMPTY) return {};
    const auto size = Read<ULONG>(stream);
    if (type != VT_BSTR || size > kLongestTextBytes) throw ComError{STG_E_INVALIDHEADER};
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    ReadBytes(stream, text.data(), size);
    return text.c_str();
}

template <class T>
void Append(std::string& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// An empty text is not put: it stands for a property that was never set.
void PutText(IDispatch* control, DISPID id, std::wstring_view text)
{
    if (!text.empty()) PutProperty(control, id, text);
}

} // namespace

std::string ActiveXControl::Serialized()
{
    std::string bytes;
    Append(bytes, kStreamVersion);
    Append(bytes, extent_);
    for (const PersistedText& property : description_.properties) {
        const std::wstring text(TextOf(GetProperty(OwnDispatch(), property.id)));
        const auto size = static_cast<ULONG>(text.empty() ? 0 : (text.size() + 1) * sizeof(wchar_t));
        Append(bytes, VARTYPE{VT_BSTR});
        Append(bytes, size);
        bytes.append(reinterpret_cast<const char*>(text.c_str()), size);
    }
    return bytes;
}

STDMETHODIMP ActiveXControl::Load(IStream* stream)
{
    return Boundary([&] {
        if (!stream) return E_POINTER;
        if (Read<DWORD>(*stream) > kStreamVersion) return STG_E_OLDDLL;
        extent_ = Read<SIZEL>(*stream);
        for (const PersistedText& property : description_.properties)
            PutText(OwnDispatch(), property.id, ReadText(*stream));
        dirty_ = false;
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::Save(IStream* stream, BOOL clearDirty)
{
    return Boundary([&] {
        if (!stream) return E_POINTER;
        const std::string bytes = Serialized();
        ULONG written = 0;
        ThrowIfFailed(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
        if (written != bytes.size()) return STG_E_MEDIUMFULL;
        if (clearDirty) dirty_ = false;
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::GetSizeMax(ULARGE_INTEGER* size)
{
    return Boundary([&] { return Return(ULARGE_INTEGER{.QuadPart = Serialized().size()}, size); });
}

STDMETHODIMP ActiveXControl::Load(IStorage* storage)
{
    return Boundary([&] {
        if (!storage) return E_POINTER;
        ComPtr<IStream> stream;
        ThrowIfFailed(storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put()));
        return Load(stream.Get());
    });
}

STDMETHODIMP ActiveXControl::Save(IStorage* storage, BOOL sameAsLoad)
{
    return Boundary([&] {
        if (!storage) return E_POINTER;
        constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        ComPtr<IStream> stream;
        ThrowIfFailed(storage->CreateStream(kContentsStream, kMode, 0, 0, stream.Put()));
        return Save(stream.Get(), sameAsLoad);
    });
}

STDMETHODIMP ActiveXControl::Load(IPropertyBag* bag, IErrorLog* log)
{
    return Boundary([&] {
        if (!bag) return E_POINTER;
        const auto read = [&](const wchar_t* name, Variant value) {
            // The type that goes in tells the bag what to convert to.
            return SUCCEEDED(bag->Read(name, &value, log)) ? std::optional(value) : std::nullopt;
        };
        if (const auto width = read(kWidthName, 0UL)) extent_.cx = IntegerOf(*width).value_or(extent_.cx);
        if (const auto height = read(kHeightName, 0UL)) extent_.cy = IntegerOf(*height).value_or(extent_.cy);
        for (const PersistedText& property : description_.properties)
            if (const auto text = read(property.name, Bstr())) PutText(OwnDispatch(), property.id, TextOf(*text));
        dirty_ = false;
        return S_OK;
    });
}

STDMETHODIMP ActiveXControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL)
{
    return Boundary([&] {
        if (!bag) return E_POINTER;
        const auto write = [&](const wchar_t* name, Variant value) { ThrowIfFailed(bag->Write(name, &value)); };
        write(kWidthName, static_cast<ULONG>(extent_.cx));
        write(kHeightName, static_cast<ULONG>(extent_.cy));
        for (const PersistedText& property : description_.properties)
            write(property.name, TextOf(GetProperty(OwnDispatch(), property.id)));
        if (clearDirty) dirty_ = false;
        return S_OK;
    });
}

} // namespace mivra
