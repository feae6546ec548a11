#pragma once
#include "room/core/ChatManager.h"
#include "room/core/FakeRoomScene.h"
#include "room/core/IRoomChannel.h"
#include "room/core/ImFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"

#include "support/Polling.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Ulvane::Testing {

class QuietChannel final : public ISongChannel, public IRoomChannel {
public:
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
    void SwitchRole(int, bool) override {}
};

// A room's managers over a loopback back end whose routes (`Paths`) answer what the test
// scripts, in order, or an empty object; an answer can be held until the test lets it go, so
// that a sheet can be closed in the middle of its request. Signed in as account 7.
class PanelFixture : public ImFixture {
protected:
    static constexpr int RoomId = 101;

    virtual std::vector<std::string> Paths() const = 0;
    virtual GetRoomInfoResult Room() const {
        return {.id = RoomId, .scene = "Default", .owner_id = 7, .owner_online = true};
    }

    void SetUp() override {
        ImFixture::SetUp();
        im = NewManager();
        room =
            std::make_unique<RoomInfoManager>(*im, scene, Room(), RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
        chat = std::make_unique<ChatManager>(*room, *songs, channel, *im, scene);
        auto paths = Paths();
        paths.emplace_back("/main/main/event/debug/log");
        for (const auto& path : paths) {
            const auto handler = [this, path](const httplib::Request& request, httplib::Response& response) {
                Serve(path, request, response);
            };
            server.Get(path, handler);
            server.Post(path, handler);
        }
    }
    void TearDown() override {
        ReleaseAll();
        EXPECT_TRUE(PollUntil([&] {
            const std::lock_guard lock(_mutex);
            return _inside == 0;
        }));
        Settle();
        chat.reset();
        songs.reset();
        room.reset();
        im.reset();
        ImFixture::TearDown();
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &NetworkManager::Instance(), &AccountManager::Instance(), &BuildConfigManager::Instance()}) {
            service->Unload();
        }
    }

    void Answer(const std::string& path, nlohmann::json data, bool held = false) {
        const std::lock_guard lock(_mutex);
        _script[path].push_back({.body = Envelope(std::move(data)), .held = held});
    }
    void Refuse(const std::string& path, const std::string& message = "余额不足") {
        const std::lock_guard lock(_mutex);
        _script[path].push_back(
            {.body = nlohmann::json{{"data", nullptr}, {"meta", {{"status", 500}, {"msg", message}}}}.dump()});
    }
    void Release(const std::string& path) {
        const std::lock_guard lock(_mutex);
        _released[path] += 1;
        _changed.notify_all();
    }
    void ReleaseAll() {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _changed.notify_all();
    }
    std::vector<nlohmann::json> Asked(const std::string& path) {
        const std::lock_guard lock(_mutex);
        return _asked[path];
    }
    std::size_t Count(const std::string& path) { return Asked(path).size(); }
    void WaitAsked(const std::string& path, std::size_t count) {
        ASSERT_TRUE(PollUntil([&] { return Count(path) >= count; })) << path << " asked " << Count(path);
    }
    // The event reports sent so far, by name.
    std::vector<nlohmann::json> Reports(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& body : Asked("/main/main/event/debug/log")) {
            if (body.value("event_name", "") == name) {
                found.push_back(body);
            }
        }
        return found;
    }
    static void Settle() {
        for (int turn = 0; turn < 20; ++turn) {
            PollUntil([] { return false; }, 0.01);
        }
    }

    QuietChannel channel;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::unique_ptr<ChatManager> chat;

private:
    struct Scripted {
        std::string body;
        bool held = false;
    };
    static std::string Envelope(nlohmann::json data) {
        return nlohmann::json{{"data", std::move(data)}, {"meta", {{"status", 200}, {"msg", ""}}}}.dump();
    }
    void Serve(const std::string& path, const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        ++_inside;
        if (request.method == "GET") {
            nlohmann::json query = nlohmann::json::object();
            for (const auto& [key, value] : request.params) {
                query[key] = value;
            }
            _asked[path].push_back(std::move(query));
        } else {
            _asked[path].push_back(request.body.empty() ? nlohmann::json() : nlohmann::json::parse(request.body));
        }
        std::string body = Envelope(nlohmann::json::object());
        auto& queue = _script[path];
        if (!queue.empty()) {
            const auto scripted = queue.front();
            queue.erase(queue.begin());
            body = scripted.body;
            if (scripted.held) {
                const int ticket = ++_held[path];
                _changed.wait(lock, [&] { return _stopping || _released[path] >= ticket; });
            }
        }
        response.set_content(body, "application/json");
        --_inside;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stopping = false;
    int _inside = 0;
    std::map<std::string, std::vector<Scripted>> _script;
    std::map<std::string, std::vector<nlohmann::json>> _asked;
    std::map<std::string, int> _held;
    std::map<std::string, int> _released;
};

}  // namespace Ulvane::Testing
