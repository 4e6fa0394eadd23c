/*
 * Serves canned answers over HTTP from a background thread, one connection after another. The
 * test's thread files answers by path, and the server thread looks them up; a mutex guards the
 * answers and the resumed flag between them. winsock2.h comes first because windows.h may
 * otherwise bring in the older winsock.h, which clashes with it.
 */
#include <winsock2.h>

#include "tests/support/loopback_server.h"

#include "framework/text.h"

#include <stdexcept>

namespace mivra {
namespace {

void Send(SOCKET connection, std::string_view bytes)
{
    send(connection, bytes.data(), static_cast<int>(bytes.size()), 0);
}

/// The path of "GET /path HTTP/1.1".
std::string ReadRequest(SOCKET connection)
{
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == request.npos) {
        const int count = recv(connection, buffer, sizeof buffer, 0);
        // A connection that ends early gives an empty path, which is answered with 404.
        if (count <= 0) return {};
        request.append(buffer, count);
    }
    // For "GET /a?b HTTP/1.1" start is 4 and the next space is at 8, which leaves "/a?b".
    const size_t start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
}

} // namespace

LoopbackServer::LoopbackServer()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port in the address is zero, so the system picks a free one, and getsockname reads it
    // back.
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) || getsockname(listener_, generic, &size))
        throw std::runtime_error("The loopback server cannot listen.");
    port_ = ntohs(address.sin_port);

    // Started last, when the listener is ready. The loop ends when accept fails, which the
    // destructor brings about by closing the listener.
    thread_ = std::thread([this] {
        for (SOCKET connection; (connection = accept(listener_, nullptr, nullptr)) != INVALID_SOCKET;) {
            Respond(connection);
            closesocket(connection);
        }
    });
}

LoopbackServer::~LoopbackServer()
{
    // Must come before the join: a stalled answer would otherwise keep the thread waiting for
    // ever.
    Resume();
    closesocket(listener_);
    thread_.join();
    WSACleanup();
}

std::wstring LoopbackServer::Url(const std::string& path) const
{
    return L"http://127.0.0.1:" + std::to_wstring(port_) + Widen(path, CP_UTF8);
}

std::wstring LoopbackServer::Serve(const std::string& path, std::string body)
{
    return ServeCutOff(path, body, body.size());
}

std::wstring LoopbackServer::ServeStalled(const std::string& path, std::string body, size_t count)
{
    return Add(path, {std::move(body), count, true});
}

std::wstring LoopbackServer::ServeCutOff(const std::string& path, std::string body, size_t count)
{
    return Add(path, {std::move(body), count, false});
}

void LoopbackServer::Resume()
{
    const std::scoped_lock lock(mutex_);
    // Never set back, so stalled answers requested later are sent without a pause.
    resumed_ = true;
    changed_.notify_all();
}

std::wstring LoopbackServer::Add(const std::string& path, Answer answer)
{
    const std::scoped_lock lock(mutex_);
    answers_[path] = std::move(answer);
    return Url(path);
}

void LoopbackServer::Respond(UINT_PTR connection)
{
    const std::string path = ReadRequest(connection);
    std::unique_lock lock(mutex_);
    const bool found = answers_.contains(path);
    // A copy, so that the lock is not held while sending and the test can add answers meanwhile.
    const Answer answer = found ? answers_[path] : Answer{"Nothing here", std::string::npos, false};
    lock.unlock();

    // The length is that of the whole body even when less is sent: 10 bytes cut off after 4 are
    // announced as 10.
    Send(connection, std::string("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
                         "\r\nConnection: close\r\nCache-Control: no-store\r\nContent-Length: " +
                         std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body.substr(0, answer.firstPart));
    if (!answer.sendsRest) return;
    lock.lock();
    changed_.wait(lock, [&] { return resumed_; });
    lock.unlock();
    Send(connection, answer.body.substr(answer.firstPart));
}

} // namespace mivra
