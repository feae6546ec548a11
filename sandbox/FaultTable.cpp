/*
 * Reads fault descriptions from JSON and keeps them in a list until a matching request uses them
 * up. Parsing touches no shared state and needs no lock; adding, clearing and taking work on the
 * list under one mutex. Faults stay in the order they were added, which decides who goes first
 * when several are due.
 */
#include "sandbox/FaultTable.h"

#include "sandbox/Refusal.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Sandbox {

Fault FaultTable::Parse(const nlohmann::json& body) {
    Fault fault;
    try {
        fault.path = body.at("path").get<std::string>();
        if (body.contains("method")) {
            fault.method = body.at("method").get<std::string>();
        }
        // `value` falls back to the default when the member is missing, but throws when it has the
        // wrong type; the catch below turns that into a 400.
        fault.nth = body.value("nth", 1);
        const auto action = body.value("action", std::string("fail"));
        if (action == "fail") {
            fault.action = FaultAction::Fail;
        } else if (action == "refuse") {
            fault.action = FaultAction::Refuse;
        } else if (action == "stall") {
            fault.action = FaultAction::Stall;
        } else if (action == "garble") {
            fault.action = FaultAction::Garble;
        } else if (action == "cut") {
            fault.action = FaultAction::Cut;
        } else if (action == "hold") {
            fault.action = FaultAction::Hold;
        } else if (action == "answer") {
            fault.action = FaultAction::Answer;
        } else {
            throw Refusal(400, "未知的故障类型：" + action);
        }
        fault.status = body.value("status", fault.status);
        fault.msg = body.value("msg", fault.msg);
        fault.seconds = body.value("seconds", fault.seconds);
        if (body.contains("data")) {
            fault.data = body.at("data").dump();
        }
    } catch (const nlohmann::json::exception&) {
        throw Refusal(400, "故障格式错误");
    }
    // An empty path is refused because it would be found in every URL path and so match every
    // request.
    if (fault.path.empty() || fault.nth < 1 || fault.seconds < 0 ||
        (fault.method && *fault.method != "GET" && *fault.method != "POST")) {
        throw Refusal(400, "故障格式错误");
    }
    return fault;
}

void FaultTable::Add(Fault fault) {
    std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void FaultTable::Clear() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

std::optional<Fault> FaultTable::Take(std::string_view method, std::string_view urlPath) {
    std::lock_guard lock(_mutex);
    std::optional<Fault> due;
    for (auto it = _faults.begin(); it != _faults.end();) {
        const bool matches = urlPath.find(it->path) != std::string_view::npos && (!it->method || *it->method == method);
        if (matches) {
            // Counting goes on after a due fault has been found, so the remaining faults still see
            // this request.
            ++it->seen;
        }
        // A second fault due on the same request strikes on the next one that matches.
        if (matches && it->seen >= it->nth && !due) {
            // The test is "at least nth", not "equal". With two faults of nth 1 on one path, the
            // first request takes the first fault and brings the second to seen 1; the next
            // request brings it to 2, and it is handed out.
            due = std::move(*it);
            it = _faults.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace Ulvane::Sandbox
