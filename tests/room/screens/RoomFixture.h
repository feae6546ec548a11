#pragma once
#include "room/core/ManagersFixture.h"
#include "room/screens/KaraokeManagers.h"

#include "support/FakeChannel.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Ulvane::Testing {

// Notes what the room's avatars were asked to do.
class RecordingCharacters final : public ICharacterManager {
public:
    explicit RecordingCharacters(std::vector<std::string>& log) : _log(log) {}
    void UpdateCharacter() override { _log.emplace_back("character"); }
    void UpdateVisibleCharacters(bool refresh) override {
        _log.push_back(refresh ? "visible characters, redrawn" : "visible characters");
    }
    void DoUserAction(const ActionGroupInfo& group) override { _log.push_back("action " + std::to_string(group.id)); }

private:
    std::vector<std::string>& _log;
};

// A room's bundle over the in-process messaging and channel hubs, which admit what the sandbox
// hands out: the signed-in account's messaging signature and its channel tokens.
class RoomFixture : public ManagersFixture {
protected:
    // Room 101 as the host describes it, owned by `ownerId` (the signed-in account when 0).
    GetRoomInfoResult Room(int ownerId = 0) const {
        return GetRoomInfoResult{.id = RoomId,
                                 .scene = "Default",
                                 .channel = Group,
                                 .name = "星光歌厅",
                                 .notice = "欢迎来唱歌",
                                 .owner_id = ownerId == 0 ? accountId : ownerId,
                                 .system_message = "文明聊天",
                                 .owner_online = true,
                                 .proxy_owner_icon = "http://127.0.0.1:9/host.png"};
    }

    KaraokeManagers::Options Options(GetRoomInfoResult room) {
        AdmitSignature();
        return KaraokeManagers::Options{
            .scene = scene,
            .room = std::move(room),
            .catalogue = RoomInfo{.scenes = {SceneInfo{.name = "Default", .action_groups = actionGroups}}},
            .messaging = hub.NewClient(),
            .channel = channels.NewEngine(),
            .tokens = {.channel = [this](std::string channel) { return Admitted(&channels, accountId, channel); }},
            .characters = [this](RoomInfoManager&, SongManager&, ImManager&) {
                return std::make_unique<RecordingCharacters>(log);
            }};
    }

    // The sandbox's messaging signature of the signed-in account, as the hub's password.
    void AdmitSignature() {
        httplib::Client client("127.0.0.1", sandbox->Port());
        const auto answer = client.Get("/karaoke/karaoke/user/login", {{"Authorization", token}});
        ASSERT_TRUE(answer);
        hub.AddAccount(std::to_string(accountId), nlohmann::json::parse(answer->body)["data"]["sig"]);
    }

    static Task<std::string> Admitted(FakeChannelHub* channelHub, int uid, std::string channel) {
        auto granted = co_await RtcManager::GetToken(std::move(channel));
        channelHub->AddAccount(static_cast<std::uint32_t>(uid), granted);
        co_return granted;
    }

    // Frames of 1/30 s on the manual clock until `done`, at most `seconds` of it; real I/O of
    // the sandbox is waited for between frames.
    template <typename Done>
    bool RunUntil(Done done, double seconds = 10) {
        return PollUntil(
            [&] {
                clock.Advance(1.0 / 30);
                Platform::MainScheduler::Instance().RunPending();
                return done();
            },
            seconds);
    }
    void Run(double seconds) {
        for (double passed = 0; passed < seconds; passed += 1.0 / 30) {
            clock.Advance(1.0 / 30);
            Platform::MainScheduler::Instance().RunPending();
        }
    }

    // The paths of the requests that reached the sandbox, in order.
    std::vector<std::string> Paths() {
        for (auto& arrival : Arrivals()) {
            seen.push_back(std::move(arrival));
        }
        std::vector<std::string> paths;
        for (const auto& arrival : seen) {
            paths.push_back(arrival.path);
        }
        return paths;
    }

    FakeChannelHub channels;
    std::vector<std::string> log;
    // What the room's scene offers in its action sheet: nine groups.
    List<ActionGroupInfo> actionGroups = [] {
        List<ActionGroupInfo> groups;
        const char* names[] = {"挥手", "鼓掌", "跳舞", "比心"};
        const char* icons[] = {"action_wave", "action_clap", "action_dance", "action_heart"};
        for (int n = 0; n < 9; ++n) {
            groups.push_back({.id = 11 + n, .name = names[n % 4], .icon = icons[n % 4]});
        }
        return groups;
    }();
};

// Command records as the server writes them: a member's arrival and a gift, with `patch`
// merged over the defaults.
inline std::string JoinData(const nlohmann::json& patch = nlohmann::json::object()) {
    nlohmann::json data = {{"id", 5},
                           {"name", "小红"},
                           {"icon", ""},
                           {"singer_grade", 3},
                           {"rich_grade", 9},
                           {"character",
                            {{"sex", "女"},
                             {"face", ""},
                             {"hair", ""},
                             {"eyebrow", ""},
                             {"beard", ""},
                             {"accessories", ""},
                             {"suit", ""}}},
                           {"car_privilege", 0}};
    data.merge_patch(patch);
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
inline std::string GiftData(const nlohmann::json& patch = nlohmann::json::object()) {
    nlohmann::json data = {{"sender", {{"id", 5}, {"name", "小红"}, {"icon", "a.png"}}},
                           {"receiver", {{"id", 6}, {"name", "小明"}, {"icon", "b.png"}}},
                           {"is_cp", false},
                           {"cp_grade", 0},
                           {"intimacy_amount", 0}};
    data.merge_patch(patch);
    return data.dump();
}

// Something that observes a presenter's events for as long as it lives.
struct Observer {
    const Platform::Lifetime& GetLifetime() const { return lifetime; }
    Platform::Lifetime lifetime;
};

}  // namespace Ulvane::Testing
