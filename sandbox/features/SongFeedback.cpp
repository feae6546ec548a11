// Song wishes: the reasons a wish can tick, and the wishes themselves, kept for the start.
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Ulvane::Sandbox {
namespace {

struct Reason {
    int id;
    const char* content;
};
// The ids are the values a wish's content_id may hold; the posted wish is checked against this
// same table, so a reason added here is listed and accepted at once.
constexpr Reason reasons[] = {
    {1, "找不到这首歌"}, {2, "没有伴奏"}, {3, "歌词不对"}, {4, "音质不好"}, {5, "想要合唱版"}};

}  // namespace

class SongFeedback : public Feature {
public:
    explicit SongFeedback(World&) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Karaoke, "karaoke/song/feedback/content/list", Access::Open, [](ApiCall&) {
            auto list = nlohmann::json::array();
            for (const auto& reason : reasons) {
                list.push_back({{"id", reason.id}, {"content", reason.content}, {"selected", false}});
            }
            return nlohmann::json{{"list", list}};
        });
        routes.Post(Base::Karaoke, "karaoke/song/feedback", Access::Open, [this](ApiCall& call) {
            // The initialisers follow the field order of Wish. Of the caller only the fact of
            // being signed in is kept, not the account.
            Wish wish{call.Text("song"), call.Text("artist"), call.Ints("content_id"), call.user != nullptr};
            if (wish.song.empty()) {
                throw Refusal(400, "请输入歌名");
            }
            // An empty list of reasons passes, and a repeated id is kept as often as it was sent.
            // One unknown id refuses the whole wish: {1, 9} is turned down because of 9.
            for (const auto id : wish.reasons) {
                if (std::ranges::none_of(reasons, [id](const Reason& reason) { return reason.id == id; })) {
                    throw Refusal(400, "参数错误：content_id");
                }
            }
            // Stored only after the checks, so a refused wish leaves no trace.
            _wishes.push_back(std::move(wish));
            return nlohmann::json::object();
        });
    }

private:
    struct Wish {
        std::string song;
        std::string artist;
        std::vector<int> reasons;
        bool signedIn;
    };
    std::vector<Wish> _wishes;
};

ULVANE_SANDBOX_FEATURE(SongFeedback)

}  // namespace Ulvane::Sandbox
