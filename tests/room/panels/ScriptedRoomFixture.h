#pragma once
#include "room/core/FakeRoomScene.h"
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

// A room's room and song managers over a loopback back end whose routes (`Paths`) answer what
// the test scripts, in order, or `Unscripted`; an answer can be held until the test lets it go,
// so that answers arrive in the order a test needs or a sheet can close in the middle of its
// request. Signed in as account 7, the room's owner.
class ScriptedRoomFixture : public ImFixture {
protected:
    static constexpr int RoomId = 101;
    static constexpr const char* EventLog = "/main/main/event/debug/log";

    virtual std::vector<std::string> Paths() const = 0;
    virtual ISongChannel& SongChannel() = 0;
    virtual GetRoomInfoResult Room() const {
        return {.id = RoomId, .scene = "Default", .owner_id = 7, .owner_online = true};
    }
    // The data of an answer nobody scripted.
    virtual nlohmann::json Unscripted(const std::string& /*path*/) const { return nlohmann::json::object(); }
    // What `Refuse(path)` says.
    virtual std::string RefusalText() const = 0;

    void SetUp() override {
        ImFixture::SetUp();
        im = NewManager();
        room =
            std::make_unique<RoomInfoManager>(*im, scene, Room(), RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, SongChannel(), *im, scene, nullptr);
        auto paths = Paths();
        paths.emplace_back(EventLog);
        for (const auto& path : paths) {
            const auto handler = [this, path](const httplib::Request& request, httplib::Response& response) {
                Serve(path, request, response);
            };
            server.Get(path, handler);
            server.Post(path, handler);
        }
    }
    // Subclasses call `StopServing` first and drop their managers before this.
    void TearDown() override {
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
    // Lets every held answer go and waits until no handler still uses this fixture's state.
    void StopServing() {
        ReleaseAll();
        EXPECT_TRUE(PollUntil([&] {
            const std::lock_guard lock(_mutex);
            return _inside == 0;
        }));
    }

    // The next answer of `path`: `data` in a successful envelope, or a refusal; `held` keeps it
    // until `Release(path)`.
    void Answer(const std::string& path, nlohmann::json data, bool held = false) {
        const std::lock_guard lock(_mutex);
        _script[path].push_back({.body = Envelope(std::move(data)), .held = held});
    }
    void Refuse(const std::string& path) { Refuse(path, RefusalText()); }
    void Refuse(const std::string& path, const std::string& message) {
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

    // Request bodies (or queries) that reached `path`, in order.
    std::vector<nlohmann::json> Asked(const std::string& path) {
        const std::lock_guard lock(_mutex);
        return _asked[path];
    }
    std::size_t Count(const std::string& path) { return Asked(path).size(); }
    void WaitAsked(const std::string& path, std::size_t count) {
        ASSERT_TRUE(PollUntil([&] { return Count(path) >= count; })) << path << " asked " << Count(path);
    }
    // Runs the main thread for a while, so that what the answers started comes to rest.
    static void Settle() {
        for (int turn = 0; turn < 20; ++turn) {
            PollUntil([] { return false; }, 0.01);
        }
    }

    // A song as the back end writes it.
    static nlohmann::json Song(int id, std::string name, std::string artist, int songType = 1, bool choosen = false,
                               bool collected = false) {
        return {{"id", id},
                {"name", std::move(name)},
                {"artist", std::move(artist)},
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
                {"choosen", choosen},
                {"collected", collected}};
    }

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
        std::string body = Envelope(Unscripted(path));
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
