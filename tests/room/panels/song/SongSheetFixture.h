#pragma once
#include "foundation/NotificationCenter.h"
#include "room/core/FakeRoomScene.h"
#include "room/core/ImFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/panels/song/SongSheetManagers.h"

#include "support/Polling.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// The names of the posts of some notifications, in order.
class PostRecorder : public NotificationObserver {
public:
    explicit PostRecorder(std::initializer_list<std::string_view> names) {
        for (const auto name : names) {
            NotificationCenter::Default().AddObserver(this, name);
        }
    }
    ~PostRecorder() override { NotificationCenter::Default().RemoveObserver(this); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;
    void OnNotification(const Notification& notification) override { posts.push_back(notification.Name); }
    std::vector<std::string> posts;
};

class SilentChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool enabled, int /*filters*/) override { ear.push_back(enabled); }
    int SetAudioEffectPreset(int index) override {
        presets.push_back(index);
        return 0;
    }
    std::vector<bool> ear;
    std::vector<int> presets;
};

// A room's song and room managers over a loopback back end whose song routes answer what the
// test scripts, in order; an answer can be held until the test lets it go, so that answers
// arrive in the order a test needs. Signed in as account 7, the room's owner.
class SongSheetFixture : public ImFixture {
protected:
    static constexpr int RoomId = 101;

    void SetUp() override {
        ImFixture::SetUp();
        im = NewManager();
        room = std::make_unique<RoomInfoManager>(
            *im, scene, GetRoomInfoResult{.id = RoomId, .scene = "Default", .owner_id = 7, .owner_online = true},
            RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
        for (const auto* path :
             {"/karaoke/song/recommend", "/karaoke/song/search", "/karaoke/song/history", "/karaoke/song/collect/list",
              "/karaoke/song/choose", "/karaoke/song/collect", "/karaoke/song/collect/cancel",
              "/karaoke/song/custom/list", "/karaoke/song/custom/add", "/karaoke/song/custom/delete",
              "/karaoke/song/custom/sort", "/karaoke/song/delete", "/karaoke/song/top", "/karaoke/song/list",
              "/karaoke/song/feedback", "/karaoke/song/feedback/content/list", "/main/main/event/debug/log"}) {
            const auto handler = [this, path = std::string(path)](const httplib::Request& request,
                                                                  httplib::Response& response) {
                Serve(path, request, response);
            };
            server.Get(path, handler);
            server.Post(path, handler);
        }
    }
    void TearDown() override {
        ReleaseAll();
        // No handler may still use this fixture's state once it goes.
        EXPECT_TRUE(PollUntil([&] {
            const std::lock_guard lock(_mutex);
            return _inside == 0;
        }));
        songs.reset();
        room.reset();
        im.reset();
        ImFixture::TearDown();
        // Set up for this back end and platform: the next test sets them up afresh.
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &NetworkManager::Instance(), &AccountManager::Instance(), &BuildConfigManager::Instance()}) {
            service->Unload();
        }
    }

    SongSheetManagers Managers() { return {.roomInfoManager = *room, .songManager = *songs, .scene = scene}; }

    // The next answer of `path`: `data` in a successful envelope, or a refusal; `held` keeps it
    // until `Release(path)`. Unscripted requests get an empty list.
    void Answer(const std::string& path, nlohmann::json data, bool held = false) {
        const std::lock_guard lock(_mutex);
        _script[path].push_back({.body = Envelope(std::move(data)), .held = held});
    }
    void Refuse(const std::string& path) {
        const std::lock_guard lock(_mutex);
        _script[path].push_back(
            {.body = R"({"data":null,"meta":{"status":500,"msg":"服务器开小差了"}})", .held = false});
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

    // Request bodies (or queries) that reached `path`, in order.
    std::vector<nlohmann::json> Asked(const std::string& path) {
        const std::lock_guard lock(_mutex);
        return _asked[path];
    }
    std::size_t Count(const std::string& path) { return Asked(path).size(); }
    // Waits until `path` was asked `count` times, then runs the main thread until it settles.
    void WaitAsked(const std::string& path, std::size_t count) {
        ASSERT_TRUE(PollUntil([&] { return Count(path) >= count; })) << path << " asked " << Count(path);
    }
    void Settle() {
        for (int turn = 0; turn < 20; ++turn) {
            PollUntil([] { return false; }, 0.01);
        }
    }

    // Songs as the back end writes them: ids from `first`.
    static nlohmann::json SongsFrom(int first, int count, int songType = 1) {
        auto list = nlohmann::json::array();
        for (int id = first; id < first + count; ++id) {
            list.push_back({{"id", id},
                            {"name", "歌曲" + std::to_string(id)},
                            {"artist", "歌手" + std::to_string(id % 7)},
                            {"url", ""},
                            {"duration", 180},
                            {"krc_url", ""},
                            {"lrc_url", ""},
                            {"icon", ""},
                            {"music_id", ""},
                            {"mv", {{"url", ""}, {"is_default", true}}},
                            {"is_free", true},
                            {"song_type", songType},
                            {"accompaniment_url", ""},
                            {"choosen", false},
                            {"collected", id % 3 == 0}});
        }
        return list;
    }
    static nlohmann::json Page(int first, int count) { return {{"list", SongsFrom(first, count)}}; }

    SilentChannel channel;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;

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
        std::string body = path == "/karaoke/song/list" ? Envelope({{"list", nlohmann::json::array()}, {"total", 0}})
                                                        : Envelope({{"list", nlohmann::json::array()}});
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
