// "karaoke/user/login": the signed-in user's messaging signature, made for each account at
// start, which the sandbox's broker takes as that account's password. A secret: never logged.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/RouteTable.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Sandbox {

class MessagingSignature : public Feature {
public:
    explicit MessagingSignature(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/user/login", Access::Account,
                   [](ApiCall& call) { return nlohmann::json{{"sig", call.User().signature}}; });
    }
};

ULVANE_SANDBOX_FEATURE(MessagingSignature)

}  // namespace Ulvane::Sandbox
