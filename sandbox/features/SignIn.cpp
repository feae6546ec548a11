// Sign-in for the desktop host, which stands in for the phone app: POST /sandbox/login
// {"user": N} answers account N's id, token, user_name and user_image. It hands out tokens
// for the asking, which is only acceptable because the server listens on loopback alone.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

namespace Ulvane::Sandbox {

class SignIn : public Feature {
public:
    explicit SignIn(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Sandbox, "login", Access::Open, [](ApiCall& call) -> nlohmann::json {
            const auto* account = call.world.accounts.ByNumber(call.Int("user"));
            if (account == nullptr) {
                throw Refusal(404, "没有这个账号");
            }
            return {{"id", account->id},
                    {"token", account->token},
                    {"user_name", account->name},
                    {"user_image", account->picture}};
        });
    }
};

ULVANE_SANDBOX_FEATURE(SignIn)

}  // namespace Ulvane::Sandbox
