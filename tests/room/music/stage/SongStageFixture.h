#pragma once
#include "room/core/GiftSendCmdData.h"
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/stage/SongStageFakes.h"
#include "room/music/stage/SongStageRoom.h"

#include "platform/base/MainScheduler.h"
#include "room/api/ChooseSongRequest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Testing {

// Lines of "词" over [start, end) spans, in milliseconds.
inline LyricsModel Lines(std::initializer_list<std::pair<int, int>> spans) {
    LyricsModel model;
    for (const auto& [start, end] : spans) {
        model.lines.push_back({.start = start, .duration = end - start, .lyrics = "词"});
    }
    return model;
}

// What a song stage reaches of its room, over a real song queue (the in-process sandbox behind
// it), with fake players, channel, stage and prompts, on the manual clock. Tests make their
// presenter or screen from `StageRoom()` and end it in `DropStage()`.
class SongStageFixture : public ManagersFixture {
protected:
    static constexpr int LiveRoom = 4;
    static constexpr int Stranger = 999'999;

    // The room and its queue: a live room (type 4) shows the scene "Live", others "Default".
    void MakeManagers(GetRoomInfoResult description) {
        const std::string name = description.room_type == LiveRoom ? "Live" : "Default";
        description.id = RoomId;
        description.scene = name;
        room =
            std::make_unique<RoomInfoManager>(*im, scene, description, RoomInfo{.scenes = {SceneInfo{.name = name}}});
        songs = std::make_unique<SongManager>(*room, songChannel, *im, scene, factory);
    }
    void TearDown() override {
        Drop();
        ManagersFixture::TearDown();
    }
    // What the test made over the managers goes first, then the managers.
    void Drop() {
        DropStage();
        songs.reset();
        room.reset();
    }
    virtual void DropStage() = 0;
    // Without a 3D stage or sheets; tests set those they use.
    SongStageRoom StageRoom() {
        return SongStageRoom{
            .roomInfo = *room,
            .songs = *songs,
            .im = *im,
            .channel = channel,
            .prompter = prompter,
            .isChattingUser = [] { return false; },
            .scene = scene,
            .stage = {},
            .gifts = [this] { return gifts; },
            .sheets = nullptr,
        };
    }

    void Choose(int song) { ASSERT_EQ(Ask<ChooseSongResponse>(ChooseSongRequest(RoomId, song)), ""); }
    // An announcement 2 s after the last, and the queue's answer applied.
    void Announce(int current) {
        clock.Advance(2);
        Push("/song/update");
        ASSERT_TRUE(PollUntil([&] {
            const auto& song = songs->CurrentSong();
            return (song ? song->song.id : 0) == current;
        }));
    }
    // Frames of 0.1 s on the manual clock.
    void Run(double seconds) {
        for (double ran = 0; ran < seconds - 1e-9; ran += 0.1) {
            clock.Advance(0.1);
            Platform::MainScheduler::Instance().RunPending();
        }
        Platform::MainScheduler::Instance().RunPending();
    }
    // A gift (`gift` id) or an outfit (`outfit` gift id) to `receiver`, as the room pushes it
    // with `command`, delivered on the main thread.
    void PushGift(const char* command, int receiver, std::optional<int> gift, std::optional<int> outfit) {
        GiftSendCmdData data{.receiver = {.id = receiver}};
        if (gift) {
            data.gift = GiftSendCmdDataGift{.id = *gift};
        }
        if (outfit) {
            data.outfit = OutfitCmdData{.gift_id = *outfit};
        }
        Push(command, ToJsonString(data));
        Platform::MainScheduler::Instance().RunPending();
    }
    void Delete(int song) {
        const auto list = songs->ChoosenSongList();
        const auto entry =
            std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.song.id == song; });
        ASSERT_NE(entry, list.end());
        ASSERT_EQ(Await(songs->DeleteSong(*entry)), "");
    }
    // The song ids of the deletions that reached the back end, once `count` have.
    std::vector<int> Deleted(std::size_t count) {
        EXPECT_TRUE(PollUntil([&] { return Bodies("karaoke/song/delete").size() >= count; }));
        std::vector<int> ids;
        for (const auto& body : Bodies("karaoke/song/delete")) {
            ids.push_back(nlohmann::json::parse(body)["song_id"]);
        }
        return ids;
    }
    bool Journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    Journal journal;
    FakeSongChannel songChannel;
    std::shared_ptr<FakeStageChannel> channel = std::make_shared<FakeStageChannel>(journal);
    std::shared_ptr<FakePrompter> prompter = std::make_shared<FakePrompter>();
    std::shared_ptr<FakeStage> stage = std::make_shared<FakeStage>(journal);
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>(journal);
    List<GiftItem> gifts;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
};

}  // namespace Ulvane::Testing
