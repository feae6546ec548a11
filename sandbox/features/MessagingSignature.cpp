// "karaoke/user/login": the signed-in user's messaging signature, one per account and start,
// so that the messaging service can check it. A secret: never logged.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Secrets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Ulvane::Sandbox {

class MessagingSignature : public Feature {
public:
    explicit MessagingSignature(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/user/login", Access::Account, [this](ApiCall& call) {
            auto& signature = _signatures[call.User().id];
            if (signature.empty()) {
                signature = RandomHex(24);
            }
            return nlohmann::json{{"sig", signature}};
        });
    }

private:
    std::map<int, std::string> _signatures;  // account id → signature
};

ULVANE_SANDBOX_FEATURE(MessagingSignature)

}  // namespace Ulvane::Sandbox
