#pragma once
#include <nlohmann/json_fwd.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

// How a faulty answer goes wrong.
enum class FaultAction {
    Fail,    // HTTP `status` (500 by default), empty body
    Refuse,  // an error envelope with `status` and `msg`
    Stall,   // nothing for `seconds` (30 by default), then the normal answer
    Garble,  // API: half of the envelope's text; files: every byte inverted, same length
    Cut,     // the connection closes after half of the body
    Hold,    // files: half of the body, then nothing for `seconds`, then the rest; API: as `Stall`
    Answer,  // API: an accepting envelope whose data is `data`, null by default
};

// One fault, as POST /sandbox/fault takes it:
// {"path": "room/join", "method": "POST", "nth": 2, "action": "fail", "status": 503}
struct Fault {
    std::string path;                   // matches a request whose URL path contains it
    std::optional<std::string> method;  // "GET" or "POST"; absent: either
    int nth = 1;                        // the Nth matching request from now on gets the fault
    FaultAction action = FaultAction::Fail;
    int status = 500;
    std::string msg = "服务器开小差了，请稍后再试";
    double seconds = 30;
    std::string data = "null";  // JSON text
    int seen = 0;
};

// Faults waiting for their request. Each fault strikes once. Any thread.
class FaultTable {
public:
    // Reads a fault; throws `Refusal` (400) for a malformed one.
    static Fault Parse(const nlohmann::json& body);

    void Add(Fault fault);
    void Clear();
    // Counts the request against every waiting fault and hands out the first that comes due.
    std::optional<Fault> Take(std::string_view method, std::string_view urlPath);

private:
    std::mutex _mutex;
    std::vector<Fault> _faults;
};

}  // namespace Ulvane::Sandbox
