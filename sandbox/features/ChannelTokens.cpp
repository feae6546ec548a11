// Tokens for a room's real-time channel and for a lead singer's chorus connection, made afresh
// for every request and kept, so that the channel can check them. Each is the broker password of
// its user id's channel user until the next one. Secrets: never logged.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Secrets.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Ulvane::Sandbox {

class ChannelTokens : public Feature {
public:
    explicit ChannelTokens(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/room/token/create", Access::Account, [this](ApiCall& call) {
            auto token = Issue(call, call.User().id);
            _world.pushes->TokenRequested(call.Text("channel"), call.User().id);
            return nlohmann::json{{"token", token}};
        });
        routes.Post(Base::Karaoke, "karaoke/room/token/chorus", Access::Account, [this](ApiCall& call) {
            const auto id = chorusChannelOffset + call.User().id;
            return nlohmann::json{{"token", Issue(call, id)}, {"user_id", id}};
        });
    }

private:
    struct Grant {
        std::string channel;
        int user_id;
    };

    std::string Issue(ApiCall& call, int userId) {
        const auto channel = call.Text("channel");
        for (const auto& room : _world.rooms.All()) {
            if (room.channel == channel) {
                auto token = RandomHex(16);
                _grants[token] = {channel, userId};
                _world.pushes->ChannelAccount(userId, token);
                return token;
            }
        }
        throw Refusal(404, "频道不存在");
    }

    World& _world;
    std::map<std::string, Grant> _grants;  // token → what it admits
};

ULVANE_SANDBOX_FEATURE(ChannelTokens)

}  // namespace Ulvane::Sandbox
