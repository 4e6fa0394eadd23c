#pragma once

#include "framework/handles.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace mivra {

/// One transfer into a temporary file, which can be read while it grows. Every member may be called from any thread.
class Download : Immovable {
public:
    /// The transfer's own thread shares the object, so that nobody has to wait for a silent server.
    static std::shared_ptr<Download> Start(std::wstring url);

    explicit Download(std::wstring url);
    ~Download();

    /// Waits for at least one byte; 0 is the end. Throws the download's failure in place of the bytes that are missing.
    size_t Read(uint64_t offset, std::span<BYTE> buffer);

    /// Waits for the end of the transfer, and throws when it failed.
    uint64_t FinalLength();

    /// What the server announced or, at the end, what it sent; 0 when unknown.
    uint64_t KnownLength() const;

    /// Calls `notify` once, on whichever thread, when the server has answered or the transfer has ended.
    void WhenAnswered(std::function<void()> notify);

    void Cancel();
    bool IsCancelled() const;
    const std::wstring& FilePath() const { return path_; }

private:
    static DWORD WINAPI ThreadMain(void* start);
    HRESULT Transfer();
    void SetAnswered(uint64_t length);
    void Finish(HRESULT result);

    const std::wstring url_;
    std::wstring path_;

    mutable std::mutex mutex_;
    std::condition_variable progress_;
    UniqueHandle reader_;
    uint64_t received_ = 0;
    uint64_t length_ = 0;
    std::optional<HRESULT> result_;
    std::function<void()> notify_;
    bool answered_ = false;
    bool cancelled_ = false;
};

} // namespace mivra
