/*
 * Simulates one device for the music player tests: a room on an in-process channel hub, a loopback
 * back end and a manual clock. SetUp prepares the services, MakeRoom joins the channel and builds
 * the song manager, and Cache and MakeCurrent then provide a song for a player. Time passes
 * through Frames, which renders audio, updates the peers and runs the main thread's queue. Peers
 * stand for other members and record the commands they receive, while PlayerEvents records the
 * player's callbacks. The server's handler and the test share the queue text, so a mutex guards
 * it.
 */
#pragma once
#include "room/core/FakeRoomScene.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RtcManager.h"
#include "room/core/SongManager.h"
#include "room/music/players/MultipleMusicPlayer.h"
#include "room/music/players/MusicPlayerFactory.h"
#include "room/music/players/SingleMusicPlayer.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/FakeHostServices.h"
#include "foundation/FileManager.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/WavWriter.h"
#include "support/FakeChannel.h"
#include "support/FakeMessaging.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// Notes what a player reports, with the manual clock's time in ms.
struct PlayerEvents final : BaseMusicPlayerCallback {
    void OnPrepareResource() override { Note("prepare"); }
    void OnResourceReady(const ChoosenSongItem& item, const LyricsModel& lyrics) override {
        Note("ready " + std::to_string(item.song.id) + " lines " + std::to_string(lyrics.lines.size()));
    }
    void OnMusicOpening() override { Note("opening"); }
    void OnMusicOpenCompleted(std::int64_t duration) override { Note("open " + std::to_string(duration)); }
    void OnMusicOpenError(int error) override { Note("open error " + std::to_string(error)); }
    void OnMusicPlaying() override { Note("playing"); }
    void OnMusicPause() override { Note("pause"); }
    void OnMusicStop() override { Note("stop"); }
    void OnMusicCompleted() override { Note("completed"); }
    // Kept apart from the events, so frequent position reports do not crowd the list that Has and
    // TimeOf search.
    void OnMusicPositionChanged(std::int64_t position) override { positions.push_back(position); }
    void OnDownloadError(const ChoosenSongItem& item) override {
        Note("download error " + std::to_string(item.song.id));
    }
    void OnStreamMusicCompleted() override { Note("stream completed"); }

    // Adds to both lists together: times[i] belongs to events[i], and TimeOf relies on that
    // pairing.
    void Note(const std::string& what) {
        events.push_back(what);
        times.push_back(std::llround(Platform::Clock::Current().Now() * 1000));
    }
    // Matches the whole text, number included: the opening of a 4 s song is found as "open 4000",
    // not as "open".
    bool Has(const std::string& what) const { return std::ranges::find(events, what) != events.end(); }
    std::int64_t TimeOf(const std::string& what) const {
        const auto found = std::ranges::find(events, what);
        return found == events.end() ? -1 : times[found - events.begin()];
    }

    std::vector<std::string> events;
    std::vector<std::int64_t> times;
    std::vector<std::int64_t> positions;
};

// Another member in the channel, run by the test: it sends data-stream commands as its own uid
// and notes those it receives.
class Peer final : public Platform::IChannelEventHandler {
public:
    struct Message {
        std::string command;
        nlohmann::json data;
        std::uint32_t from;
    };

    // The account is registered with the hub before the join, which uses the same token, peer-12
    // for uid 12. The data stream is created last, and Send needs its number.
    Peer(FakeChannelHub& hub, std::uint32_t uid, const std::string& channel) : _engine(hub.NewEngine()) {
        hub.AddAccount(uid, "peer-" + std::to_string(uid));
        Platform::ChannelSettings settings;
        settings.appId = "players";
        _engine->Initialise(settings);
        _engine->SetEventHandler(std::weak_ptr<Platform::IChannelEventHandler>(_self));
        _engine->JoinChannel("peer-" + std::to_string(uid), channel, uid,
                             {.clientRole = Platform::ClientRole::Broadcaster});
        _engine->CreateDataStream(&_stream, true, true);
    }
    // Expires the weak handler before any member is destroyed, so an engine that locks it during
    // its own shutdown gets null instead of a half-destroyed peer.
    ~Peer() override { _self.reset(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void Send(const std::string& command, const nlohmann::json& data) {
        // The braces build a JSON object because each element is a pair that starts with a string.
        // The bytes are passed as a view of text, which lives until the call has returned.
        const auto text = nlohmann::json{{"command", command}, {"data", data}}.dump();
        _engine->SendStreamMessage(_stream, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    void Update() { _engine->Update(); }

    // Expects the shape that Send writes, an object with a string command and its data; parse
    // throws on text that is not JSON.
    void OnStreamMessage(const Platform::ChannelConnection&, std::uint32_t remoteUid, int,
                         std::span<const std::uint8_t> data, std::uint64_t) override {
        const auto message = nlohmann::json::parse(std::string(data.begin(), data.end()));
        received.push_back({message["command"], message["data"], remoteUid});
    }

    std::vector<Message> Of(const std::string& command) const {
        std::vector<Message> found;
        for (const auto& message : received) {
            if (message.command == command) {
                found.push_back(message);
            }
        }
        return found;
    }

    std::vector<Message> received;

private:
    std::unique_ptr<FakeChannelEngine> _engine;
    int _stream = 0;
    // Owns nothing, as the deleter is empty; it exists to hand out a weak pointer to this object,
    // whose real owner is elsewhere. Its initialiser runs before the constructor body, which
    // already uses it.
    std::shared_ptr<Peer> _self{this, [](Peer*) {}};
};

// One device of a room on the in-process channel hub, signed in as `OwnId`, with the back end's
// queue and song files served from a loopback server, on a manual clock. Players are made
// through the song manager, as the song stage makes them.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr int OwnId = 11;
    static constexpr int PeerId = 12;
    static constexpr int OtherId = 13;
    static constexpr std::uint32_t MusicUid = 900001;
    static constexpr const char* Group = "ulvane_room_101";

    void SetUp() override {
        Platform::Clock::Install(&clock);
        FileManager::SetPersistentDataPath((folder.Path() / "data").string());
        // Runs on a server thread, hence the lock. The queue text is read anew for every request,
        // so MakeCurrent can change it between two of them.
        server.Post("/karaoke/karaoke/song/list", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            response.set_content(R"({"data":)" + _queue + R"(,"meta":{"status":200,"msg":""}})", "application/json");
        });
        server.Post("/main/main/event/debug/log", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"data":{},"meta":{"status":200,"msg":""}})", "application/json");
        });
        const auto origin = server.Url("");
        host.environment = GetEnviormentResult{.environment = "Dev",
                                               .host = {origin + "/api/", origin + "/karaoke/", origin + "/main/"},
                                               .assets_mode = "Host",
                                               .build_type = "Debug"};
        host.account = GetAccountResult{.id = OwnId, .token = "own", .user_name = "我", .user_image = ""};
        // These are singletons that outlive a test, so each is unloaded first and then set up
        // against this test's host and server address.
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &BuildConfigManager::Instance(), &AccountManager::Instance(), &NetworkManager::Instance()}) {
            service->Unload();
        }
        BuildConfigManager::Instance().Setup();
        NetworkManager::Instance().Setup();
        AccountManager::Instance().Setup();
        im = std::make_unique<ImManager>(ImSettings{}, messaging.NewClient());
        im->CommandManager().SetGroupId(Group);
    }

    void TearDown() override {
        // Things go in the reverse order of their making, since the song manager was given rtc,
        // room and im, and rtc was given room. songs is null in a test that never called MakeRoom.
        if (songs) {
            songs->DestoryMusicPlayer();
        }
        songs.reset();
        rtc.reset();
        room.reset();
        im.reset();
        Platform::MainScheduler::Instance().Reset();
        FileManager::SetPersistentDataPath("");
        // The clock is a member of the fixture and dies after this call, so the global pointer to
        // it is cleared here.
        Platform::Clock::Install(nullptr);
    }

    // The room, its channel joined as the owner (a broadcaster), and the song manager.
    void MakeRoom(bool recording = false) {
        room = std::make_unique<RoomInfoManager>(*im, scene,
                                                 GetRoomInfoResult{.id = 101,
                                                                   .scene = "Default",
                                                                   .channel = Group,
                                                                   .owner_id = OwnId,
                                                                   .room_type = recording ? 1 : 0,
                                                                   .owner_online = true,
                                                                   .is_kg_mode = recording,
                                                                   .kg_record_file_path = "records/mine.aac"},
                                                 RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        // Accounts are added to the hub when their tokens are asked for, so each exists by the
        // time its token is used in a join. Chorus requests are counted as well, which lets a test
        // tell how many joins were attempted.
        RtcManager::TokenSource tokens{.channel = [this](std::string) -> Task<std::string> {
                                           channels.AddAccount(OwnId, "own-token");
                                           co_return "own-token";
                                       },
                                       .chorus = [this](std::string) -> Task<TokenChorusResponse> {
                                           ++chorusTokens;
                                           channels.AddAccount(MusicUid, "music-token");
                                           co_return TokenChorusResponse{.token = "music-token",
                                                                         .user_id = static_cast<int>(MusicUid)};
                                       }};
        auto engine = channels.NewEngine();
        // Kept before ownership moves to rtc, so the pointer must not be used once rtc is reset.
        localEngine = engine.get();
        rtc = std::make_unique<RtcManager>(*room, RtcSettings{}, std::move(engine), std::move(tokens));
        rtc->Init();
        bool joined = false;
        lifetime.Start([&]() -> Task<> {
            co_await rtc->JoinChannel(Group, true, OwnId);
            joined = true;
        });
        ASSERT_TRUE(PollUntil([&] { return joined; }));
        // The offer names the room it was sung in, as the works prompt needs it.
        factory =
            std::make_shared<MusicPlayerFactory>([this](const RoomInfoManager& sungIn, int songId, std::string path) {
                prompts.emplace_back(fmt::format("{} {} {}", songId, sungIn.RoomType(), sungIn.KGRecordFilePath()),
                                     std::move(path));
            });
        songs = std::make_unique<SongManager>(*room, *rtc, *im, scene, factory);
        // The song manager needs the factory and the factory needs the song manager, so the
        // factory is made first and attached once both exist.
        factory->Attach({*rtc, *songs, *room, scene});
        Frames(2);
    }

    // An entry of song `id` chosen by `singer`, with `partner` for a chorus.
    ChoosenSongItem Entry(int id, int singer, std::optional<int> partner = std::nullopt, bool krc = true) const {
        const auto files = server.Url("/files/" + std::to_string(id));
        ChoosenSongItem item{
            .song = {.id = id, .name = "歌" + std::to_string(id), .url = files + ".wav", .duration = 4},
            .user = {.id = singer, .name = "唱"}};
        (krc ? item.song.krc_url : item.song.lrc_url) = files + (krc ? ".krc" : ".lrc");
        if (partner) {
            item.chrous_user = UserItem{.id = *partner, .name = "合"};
        }
        return item;
    }

    // Makes `item` the head of the back end's queue and lets the song manager learn it.
    void MakeCurrent(const ChoosenSongItem& item, int nextSongType = 0) {
        {
            // The inner scope frees the lock before the wait below, during which the server's
            // handler needs it to answer the fetch; held longer, the wait could not succeed.
            // MakeRoom must have run, as songs is used there.
            std::lock_guard lock(_mutex);
            ChoosenSongListRequestResonse answer{.next_song_type = nextSongType, .total = 1};
            answer.list.push_back(item);
            _queue = ToJsonString(answer);
        }
        clock.Advance(2);
        const auto envelope = R"({"command":"/song/update","recv_id":0,"data":null})";
        ASSERT_TRUE(im->CommandManager().ProcessSystemReport({.groupId = Group, .data = envelope}));
        ASSERT_TRUE(PollUntil([&] { return songs->IsCurrentSong(item) && songs->NextSongType() == nextSongType; }));
    }

    // Puts the song's files into the caches: `seconds` of stereo sound and two lyric lines.
    static void Cache(const ChoosenSongItem& item, double seconds = 4, bool audio = true) {
        if (audio) {
            // Stereo samples are interleaved, so 4 s is 192000 frames and 384000 floats; the two
            // channels get tones of different pitch.
            const int frames = static_cast<int>(seconds * 48000);
            std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
            for (int i = 0; i < frames; ++i) {
                samples[2 * i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
                samples[2 * i + 1] = 0.2f * std::sin(static_cast<float>(i) * 0.07f);
            }
            ASSERT_TRUE(Platform::WavWriter::WriteFile(item.song.GetAudioPath(), samples.data(), frames, 2));
        }
        // Written even when audio is false: two KRC lines of 1000 ms, each with two words of 500
        // ms.
        std::ofstream(item.song.GetLyricsPath(), std::ios::binary)
            << "[0,1000]<0,500,0>你<500,500,0>好\n[1000,1000]<0,500,0>再<500,500,0>见\n";
    }

    Platform::MediaPlayer& Media() { return *rtc->MediaPlayer(); }

    // How much the microphone's path amplifies what it captures, with no voice preset.
    float MicrophoneGain() {
        auto& microphone = localEngine->Microphone();
        microphone.SetSending(true);
        std::vector<float> samples(480, 0.1f);
        // Empties what was queued earlier, so the block read back below is the one captured here.
        // The loop overwrites samples, which is why they are filled again.
        while (microphone.ReadSent(samples.data(), 480) > 0) {
        }
        samples.assign(480, 0.1f);
        microphone.Capture(samples.data(), 480);
        microphone.ReadSent(samples.data(), 480);
        // The input is a constant 0.1, so a last sample of 0.05 means a gain of 0.5.
        return samples.back() / 0.1f;
    }

    // One frame of 1/30 s: audio played by the media player, then the main thread's turn, in which
    // the engines hand over their events.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // At 48000 Hz, 1/30 s is the 1600 stereo frames rendered below, so sound and clock
            // advance together.
            clock.Advance(1.0 / 30);
            if (playAudio && rtc && rtc->MediaPlayer() != nullptr) {
                std::vector<float> out(1600 * 2);
                auto& media = Media();
                if (media.State() == Platform::MediaPlayerState::Playing) {
                    // Decoding runs in real time on another thread while the manual clock stands
                    // still. This waits for a full block or the end of the song; otherwise the
                    // render could run short and the position fall behind the clock.
                    PollUntil([&] { return media.BufferedFrames() >= 1600 || media.IsDecodedToEnd(); }, 0.5);
                }
                media.Render(out.data(), 1600);
            }
            for (auto* peer : peers) {
                peer->Update();
            }
            Platform::MainScheduler::Instance().RunPending();
        }
    }
    // Frames until `done`, at most `seconds` of the manual clock.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 10) {
        // The limit counts frames, so 3 s is at most 90. done is called repeatedly and once more
        // for the result, so it should only look and change nothing.
        for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) {
            Frames();
            // The media player opens and decodes on its own thread.
            PollUntil(done, 0.005);
        }
        return done();
    }
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 30))); }

    Peer& AddPeer(std::uint32_t uid) {
        // Each peer lives on the heap, so the returned reference stays valid when the vector
        // grows.
        auto& peer = *ownedPeers.emplace_back(std::make_unique<Peer>(channels, uid, Group));
        peers.push_back(&peer);
        // One frame gives the engines a turn to handle the join before the test goes on.
        Frames();
        return peer;
    }

    template <typename T>
    T& Player() {
        // Throws std::bad_cast if the factory made another type of player; a player must already
        // exist.
        return dynamic_cast<T&>(*songs->MusicPlayer());
    }

    Platform::ManualClock clock{1000};
    ScratchFolder folder;
    LoopbackServer server;
    FakeHostServices host;
    FakeMessagingHub messaging;
    // Declared before rtc and ownedPeers, so it is destroyed after the engines taken from it.
    FakeChannelHub channels;
    FakeChannelEngine* localEngine = nullptr;
    std::unique_ptr<ImManager> im;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<RtcManager> rtc;
    std::shared_ptr<MusicPlayerFactory> factory;
    std::unique_ptr<SongManager> songs;
    std::shared_ptr<PlayerEvents> events = std::make_shared<PlayerEvents>();
    std::vector<std::unique_ptr<Peer>> ownedPeers;
    std::vector<Peer*> peers;
    std::vector<std::pair<std::string, std::string>> prompts;
    int chorusTokens = 0;
    // When false, frames still move the clock but render no sound.
    bool playAudio = true;
    Lifetime lifetime;

private:
    std::mutex _mutex;
    std::string _queue = R"({"list":[],"next_song_type":0,"total":0})";
};

}  // namespace Ulvane::Testing
