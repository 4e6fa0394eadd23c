/*
 * Reads downloads from a loopback server through the stream that DownloadStreamOpener hands out.
 * Reads give the data and its end or error, while the total length reaches a LengthSink through
 * the message loop, so a test has to pump messages to see it. The same stream object also answers
 * IDownloadStreamOpener, which is how a sink is set and a download cancelled.
 */
#include "framework/com_object.h"
#include "framework/variant.h"
#include "idl/control.h"
#include "idl/helpers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_environment.h"

#include <urlmon.h>

namespace mivra {
namespace {

class LengthSink : public ComObject<IVnStreamLength> {
public:
    STDMETHODIMP get__StreamLength(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put__StreamLength(VARIANT bytes) override
    {
        length = bytes.ulVal;
        thread = GetCurrentThreadId();
        return S_OK;
    }

    ULONG length = 0;
    DWORD thread = 0;
};

ComPtr<IStream> Open(const std::wstring& url)
{
    ComPtr<IStream> stream;
    // EXPECT, because a fatal assertion cannot be used in a function that returns a value; on
    // failure the returned stream may be null.
    EXPECT_EQ(CreateInstance<IDownloadStreamOpener>(CLSID_DownloadStreamOpener)->Open(Bstr(url), stream.Put()), S_OK);
    return stream;
}

/// The bytes that came, and the answer of the read that brought no more.
std::pair<std::string, HRESULT> ReadUpTo(IStream* stream, size_t limit = SIZE_MAX)
{
    std::string bytes;
    HRESULT result = S_OK;
    char buffer[4096];
    // The limit is checked between reads, so more than that may come back, and stopping there
    // leaves the result at S_OK. Bytes of a read that does not answer S_OK are not added, so a
    // short last block has to come with S_OK and the end as a read of its own.
    for (ULONG count = 0; bytes.size() < limit && (result = stream->Read(buffer, sizeof buffer, &count)) == S_OK;)
        bytes.append(buffer, count);
    return {bytes, result};
}

TEST(DownloadStream, ReportsTheLengthRewindsAndKeepsALocalCopyWhileItLives)
{
    LoopbackServer server;
    std::string body;
    while (body.size() < 200'000) body += std::to_string(body.size());
    auto stream = Open(server.Serve("/a.zpx", body));
    auto sink = Make<LengthSink>();
    ASSERT_EQ(stream.As<IDownloadStreamOpener>()->SetLengthSink(sink), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink->length != 0; }));
    EXPECT_EQ(sink->length, body.size());
    // The report has to come on the thread that set the sink, not on one that does the download.
    EXPECT_EQ(sink->thread, GetCurrentThreadId());

    // The sink is the control, which owns the stream: a reference kept to it would never be released.
    const WeakRef<LengthSink> watched(sink.Get());
    sink.Reset();
    EXPECT_FALSE(watched);

    // S_FALSE marks the end of the data, as opposed to a failure.
    EXPECT_TRUE(ReadUpTo(stream) == std::pair(body, S_FALSE));
    ASSERT_EQ(stream->Seek({.QuadPart = -5}, STREAM_SEEK_END, nullptr), S_OK);
    EXPECT_EQ(ReadUpTo(stream).first, body.substr(body.size() - 5));

    STATSTG status;
    ASSERT_EQ(stream->Stat(&status, STATFLAG_DEFAULT), S_OK);
    // Stat allocates the name and leaves it to the caller to free; here it is the path of the
    // local copy.
    const UniqueTaskMemory<wchar_t> copy(status.pwcsName);
    const TemporaryFolder folder;
    // Tried again until it succeeds, so the file need not be ready to copy at once.
    ASSERT_TRUE(PumpUntil([&] { return CopyFileW(copy.get(), (folder.Path() + L"saved").c_str(), FALSE); }));
    EXPECT_TRUE(ReadWholeFile(folder.Path() + L"saved") == body);
    stream.Reset();
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesW(copy.get()) == INVALID_FILE_ATTRIBUTES; }));
}

TEST(DownloadStream, HandsOutWhatHasArrivedAndCancelWakesTheReader)
{
    LoopbackServer server;
    // Five bytes are sent, "first", and then nothing more, so the limit of 5 ends the reading
    // before a call that would wait.
    const auto stream = Open(server.ServeStalled("/a.zpx", "first second", 5));
    EXPECT_EQ(ReadUpTo(stream, 5).first, "first");

    const auto sink = Make<LengthSink>();
    stream.As<IDownloadStreamOpener>()->SetLengthSink(sink);
    HRESULT result = S_OK;
    std::thread reader([&] { result = ReadUpTo(stream).second; });
    // Cancel may come before the reader's Read or during it; either way the answer must be E_ABORT
    // rather than an endless wait.
    stream.As<IDownloadStreamOpener>()->Cancel();
    // Joining first makes the result complete before this thread looks at it.
    reader.join();
    EXPECT_EQ(result, E_ABORT);
    PumpMessages();
    EXPECT_EQ(sink->length, 0u) << "the next stream would be given this one's length";
}

TEST(DownloadStream, AFailedDownloadIsAFailedRead)
{
    LoopbackServer server;
    EXPECT_EQ(ReadUpTo(Open(server.Url("/missing.zpx"))), std::pair(std::string(), INET_E_RESOURCE_NOT_FOUND));
    // What arrived before the break is still delivered, and the failure follows on a later read.
    EXPECT_EQ(ReadUpTo(Open(server.ServeCutOff("/cut.zpx", "first second", 5))),
              std::pair(std::string("first"), INET_E_DOWNLOAD_FAILURE));
    // The temporary server is gone at the end of this statement, so its address has no listener.
    // The exact error is left open below.
    const std::wstring nobodyListens = LoopbackServer().Url("/a.zpx");
    EXPECT_TRUE(FAILED(ReadUpTo(Open(nobodyListens)).second));

    ComPtr<IStream> stream;
    EXPECT_EQ(
        CreateInstance<IDownloadStreamOpener>(CLSID_DownloadStreamOpener)->Open(L"file:///C:/a.zpx"_bstr, stream.Put()),
        E_INVALIDARG);
}

} // namespace
} // namespace mivra
