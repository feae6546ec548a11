/*
 * Records the heads of HTTP requests as the raw bytes that arrived, with no HTTP library in
 * between. One background thread takes connections in turn, reads head and body, stores the head
 * and gives a fixed 200 answer. `_heads` is shared with the test under `_mutex`.
 */
#include "support/RawRequestCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace Ulvane::Testing {

RawRequestCapture::RawRequestCapture() {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; `getsockname` reads back which.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(_listener, 8) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the capture could not listen");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

RawRequestCapture::~RawRequestCapture() {
    _stopping = true;
    // The listener is closed only after the join, since `Serve` still polls it until then.
    _thread.join();
    close(_listener);
}

std::string RawRequestCapture::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<std::string> RawRequestCapture::Heads() const {
    std::lock_guard lock(_mutex);
    return _heads;
}

void RawRequestCapture::Serve() {
    while (!_stopping) {
        pollfd waiting{_listener, POLLIN, 0};
        // The short wait lets the loop notice `_stopping` within about 20 ms when no one connects.
        if (poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::string received;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t bodyLength = 0;
        for (int rounds = 0; rounds < 1000; ++rounds) {  // a bounded read of one request
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 2000) <= 0) {
                break;
            }
            const auto count = read(connection, buffer, sizeof(buffer));
            if (count <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(count));
            if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
                // Only a match before the end of the head counts, so the same text in a body is
                // ignored. The name is matched in exactly this spelling, and 16 is its length with
                // colon and space.
                const auto lengthAt = received.find("Content-Length: ");
                if (lengthAt != std::string::npos && lengthAt < headEnd) {
                    bodyLength = std::strtoul(received.c_str() + lengthAt + 16, nullptr, 10);
                }
            }
            // With the head ending at 80 and a length of 5, reading stops at 80 + 4 + 5 = 89
            // bytes. The body is read too, because closing with unread data can reset the
            // connection before the client sees the answer.
            if (headEnd != std::string::npos && received.size() >= headEnd + 4 + bodyLength) {
                break;
            }
        }
        {
            std::lock_guard lock(_mutex);
            // Stored before answering, so a client that has its answer finds the head in `Heads`.
            // If the blank line never came, `headEnd` is `npos` and everything received is kept.
            _heads.push_back(received.substr(0, headEnd));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)write(connection, answer.data(), answer.size());
        close(connection);
    }
}

}  // namespace Ulvane::Testing
