/*
 * Serves canned HTTP answers from a background thread so that tests can meet redirects,
 * compression, stalls and broken transfers. The helpers register their handlers through `Get`,
 * which wraps them in `Recorded`, so a request is noted before it is answered. Handlers run on the
 * server's threads, and `_mutex` guards the record and the stop flag they share with the test.
 * Destruction first wakes stalled handlers, then stops the server and joins the thread.
 */
#include "support/LoopbackServer.h"

#include <zlib.h>

#include <stdexcept>

namespace Ulvane::Testing {

LoopbackServer::LoopbackServer(std::string host) : _host(std::move(host)) {
    // One request per connection: an idle kept-alive connection would hold up stop() for the read time-out.
    _server.set_keep_alive_max_count(1);
    // "localhost" is bound as the IPv4 address, however the name resolves, while `Url` keeps the
    // name. Binding happens before the thread starts, so the port is known and a failure throws
    // here with no thread to join.
    _port = _server.bind_to_any_port(_host == "localhost" ? "127.0.0.1" : _host);
    if (_port <= 0) {
        throw std::runtime_error("the loopback server could not bind");
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() is a no-op until the loop runs, so the destructor could not end it sooner.
    for (int tries = 0; tries < 5000 && !_server.is_running(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the lock, so a handler between checking the flag and going to sleep cannot
        // miss the wake-up. Without the release, `join` would wait for the stalled handlers
        // forever.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _released.notify_all();
    _server.stop();
    _thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://" + _host + ":" + std::to_string(_port) + path;
}

LoopbackServer::Handler LoopbackServer::Recorded(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock ends before the handler runs: `WaitUntilStopped` takes the same mutex, and
            // a slow handler must not block other requests or the test's counting. A stalled
            // request is thus already counted.
            std::lock_guard lock(_mutex);
            _received[request.path].push_back(request.headers);
        }
        handler(request, response);
    };
}

void LoopbackServer::Get(const std::string& path, Handler handler) {
    _server.Get(path, Recorded(std::move(handler)));
}

void LoopbackServer::Post(const std::string& path, Handler handler) {
    _server.Post(path, Recorded(std::move(handler)));
}

void LoopbackServer::ServeBody(const std::string& path, std::string body, std::string contentType) {
    Get(path, [body = std::move(body), contentType = std::move(contentType)](const auto&, auto& response) {
        response.set_content(body, contentType);
    });
}

void LoopbackServer::ServeCompressed(const std::string& path, const std::string& body, const std::string& encoding) {
    // Compressed once, at registration, so a zlib failure throws in the test rather than in a
    // server thread.
    Get(path, [compressed = Compress(body, encoding), encoding](const auto&, auto& response) {
        // A type the server would not compress again on its own.
        response.set_content(compressed, "application/octet-stream");
        response.set_header("Content-Encoding", encoding);
    });
}

void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
    Get(path, [location = std::move(location), status](const auto&, auto& response) {
        response.status = status;
        response.set_header("Location", location);
    });
}

void LoopbackServer::Stall(const std::string& path) {
    Get(path, [this](const auto&, auto& response) {
        // Holds one of the server's worker threads until destruction; the status is set only after
        // the release.
        WaitUntilStopped();
        response.status = 503;
    });
}

void LoopbackServer::WaitUntilStopped() {
    std::unique_lock lock(_mutex);
    _released.wait(lock, [this] { return _stopping; });
}

void LoopbackServer::CutFirst(const std::string& path, std::string body, std::size_t bytes, int times) {
    // Shared because a `Handler` must be copyable and an atomic is not, and atomic because
    // requests may run on different threads.
    auto remaining = std::make_shared<std::atomic<int>>(times);
    Get(path, [body = std::move(body), bytes, remaining](const auto&, auto& response) {
        // `fetch_sub` answers the value before the subtraction: with `times` 1 the first request
        // sees 1 and is cut, the second sees 0 and gets the whole body.
        if (remaining->fetch_sub(1) <= 0) {
            response.set_content(body, "application/octet-stream");
            return;
        }
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [body, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // `offset` is where the answer stands in the body. With
                                          // `bytes` 100, a start at 0 sends 100 bytes and a start
                                          // at 150 sends none. `bytes` must not exceed the body's
                                          // size, as the write is not clipped to it.
                                          if (offset < bytes) {
                                              sink.write(body.data() + offset, bytes - offset);
                                          }
                                          return false;  // ends the connection short of the length
                                      });
    });
}

int LoopbackServer::Requests(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _received.find(path);
    return found == _received.end() ? 0 : static_cast<int>(found->second.size());
}

// Answers a copy, because server threads may add to the record at any time. An unknown path gives
// an empty list.
std::vector<httplib::Headers> LoopbackServer::Received(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _received.find(path);
    return found == _received.end() ? std::vector<httplib::Headers>{} : found->second;
}

std::string Compress(const std::string& body, const std::string& encoding) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip wrapper (31); plain 15 gives the zlib
    // wrapper, which is what HTTP calls "deflate". Any name other than "gzip" gets the latter.
    const int windowBits = encoding == "gzip" ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib failed");
    }
    // `deflateBound` gives the worst-case size, so a single `deflate` call with `Z_FINISH`
    // completes; the surplus is cut off afterwards.
    std::string out(deflateBound(&stream, body.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace Ulvane::Testing
