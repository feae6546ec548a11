#pragma once
#include "foundation/NotificationCenter.h"
#include "room/panels/ScriptedRoomFixture.h"
#include "room/panels/song/SongSheetManagers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Ulvane::Testing {

// The names of the posts of some notifications, in order.
class PostRecorder : public NotificationObserver {
public:
    // Only posts made after construction are recorded, so the recorder has to exist before the
    // action under test.
    explicit PostRecorder(std::initializer_list<std::string_view> names) {
        for (const auto name : names) {
            NotificationCenter::Default().AddObserver(this, name);
        }
    }
    ~PostRecorder() override { NotificationCenter::Default().RemoveObserver(this); }
    // The notification center knows a recorder by its address, and only the constructor above
    // registers one, so a copy would record nothing.
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;
    void OnNotification(const Notification& notification) override { posts.push_back(notification.Name); }
    std::vector<std::string> posts;
};

class SilentChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool enabled, int /*filters*/) override { ear.push_back(enabled); }
    // The answer is 0 for whatever index comes in; a test looks at presets instead.
    int SetAudioEffectPreset(int index) override {
        presets.push_back(index);
        return 0;
    }
    std::vector<bool> ear;
    std::vector<int> presets;
};

// A room's song and room managers over the scripted back end of the song routes; unscripted
// requests get an empty list.
class SongSheetFixture : public ScriptedRoomFixture {
protected:
    std::vector<std::string> Paths() const override {
        return {"/karaoke/song/recommend",
                "/karaoke/song/search",
                "/karaoke/song/history",
                "/karaoke/song/collect/list",
                "/karaoke/song/choose",
                "/karaoke/song/collect",
                "/karaoke/song/collect/cancel",
                "/karaoke/song/custom/list",
                "/karaoke/song/custom/add",
                "/karaoke/song/custom/delete",
                "/karaoke/song/custom/sort",
                "/karaoke/song/delete",
                "/karaoke/song/top",
                "/karaoke/song/list",
                "/karaoke/song/feedback",
                "/karaoke/song/feedback/content/list"};
    }
    ISongChannel& SongChannel() override { return channel; }
    // The queue route answers with a total beside its list, the other routes with the list alone.
    nlohmann::json Unscripted(const std::string& path) const override {
        return path == "/karaoke/song/list" ? nlohmann::json{{"list", nlohmann::json::array()}, {"total", 0}}
                                            : nlohmann::json{{"list", nlohmann::json::array()}};
    }
    std::string RefusalText() const override { return "服务器开小差了"; }

    void TearDown() override {
        StopServing();
        ScriptedRoomFixture::TearDown();
    }

    SongSheetManagers Managers() { return {.roomInfoManager = *room, .songManager = *songs, .scene = scene}; }

    // Songs as the back end writes them: ids from `first`.
    static nlohmann::json SongsFrom(int first, int count, int songType = 1) {
        auto list = nlohmann::json::array();
        // With first 6 and count 2 this gives 歌曲6 by 歌手6 with the last flag true (6 % 3 is 0),
        // then 歌曲7 by 歌手0 with it false. A count of 0 leaves an empty array, not null.
        for (int id = first; id < first + count; ++id) {
            list.push_back(
                Song(id, "歌曲" + std::to_string(id), "歌手" + std::to_string(id % 7), songType, false, id % 3 == 0));
        }
        return list;
    }
    static nlohmann::json Page(int first, int count) { return {{"list", SongsFrom(first, count)}}; }

    SilentChannel channel;
};

}  // namespace Ulvane::Testing
