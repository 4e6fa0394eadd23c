/*
 * Holds the document's source, password and content. The source is a path or a stream, and the
 * stream wins when both are set. ClearContent brings the content back to its empty state.
 */
#include "siblings/model/document.h"

namespace mivra {
namespace {

HRESULT ReturnPath(std::wstring_view path, BSTR* out)
{
    ThrowIfFailed(ReturnText(path, out));
    // S_FALSE tells the caller that the call worked but there is no path.
    return path.empty() ? S_FALSE : S_OK;
}

// A download keeps what it has received in a file, and gives that as its name.
std::wstring DownloadedFile(const ComPtr<IStream>& stream)
{
    STATSTG status{};
    if (!stream.As<IDownloadStreamOpener>() || FAILED(stream->Stat(&status, STATFLAG_DEFAULT))) return {};
    // Stat allocates the name, and the caller has to free it.
    const UniqueTaskMemory<wchar_t> name(status.pwcsName);
    return name ? name.get() : L"";
}

} // namespace

HRESULT Document::FinalConstruct()
{
    ClearContent();
    return S_OK;
}

void Document::FinalRelease()
{
    if (run_) StopReading(*run_);
    ForgetPassword();
}

void Document::ClearContent()
{
    // Keeps the references before the map drops them.
    for (const auto& [descriptor, page] : pages_) formerPages_.push_back(page);
    pages_.clear();
    pageCollection_->Clear();
    properties_->Clear();
    items_->Clear();
    // Clearing items_ removed this entry as well. The same properties collection goes back in, so
    // clients that hold it stay connected.
    AddItem(items_, properties_, kPropertiesEntry);
    bookmarks_.Reset();
    resources_.Clear();
    selectedMarkup_.Reset();
    complete_ = false;
}

STDMETHODIMP Document::put_SourcePath(BSTR path)
{
    return Boundary([&] { path_ = TextOf(path); });
}

STDMETHODIMP Document::put_SourceStream(IUnknown* object)
{
    return Boundary([&] {
        const auto stream = QueryInterfaceOrNull<IStream>(object);
        // Null removes the stream, while an object without IStream is refused and leaves the
        // previous one in place.
        if (object && !stream) return E_NOINTERFACE;
        stream_ = stream;
        streamStart_.reset();
        return S_OK;
    });
}

STDMETHODIMP Document::put_Password(BSTR password)
{
    return Boundary([&] {
        ForgetPassword();
        password_ = Bstr(TextOf(password));
    });
}

void Document::ForgetPassword()
{
    // Overwrites the characters before the string is freed, so the password does not linger in
    // memory.
    SecureZeroMemory(password_.Get(), SysStringByteLen(password_));
    password_ = {};
}

STDMETHODIMP Document::get_PasswordRejected(VARIANT_BOOL* rejected)
{
    return Return(ToVariantBool(passwordRejected_), rejected);
}

STDMETHODIMP Document::get_LocalFilePath(BSTR* path)
{
    return Boundary([&] {
        if (!stream_) return ReturnPath(path_, path);
        // A download has its whole file only once loading is complete; until then the answer is
        // empty.
        return ReturnPath(complete_ ? DownloadedFile(stream_) : std::wstring(), path);
    });
}

STDMETHODIMP Document::ExtractResource(BSTR name, BSTR* path)
{
    return Boundary([&] {
        ThrowIfFailed(Return(nullptr, path));
        return ReturnPath(resources_.Extract(TextOf(name)), path);
    });
}

} // namespace mivra
