// "main/event/debug/log": reports of user operations, checked member by member and kept
// (the latest 1,000) for GET /sandbox/events.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"

#include <nlohmann/json.hpp>

#include <deque>

namespace Ulvane::Sandbox {
namespace {

// Keeps user event reports in memory, in order of arrival, up to this many. Each post is built
// into one JSON object, checked and appended, the oldest making room, and the list route returns
// what is held.
constexpr std::size_t kept = 1000;

}  // namespace

class EventReports : public Feature {
public:
    explicit EventReports(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Main, "main/event/debug/log", Access::Account, [this](ApiCall& call) {
            // The user id comes from the session, not from the body.
            nlohmann::json event{{"user", call.User().id},
                                 {"event_name", call.Text("event_name")},
                                 {"succeed", call.Bool("succeed")},
                                 {"start_time", call.Long("start_time")},
                                 {"end_time", call.Long("end_time")},
                                 {"expend_info", call.Text("expend_info")},
                                 {"err_msg", call.Text("err_msg")}};
            // Refused before storing, so that a nameless report does not push out an older one.
            if (event["event_name"].get<std::string>().empty()) {
                throw Refusal(400, "参数错误：event_name");
            }
            _events.push_back(std::move(event));
            // One report comes in per call, so removing one is enough to hold the limit.
            if (_events.size() > kept) {
                _events.pop_front();
            }
            return nlohmann::json::object();
        });
        // The deque becomes a JSON array, oldest report first.
        routes.Get(Base::Sandbox, "events", Access::Open,
                   [this](ApiCall&) { return nlohmann::json{{"list", nlohmann::json(_events)}}; });
    }

private:
    std::deque<nlohmann::json> _events;
};

ULVANE_SANDBOX_FEATURE(EventReports)

}  // namespace Ulvane::Sandbox
