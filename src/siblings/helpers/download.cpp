#include "siblings/helpers/download.h"

#include "framework/boundary.h"
#include "framework/module.h"
#include "framework/text.h"

#include <urlmon.h>
#include <wininet.h>

#include <vector>

namespace mivra {
namespace {

using UniqueInternet = Unique<HINTERNET, InternetCloseHandle>;

constexpr DWORD kChunkBytes = 64 * 1024;

struct ThreadStart {
    std::shared_ptr<Download> download;
    /// The thread may outlive every object of the library.
    UniqueLibrary library{LoadLibraryW(GetModulePath(OwnModule()).c_str())};
};

UniqueHandle OpenSpoolFile(const std::wstring& path, DWORD access)
{
    auto file = OwnFile(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file) throw ComError{LastErrorResult()};
    return file;
}

HRESULT ConnectionFailure(DWORD error)
{
    switch (error) {
    case ERROR_INTERNET_INVALID_URL: return INET_E_INVALID_URL;
    case ERROR_INTERNET_TIMEOUT: return INET_E_CONNECTION_TIMEOUT;
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
    case ERROR_INTERNET_CANNOT_CONNECT: return INET_E_CANNOT_CONNECT;
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_ERRORS:
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR: return INET_E_SECURITY_PROBLEM;
    default: return INET_E_DOWNLOAD_FAILURE;
    }
}

uint64_t HttpNumber(HINTERNET request, DWORD header)
{
    wchar_t text[32] = L"";
    DWORD bytes = sizeof text;
    return HttpQueryInfoW(request, header, text, &bytes, nullptr) ? _wcstoui64(text, nullptr, 10) : 0;
}

HRESULT HttpOutcome(HINTERNET request)
{
    switch (HttpNumber(request, HTTP_QUERY_STATUS_CODE)) {
    case HTTP_STATUS_OK:
    case HTTP_STATUS_PARTIAL: return S_OK;
    case HTTP_STATUS_NOT_FOUND:
    case HTTP_STATUS_GONE: return INET_E_RESOURCE_NOT_FOUND;
    case HTTP_STATUS_DENIED:
    case HTTP_STATUS_FORBIDDEN:
    case HTTP_STATUS_PROXY_AUTH_REQ: return INET_E_AUTHENTICATION_REQUIRED;
    default: return INET_E_DOWNLOAD_FAILURE;
    }
}

uint64_t FtpLength(HINTERNET file)
{
    DWORD high = 0;
    const DWORD low = FtpGetFileSize(file, &high);
    return low == INVALID_FILE_SIZE ? 0 : uint64_t{high} << 32 | low;
}

} // namespace

std::shared_ptr<Download> Download::Start(std::wstring url)
{
    auto download = std::make_shared<Download>(std::move(url));
    auto start = std::make_unique<ThreadStart>(download);
    if (!UniqueHandle(CreateThread(nullptr, 0, ThreadMain, start.get(), 0, nullptr))) throw ComError{LastErrorResult()};
    start.release();
    return download;
}

Download::Download(std::wstring url) : url_(std::move(url))
{
    wchar_t folder[MAX_PATH];
    wchar_t path[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"zpx", 0, path))
        throw ComError{LastErrorResult()};
    path_ = path;
    reader_ = OpenSpoolFile(path_, GENERIC_READ);
}

Download::~Download()
{
    reader_.reset();
    DeleteFileW(path_.c_str());
}

size_t Download::Read(uint64_t offset, std::span<BYTE> buffer)
{
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return received_ > offset || result_; });
    if (received_ <= offset) {
        ThrowIfFailed(*result_);
        return 0;
    }
    DWORD count = static_cast<DWORD>(std::min<uint64_t>(buffer.size(), received_ - offset));
    if (!SetFilePointerEx(reader_.get(), {.QuadPart = static_cast<LONGLONG>(offset)}, nullptr, FILE_BEGIN) ||
        !ReadFile(reader_.get(), buffer.data(), count, &count, nullptr))
        throw ComError{LastErrorResult()};
    return count;
}

uint64_t Download::FinalLength()
{
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return result_.has_value(); });
    ThrowIfFailed(*result_);
    return received_;
}

uint64_t Download::KnownLength() const
{
    const std::scoped_lock lock(mutex_);
    return result_ == S_OK ? received_ : length_;
}

void Download::WhenAnswered(std::function<void()> notify)
{
    const std::scoped_lock lock(mutex_);
    if (answered_) return notify();
    notify_ = [earlier = std::move(notify_), notify = std::move(notify)] {
        if (earlier) earlier();
        notify();
    };
}

void Download::Cancel()
{
    {
        const std::scoped_lock lock(mutex_);
        cancelled_ = true;
    }
    Finish(E_ABORT);
}

bool Download::IsCancelled() const
{
    const std::scoped_lock lock(mutex_);
    return cancelled_;
}

DWORD WINAPI Download::ThreadMain(void* parameter)
{
    HMODULE library = nullptr;
    OuterBoundary([&] {
        const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
        library = start->library.release();
        start->download->Finish(OuterBoundary([&] { return start->download->Transfer(); }));
    });
    FreeLibraryAndExitThread(library, 0);
}

HRESULT Download::Transfer()
{
    const UniqueHandle writer = OpenSpoolFile(path_, GENERIC_WRITE);
    const UniqueInternet session(InternetOpenW(L"Mivra Viewer", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return INET_E_NO_SESSION;

    // No INTERNET_FLAG_IGNORE_ flag: a bad certificate or a redirection from https to http fails the download.
    const bool isFtp = StartsWithIgnoringCase(url_, L"ftp:");
    const DWORD flags = INTERNET_FLAG_NO_UI | INTERNET_FLAG_RESYNCHRONIZE | (isFtp ? INTERNET_FLAG_PASSIVE : 0);
    const UniqueInternet request(InternetOpenUrlW(session.get(), url_.c_str(), nullptr, 0, flags, 0));
    if (!request) return ConnectionFailure(GetLastError());
    if (!isFtp) ThrowIfFailed(HttpOutcome(request.get()));
    const uint64_t length = isFtp ? FtpLength(request.get()) : HttpNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH);
    SetAnswered(length);

    std::vector<BYTE> chunk(kChunkBytes);
    for (uint64_t total = 0; !IsCancelled();) {
        // Asking for more than has arrived would hold back the sheets that are complete already.
        DWORD count = 0;
        if (!InternetQueryDataAvailable(request.get(), &count, 0, 0) ||
            !InternetReadFile(request.get(), chunk.data(), std::clamp<DWORD>(count, 1, kChunkBytes), &count))
            return ConnectionFailure(GetLastError());
        if (count == 0) return total < length ? INET_E_DOWNLOAD_FAILURE : S_OK;
        if (!WriteFile(writer.get(), chunk.data(), count, &count, nullptr)) return LastErrorResult();

        const std::scoped_lock lock(mutex_);
        received_ = total += count;
        progress_.notify_all();
    }
    return E_ABORT;
}

void Download::SetAnswered(uint64_t length)
{
    const std::scoped_lock lock(mutex_);
    if (std::exchange(answered_, true)) return;
    length_ = length;
    if (notify_) std::exchange(notify_, nullptr)();
}

void Download::Finish(HRESULT result)
{
    SetAnswered(0);
    const std::scoped_lock lock(mutex_);
    if (!result_) result_ = result;
    progress_.notify_all();
}

} // namespace mivra
