// Applications to join a room's family: one pending application per user and family; members
// need none.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>

namespace Ulvane::Sandbox {
namespace {

// Takes applications to join a family and holds them in memory. A request passes through checks
// for the family, the note's length and membership before it is stored. Malformed requests throw a
// Refusal, while a member or repeated applicant gets an ordinary answer with succeed false.
constexpr std::size_t longestNote = 150;  // bytes

}  // namespace

class FamilyApplications : public Feature {
public:
    explicit FamilyApplications(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Post(Base::Karaoke, "karaoke/family/apply/join", Access::Account, [this](ApiCall& call) {
            const auto& user = call.User();
            const auto family = call.Int("family_id");
            auto note = call.Text("message");
            const Room* room = nullptr;
            for (const auto& candidate : _world.rooms.All()) {
                // A room with family_id 0 never matches, so a request for family 0 finds nothing.
                if (candidate.family_id != 0 && candidate.family_id == family) {
                    room = &candidate;
                }
            }
            if (room == nullptr) {
                throw Refusal(404, "家族不存在");
            }
            // size() counts bytes: 50 Chinese characters of three UTF-8 bytes each just fit.
            if (note.size() > longestNote) {
                throw Refusal(400, "申请留言太长了");
            }
            if (room->family_members.contains(user.id)) {
                return nlohmann::json{{"succeed", false}, {"message", "你已经是家族成员了"}};
            }
            // try_emplace does the check and the insertion in one step. If the pair is already
            // there, the first note stays and the new one is dropped.
            if (!_pending.try_emplace({family, user.id}, std::move(note)).second) {
                return nlohmann::json{{"succeed", false}, {"message", "已提交过申请，请耐心等待审核"}};
            }
            return nlohmann::json{{"succeed", true}, {"message", "申请已提交，请等待族长审核"}};
        });
    }

private:
    World& _world;
    std::map<std::pair<int, int>, std::string> _pending;  // (family, user) → the applicant's note
};

ULVANE_SANDBOX_FEATURE(FamilyApplications)

}  // namespace Ulvane::Sandbox
