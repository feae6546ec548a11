#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace Ulvane::Sandbox {

// One request as it arrived, for tests that check what the module sent.
struct LoggedRequest {
    std::int64_t seq = 0;  // 1, 2, … in arrival order; set by the log
    int user = 0;          // account id of a valid token, else 0
    std::string method;    // "GET", "POST"
    std::string base;      // "api", "karaoke", "main"; "" outside the API
    std::string path;      // relative to the base ("karaoke/song/list"); outside the API the URL path
    std::string query;     // the query text exactly as sent, without "?"
    std::string body;      // as sent
    std::string type;      // the Content-Type header, "" without one
};

// What was asked of the sandbox, except its own development aids. Keeps the latest `kept`.
// Any thread.
class RequestLog {
public:
    explicit RequestLog(std::size_t kept) : _kept(kept) {}
    void Add(LoggedRequest request);
    // The requests after `seq`, oldest first, as a JSON list.
    nlohmann::json Since(std::int64_t seq) const;
    // The `seq` of the latest request; 0 before the first.
    std::int64_t Count() const;

private:
    std::size_t _kept;
    mutable std::mutex _mutex;
    std::deque<LoggedRequest> _requests;
    std::int64_t _last = 0;
};

}  // namespace Ulvane::Sandbox
