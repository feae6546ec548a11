// The room's other scenes, each driven as a user would on a sandbox of the test's own: a solo
// in a recording room becomes a work, a chorus invited while its song waits is sung and its
// music heard once on every device, the owner is asked about a singer who vanished, the server
// puts users out of the room, a paused program misses the queue until it resumes, and the gift
// marquee leads into the gift's room.
#include "RoomProcessesTest.h"

#include "platform/media/AudioFileDecoder.h"
#include "sandbox/Accounts.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;
using Json = nlohmann::json;

// How long and how loud a sound file plays; 0 s for one that does not decode.
struct Sound {
    double seconds = 0;
    double rms = 0;
};

Sound Listen(const std::filesystem::path& path) {
    Platform::AudioFileDecoder decoder;
    if (!decoder.Open(path.string(), 1)) {
        ADD_FAILURE() << path << ": " << decoder.Error();
        return {};
    }
    std::vector<float> samples(48'000);
    double energy = 0;
    std::int64_t frames = 0;
    for (int read = 0; (read = decoder.Read(samples.data(), 48'000)) > 0; frames += read) {
        for (int i = 0; i < read; ++i) {
            const double sample = samples[static_cast<std::size_t>(i)];
            energy += sample * sample;
        }
    }
    if (frames == 0) {
        return {};
    }
    return {.seconds = static_cast<double>(frames) / 48'000, .rms = std::sqrt(energy / static_cast<double>(frames))};
}

// The loudness of `path` in 10 ms steps (mono), from `fromSeconds` for `seconds` (all when 0).
std::vector<double> Envelope(const std::filesystem::path& path, double fromSeconds = 0, double seconds = 0) {
    Platform::AudioFileDecoder decoder;
    std::vector<double> envelope;
    if (!decoder.Open(path.string(), 1)) {
        ADD_FAILURE() << path << ": " << decoder.Error();
        return envelope;
    }
    if (fromSeconds > 0) {
        decoder.Seek(static_cast<std::int64_t>(fromSeconds * 1000));
    }
    constexpr int step = 480;
    std::vector<float> samples(step);
    const auto steps = static_cast<std::size_t>(seconds * 100);
    while ((steps == 0 || envelope.size() < steps) && decoder.Read(samples.data(), step) == step) {
        double energy = 0;
        for (const float sample : samples) {
            energy += static_cast<double>(sample) * sample;
        }
        envelope.push_back(std::sqrt(energy / step));
    }
    return envelope;
}

// How loud a piece of a song sounds in a recording where it fits best, by the correlation of
// their loudness: about 1 for a recording of the song at full volume, about 0 without it.
double PieceGain(const std::vector<double>& recording, const std::vector<double>& piece) {
    if (piece.empty() || recording.size() < piece.size()) {
        return 0;
    }
    double mean = 0;
    for (const double value : piece) {
        mean += value;
    }
    mean /= static_cast<double>(piece.size());
    std::vector<double> centred(piece.size());
    double power = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        centred[i] = piece[i] - mean;
        power += centred[i] * centred[i];
    }
    std::vector<double> correlation(recording.size() - piece.size() + 1);
    for (std::size_t lag = 0; lag < correlation.size(); ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            sum += centred[i] * recording[lag + i];
        }
        correlation[lag] = sum;
    }
    return power > 0 ? *std::ranges::max_element(correlation) / power : 0;
}

class RoomScenesTest : public Testing::RoomProcessesTest {
protected:
    static Json BodyOf(const Json& request) {
        const auto& body = request["body"];
        return body.is_string() && !body.get<std::string>().empty() ? Json::parse(body.get<std::string>()) : body;
    }

    // A server command into room `room`, as the back end sends it.
    void Push(int room, const std::string& command, int recvId, const Json& data) {
        RoomProcessesTest::Push(room, 0, command, recvId, data);
    }

    // Song `index` of the recommended list, chosen through the song sheet (which stays open).
    static void ChooseASong(DriverClient& desktop, int index = 0) {
        if (desktop.Command("wait-for 1 select_button")["ok"] != true) {
            ASSERT_TRUE(Taps(desktop, "select_music_button"));
            ASSERT_EQ(desktop.Command("wait-for 20 select_button")["ok"], true) << desktop.StandardError();
        }
        ASSERT_TRUE(Taps(desktop, fmt::format("select_button {}", index)));
    }
};

TEST_F(RoomScenesTest, ASoloInTheRecordingRoomIsUploadedAsPlayableSoundAndBecomesAWork) {
    // A sample song stands in for the singer's voice. The microphone file starts with the
    // program and is silent after its end, so it plays ten times over to last until the song.
    const auto voice = folder.Path() / "voice.mp3";
    {
        httplib::Client client("127.0.0.1", port);
        const auto song = client.Get("/files/songs/1002.mp3");
        ASSERT_TRUE(song && song->status == 200);
        std::ofstream out(voice, std::ios::binary);
        for (int pass = 0; pass < 10; ++pass) {
            out << song->body;
        }
    }
    const auto singer = Enter(1, {"--room", "106", "--mic", voice.string()});
    ASSERT_TRUE(Waits(*singer, "录歌棚", 5));
    ChooseASong(*singer);
    ASSERT_TRUE(Waits(*singer, "资源准备中", 20)) << singer->StandardError();
    ASSERT_TRUE(Waits(*singer, "是否生成演唱视频", 90)) << singer->StandardError();
    ASSERT_TRUE(Taps(*singer, "right_button"));  // "生成"
    ASSERT_TRUE(Waits(*singer, "上传完成,作品生成中...", 90)) << singer->StandardError();

    const auto commits = Requests("karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit", 1);
    ASSERT_EQ(commits.size(), 1U);
    const auto key = BodyOf(commits[0])["path"].get<std::string>();
    EXPECT_TRUE(key.ends_with(".aac")) << key;
    EXPECT_EQ(Requests("karaoke/proxy/ulvane/karaoke/solo/create", 1).size(), 1U);
    EXPECT_EQ(Requests("karaoke/proxy/ulvane/mv/render/commit", 1).size(), 1U);

    // What reached the storage plays: an AAC file as long as the song, with the voice in it.
    httplib::Client client("127.0.0.1", port);
    const auto uploaded = client.Get("/files/" + key);
    ASSERT_TRUE(uploaded && uploaded->status == 200);
    const auto copy = folder.Path() / "work.aac";
    std::ofstream(copy, std::ios::binary) << uploaded->body;
    const auto work = Listen(copy);
    EXPECT_GT(work.seconds, 15);
    EXPECT_GT(work.rms, 0.001) << "silence\n" << singer->StandardError();

    EXPECT_EQ(singer->Command("quit")["ok"], true);
    EXPECT_EQ(singer->WaitForExit(20), 0) << singer->StandardError();
}

TEST_F(RoomScenesTest, ASingerWhoVanishesBringsUpTheOwnersPromptToSkipTheSong) {
    const auto owner = Enter(1);
    auto singer = Enter(7);
    ASSERT_TRUE(owner && singer);
    ChooseASong(*singer);
    ASSERT_TRUE(Waits(*owner, "资源准备中", 20)) << owner->StandardError();
    // Let the song get going on both sides, then the singer's program dies without a word.
    owner->Command("sleep 8");
    ASSERT_EQ(::kill(singer->Pid(), SIGKILL), 0);
    singer->WaitForExit(10);

    ASSERT_TRUE(Waits(*owner, "当前演唱者已掉线，是否切换到下一首歌？", 40)) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "right_button"));  // "切换"
    EXPECT_TRUE(Waits(*owner, "当前无人点歌", 20)) << owner->StandardError();
    EXPECT_EQ(owner->Command("quit")["ok"], true);
    EXPECT_EQ(owner->WaitForExit(20), 0) << owner->StandardError();
}

TEST_F(RoomScenesTest, TheSoloRoomSingsItsOwnSongAndKeepsTheRecordingForTheHostWithoutUploading) {
    const auto singer = Enter(1, {"--scene", "solo"});
    ASSERT_TRUE(Waits(*singer, "是否生成演唱视频", 90)) << singer->StandardError();
    ASSERT_TRUE(Taps(*singer, "right_button"));  // "生成"
    // The module closes, which ends the program.
    EXPECT_EQ(singer->WaitForExit(30), 0) << singer->StandardError();

    EXPECT_GT(Listen(folder.Path() / "desktop" / "user-1" / "record" / "tempaudio.aac").seconds, 15);
    EXPECT_TRUE(Requests("karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit").empty());
}

TEST_F(RoomScenesTest, AChorusInvitedWhileItsSongWaitsIsSungToItsEndAndHeardOnceOnEveryDevice) {
    const auto speaker = [&](const char* who) { return folder.Path() / fmt::format("{}.wav", who); };
    const auto listener = Enter(1, {"--speaker", speaker("listener").string()});
    const auto lead = Enter(3, {"--speaker", speaker("lead").string()});
    const auto partner = Enter(7, {"--speaker", speaker("partner").string()});
    ASSERT_TRUE(listener && lead && partner);

    // The owner sings first; the lead's song waits behind it.
    ChooseASong(*listener);
    ASSERT_TRUE(Waits(*lead, "资源准备中", 20)) << lead->StandardError();
    ChooseASong(*lead, 1);
    ASSERT_TRUE(Waits(*listener, "已点（2）", 20)) << listener->StandardError();
    httplib::Client client("127.0.0.1", port);
    const auto queue =
        Json::parse(client.Post("/karaoke/karaoke/song/list", R"({"room_id":101,"type":0})", "application/json")->body);
    const int firstSongId = queue["data"]["list"][0]["song"]["id"];
    const int songId = queue["data"]["list"][1]["song"]["id"];

    // The lead invites the partner from its waiting entry, through the room-user picker.
    ASSERT_TRUE(Taps(*lead, "selected_song_label"));
    ASSERT_EQ(lead->Command("wait-for 10 invite_chorus_button")["ok"], true) << lead->StandardError();
    ASSERT_TRUE(Taps(*lead, "invite_chorus_button"));
    ASSERT_TRUE(Waits(*lead, "邀请合唱", 10)) << lead->StandardError();
    const std::string partnerName = "糖糖";  // account 7
    ASSERT_TRUE(Waits(*lead, partnerName, 10)) << lead->StandardError();
    int row = -1;
    int rows = 0;
    const auto tree = lead->Command("tree");
    for (const auto& element : tree["elements"]) {
        if (element["name"] == "user_name_label") {
            row = element["text"] == partnerName ? rows : row;
            ++rows;
        }
    }
    ASSERT_GE(row, 0) << "the picker does not list " << partnerName;
    ASSERT_TRUE(Taps(*lead, fmt::format("user_name_label {}", row)));
    ASSERT_TRUE(Waits(*partner, "邀请你一起合唱", 10)) << partner->StandardError();
    ASSERT_TRUE(Taps(*partner, "right_button"));  // "接受"

    // The owner's song ends; the chorus comes up on every device and is sung to its end.
    // (The queue count stays while the chorus is sung; the preparation tip would be gone from
    // one device while the test still waited on another.)
    for (auto* desktop : {listener.get(), lead.get(), partner.get()}) {
        EXPECT_TRUE(Waits(*desktop, "已点（1）", 90)) << desktop->StandardError();
    }
    for (auto* desktop : {listener.get(), lead.get(), partner.get()}) {
        EXPECT_TRUE(Waits(*desktop, "当前无人点歌", 80)) << desktop->StandardError();
    }
    for (auto* desktop : {listener.get(), lead.get(), partner.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }

    // The music is heard once everywhere: the listener from the lead's music connection at
    // its full publishing volume, each singer from its own copy at the music volume (50 of
    // 100). A second copy (the ordinary connections publishing it too) sums to 1.4 to 2 times
    // that, a device that heard no music gets a gain near 0. A partner whose player came after
    // the lead's start never plays its own copy and hears the music connection instead. The
    // singers also heard the owner's song over the channel.
    const auto root = Testing::PackedAssets() / "songs";
    const auto firstPiece = Envelope(root / fmt::format("{}.mp3", firstSongId), 5, 10);
    const auto chorusPiece = Envelope(root / fmt::format("{}.mp3", songId), 5, 10);
    struct Heard {
        const char* who;
        double low;
        double high;
    };
    for (const auto& heard : {Heard{"listener", 0.6, 1.3}, Heard{"lead", 0.3, 0.7}, Heard{"partner", 0.3, 1.3}}) {
        const auto recording = Envelope(speaker(heard.who));
        const auto gain = PieceGain(recording, chorusPiece);
        EXPECT_GT(gain, heard.low) << heard.who << " heard too little of the music: " << gain;
        EXPECT_LT(gain, heard.high) << heard.who << " heard the music more than once: " << gain;
        if (std::string_view(heard.who) != "listener") {
            EXPECT_GT(PieceGain(recording, firstPiece), 0.5) << heard.who;
        }
    }
}

TEST_F(RoomScenesTest, APutOutUserLeavesOnceWhetherConfirmingOrWaitingForTheTimer) {
    const auto confirming = Enter(7);
    const auto waiting = Enter(8);
    ASSERT_TRUE(confirming && waiting);
    const Json message{{"message", "你已被请出房间"}};
    Push(101, "/room/force/leave", Sandbox::Accounts::IdOfNumber(7), message);
    Push(101, "/room/force/leave", Sandbox::Accounts::IdOfNumber(8), message);
    ASSERT_TRUE(Waits(*confirming, "你已被请出房间", 10)) << confirming->StandardError();
    ASSERT_TRUE(Waits(*waiting, "你已被请出房间", 10)) << waiting->StandardError();

    const auto confirm = confirming->Command("tap-text 确定");
    EXPECT_EQ(confirm["ok"], true) << confirm.dump();
    EXPECT_EQ(confirming->WaitForExit(30), 0) << confirming->StandardError();
    // The other one only waits: the 5 s timer leaves.
    EXPECT_EQ(waiting->WaitForExit(30), 0) << waiting->StandardError();

    EXPECT_EQ(Requests("karaoke/room/leave", 7).size(), 1U);
    EXPECT_EQ(Requests("karaoke/room/leave", 8).size(), 1U);
}

TEST_F(RoomScenesTest, APausedProgramMissesQueueChangesAndFollowsThemAgainOnceResumed) {
    const auto singer = Enter(1);
    const auto watcher = Enter(7);
    ASSERT_TRUE(singer && watcher);
    ASSERT_TRUE(Waits(*watcher, "当前无人点歌", 5));

    ASSERT_EQ(watcher->Command("pause")["ok"], true);
    ChooseASong(*singer);
    ASSERT_TRUE(Waits(*singer, "资源准备中", 20)) << singer->StandardError();
    watcher->Command("sleep 6");
    EXPECT_TRUE(Waits(*watcher, "当前无人点歌", 1)) << "the queue update went by while paused";

    ASSERT_EQ(watcher->Command("resume")["ok"], true);
    // The next change of the queue reaches the resumed program, which then shows the song.
    ChooseASong(*singer, 1);
    EXPECT_TRUE(Waits(*watcher, "已点（2）", 20)) << watcher->StandardError();

    for (auto* desktop : {singer.get(), watcher.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

TEST_F(RoomScenesTest, ATapOnTheGiftMarqueeMovesIntoTheGiftsRoom) {
    const auto visitor = Enter(7);
    ASSERT_TRUE(visitor);
    Push(101, "/global/gift/message", 0,
         {{"room", {{"id", 106}, {"name", "录歌棚"}}},
          {"sender", {{"id", Sandbox::Accounts::IdOfNumber(3)}, {"name", "糖糖"}, {"icon", ""}}},
          {"receiver", {{"id", Sandbox::Accounts::IdOfNumber(1)}, {"name", "林小满"}, {"icon", ""}}},
          {"gift", {{"id", 1}, {"name", "跑车"}, {"selected_id", 0}}}});
    ASSERT_TRUE(Waits(*visitor, "前往围观", 10)) << visitor->StandardError();
    ASSERT_TRUE(Taps(*visitor, "noticeview"));
    ASSERT_TRUE(Waits(*visitor, "录歌棚", 90)) << visitor->StandardError();
    EXPECT_EQ(visitor->Command("wait-for 60 more_button", 70)["ok"], true);

    bool joined = false;
    for (const auto& join : Requests("karaoke/room/join/v2", 7)) {
        joined = joined || BodyOf(join)["room_id"] == 106;
    }
    EXPECT_TRUE(joined);
    EXPECT_EQ(visitor->Command("quit")["ok"], true);
    EXPECT_EQ(visitor->WaitForExit(20), 0) << visitor->StandardError();
}

}  // namespace
}  // namespace Ulvane
