#pragma once

#include "framework/handles.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace mivra {

/// A web server on 127.0.0.1 that answers one request at a time. What it does not serve is "404 Not Found".
class LoopbackServer : Immovable {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::wstring Url(const std::string& path) const;

    // Each answers the URL. The path begins with "/" and includes any query.
    std::wstring Serve(const std::string& path, std::string body);
    /// Sends `count` bytes of the body, and the rest only after Resume.
    std::wstring ServeStalled(const std::string& path, std::string body, size_t count);
    /// Announces the whole body and hangs up after `count` bytes.
    std::wstring ServeCutOff(const std::string& path, std::string body, size_t count);
    void Resume();

private:
    struct Answer {
        std::string body;
        size_t firstPart;
        bool sendsRest;
    };

    std::wstring Add(const std::string& path, Answer answer);
    void Respond(UINT_PTR connection);

    UINT_PTR listener_;
    unsigned short port_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Answer> answers_;
    bool resumed_ = false;
    std::thread thread_;
};

} // namespace mivra
