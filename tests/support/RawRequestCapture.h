#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Testing {

// A loopback listener that keeps each request's head exactly as it arrived (header order and
// case included, which parsing servers lose) and answers 200 "ok".
class RawRequestCapture {
public:
    RawRequestCapture();
    ~RawRequestCapture();

    std::string Url(const std::string& path = "/") const;
    std::vector<std::string> Heads() const;  // request line and headers, CRLF-separated

private:
    void Serve();

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _heads;
};

}  // namespace Ulvane::Testing
