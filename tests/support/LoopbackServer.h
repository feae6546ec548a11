#pragma once
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Testing {

// An HTTP server on a free loopback port, serving from handlers the test registers before its
// first request (paths may be patterns). Every request is counted and its headers kept by the
// path it asked for, query left out. Stalled handlers are released
// when the server is destroyed.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // `host` is the loopback name to bind and to build addresses with ("127.0.0.1", "localhost").
    explicit LoopbackServer(std::string host = "127.0.0.1");
    ~LoopbackServer();

    int Port() const { return _port; }
    std::string Url(const std::string& path = "") const;

    void Get(const std::string& path, Handler handler);
    void Post(const std::string& path, Handler handler);

    // The body, honouring Range requests (206 with the rest).
    void ServeBody(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
    // The body compressed as "gzip" or "deflate", with that Content-Encoding.
    void ServeCompressed(const std::string& path, const std::string& body, const std::string& encoding);
    void Redirect(const std::string& path, std::string location, int status = 302);
    // Never answers.
    void Stall(const std::string& path);
    // For a handler that stalls: returns once the server is being destroyed.
    void WaitUntilStopped();
    // The first `times` answers announce the whole body but close the connection after `bytes`;
    // later ones serve it like `ServeBody`.
    void CutFirst(const std::string& path, std::string body, std::size_t bytes, int times = 1);

    int Requests(const std::string& path) const;
    std::vector<httplib::Headers> Received(const std::string& path) const;

private:
    Handler Recorded(Handler handler);

    std::string _host;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::map<std::string, std::vector<httplib::Headers>> _received;
};

// Compresses `body` with zlib as "gzip" or "deflate".
std::string Compress(const std::string& body, const std::string& encoding);

}  // namespace Ulvane::Testing
