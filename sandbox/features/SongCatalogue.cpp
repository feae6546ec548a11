// The catalogue's lists: recommended tabs by offset, search, the user's collection by cursor
// and the room's history, with collecting and cancelling.
#include "SongCatalogue.h"

#include "CustomSongs.h"
#include "SongQueue.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/World.h"

#include "platform/base/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>

namespace Ulvane::Sandbox {
namespace {

// Builds the list of songs once, in the constructor, from the names below and whatever packed
// songs are found, then serves it in pages. A route gathers pointers to the songs it wants and
// hands them to Page, which has Json add what depends on the room and the caller: queued,
// collected, in the custom list. Collections are kept by user and histories by room, both as song
// ids with the newest first. Nothing here adds to _songs after construction, so pointers into it
// hold while an answer is built.
constexpr const char* names[] = {
    "晚风里的灯", "青石巷",   "夏夜的海",   "纸飞机",     "远方来信",  "星河长路", "小城的雨",   "木吉他",
    "午后三点",   "月光信使", "樱花落时",   "山海之间",   "旧相册",    "我们的歌", "海边的风筝", "一路向北方",
    "初雪",       "烟火人间", "南方的云",   "日落大道旁", "橘子汽水",  "时光列车", "春天的信",   "梦里的城",
    "北极星",     "花开半夏", "回声",       "蓝色天空",   "慢慢走",    "勇敢的心", "白鸽",       "温柔的夜",
    "少年游",     "彩虹桥",   "夜航船",     "追光的人",   "那年夏天",  "微光",     "听雨",       "风吹麦浪",
    "灯火阑珊",   "归途",     "银河便利店", "朗读者·秋",  "朗读者·冬",
};
// Dealt out in turn by index modulo the array's length: with eight artists, the ninth song gets
// the first one again.
constexpr const char* artists[] = {"林间鹿", "周小舟", "夏知秋", "北岛乐队", "苏念", "陈一白", "鲸鱼合唱团", "江南月"};
constexpr std::uint32_t covers[] = {0xFF8A5B, 0x7B61FF, 0x2EC4B6, 0xE4578E, 0xF5A623, 0x4A90E2, 0x3DBE8B, 0x9B59B6};
constexpr std::size_t collectionPage = 20;
constexpr std::size_t historyLength = 50;

// The packed sample songs, in the order they were written.
std::vector<Song> PackedSongs(FileFolder& content) {
    std::vector<Song> packed;
    const auto path = content.Find("songs/songs.json");
    // Having no index is not an error: the empty result makes the constructor keep its own values.
    if (!path) {
        return packed;
    }
    std::ifstream in(*path, std::ios::binary);
    // The last argument turns exceptions off, so text that can't be parsed gives a discarded
    // value. That has to be tested before the value is searched for "songs".
    const auto index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded() || !index.contains("songs")) {
        Platform::Log::Warning("sandbox: {} is no song index", path->string());
        return packed;
    }
    for (const auto& song : index["songs"]) {
        const auto lyrics = song.value("lyrics", std::string("lrc"));
        // `files` starts as the packed song's own id, the name its media files go by. The
        // constructor may then lend it to songs with other ids.
        packed.push_back({.id = song.value("id", 0),
                          .name = song.value("name", std::string()),
                          .artist = song.value("artist", std::string()),
                          .duration = song.value("duration", 0.0),
                          .wordTimed = lyrics == "krc",
                          .files = song.value("id", 0),
                          .video = song.value("video", false)});
    }
    return packed;
}

}  // namespace

SongCatalogue::SongCatalogue(World& world) : _world(world) {
    const auto packed = PackedSongs(world.content);
    int index = 0;
    for (const auto* name : names) {
        const int id = 1001 + index;
        // The prefix of the name decides the type. A recitation gets song_type 2, which keeps it
        // out of tab 3, and it is never marked as a chorus song.
        const bool recitation = std::string_view(name).starts_with("朗读者");
        // What varies is worked out from the index, so each start gives the same songs. Index 3
        // gets id 1004, the fourth artist, a duration of 150 + 111 + 0.5 = 261.5, a place among
        // the chorus songs, and isn't free.
        Song song{.id = id,
                  .name = name,
                  .artist = artists[index % std::size(artists)],
                  .duration = 150 + (index * 37) % 120 + 0.5,
                  .wordTimed = index % 5 != 4,
                  .song_type = recitation ? 2 : 1,
                  .chorus = index % 3 == 0 && !recitation,
                  .free = index % 4 != 3,
                  .files = id};
        const auto own = std::ranges::find(packed, id, &Song::id);
        if (own != packed.end()) {
            song.name = own->name;
            song.artist = own->artist;
        }
        if (!packed.empty()) {
            // A song without a packed one of its id borrows another's media: with three packed
            // songs, index 4 takes packed[4 % 3], the second. The test for an empty list also
            // protects this modulo from a zero divisor.
            const auto& source = own != packed.end() ? *own : packed[index % packed.size()];
            // These four values describe the same media and have to be taken together; a borrowed
            // duration or lyrics kind wouldn't fit other files. The name and artist of a borrowing
            // song stay its own.
            song.duration = source.duration;
            song.wordTimed = source.wordTimed;
            song.files = source.files;
            song.video = source.video;
        }
        _songs.push_back(std::move(song));
        // Uses the local id, as `song` has been moved from by now. The picture's name must match
        // the icon address that Json builds.
        world.pictures.AddCover(fmt::format("song_{}.png", id), covers[index % std::size(covers)]);
        ++index;
    }
}

const Song* SongCatalogue::Find(int id) const {
    for (const auto& song : _songs) {
        if (song.id == id) {
            return &song;
        }
    }
    return nullptr;
}

// Turns Find's null into a 404, so handlers can use the result without a test of their own.
const Song& SongCatalogue::Get(int id) const {
    const auto* song = Find(id);
    if (song == nullptr) {
        throw Refusal(404, "歌曲不存在");
    }
    return *song;
}

nlohmann::json SongCatalogue::Json(const Song& song, int roomId, const Account* user) const {
    // Made from song.files and not the id, since several songs may share one set of files. The
    // icon and music_id keep to the song's own id.
    const auto files = fmt::format("{}/files/songs/{}", _world.origin, song.files);
    bool collected = false;
    if (user != nullptr) {
        // find doesn't create a collection for somebody who has none. Without a user, `collected`
        // stays false.
        if (const auto found = _collections.find(user->id); found != _collections.end()) {
            collected = std::ranges::find(found->second, song.id) != found->second.end();
        }
    }
    // A song that isn't word timed sends an empty krc_url but still has its lrc_url. One without a
    // video gets the common stage video, marked is_default.
    return {
        {"id", song.id},
        {"name", song.name},
        {"artist", song.artist},
        {"url", files + ".mp3"},
        {"duration", song.duration},
        {"krc_url", song.wordTimed ? files + ".krc" : ""},
        {"lrc_url", files + ".lrc"},
        {"icon", fmt::format("{}/pictures/song_{}.png", _world.origin, song.id)},
        {"music_id", fmt::format("m{}", song.id)},
        {"mv", song.video ? nlohmann::json{{"url", files + ".mp4"}, {"is_default", false}}
                          : nlohmann::json{{"url", _world.origin + "/files/songs/stage.mp4"}, {"is_default", true}}},
        {"is_free", song.free},
        {"song_type", song.song_type},
        {"accompaniment_url", files + "_accompaniment.mp3"},
        {"choosen", _world.Get<SongQueue>().Contains(roomId, song.id)},
        {"collected", collected},
        {"in_custom_list", _world.Get<CustomSongs>().Contains(roomId, song.id)}};
}

// A repeated song moves to the front and isn't listed twice: 5 added to 7, 5, 9 gives 5, 7, 9.
// When a new song makes the list 51 long, the resize drops the oldest.
void SongCatalogue::AddToHistory(int roomId, int songId) {
    auto& history = _histories[roomId];
    std::erase(history, songId);
    history.insert(history.begin(), songId);
    if (history.size() > historyLength) {
        history.resize(historyLength);
    }
}

// A start at or past the end gives an empty list, and the last page may be short: of 45 songs,
// start 40 with limit 20 yields five.
nlohmann::json SongCatalogue::Page(const std::vector<const Song*>& songs, std::size_t start, std::size_t limit,
                                   int roomId, const Account* user) const {
    auto list = nlohmann::json::array();
    for (auto i = start; i < songs.size() && i < start + limit; ++i) {
        list.push_back(Json(*songs[i], roomId, user));
    }
    return list;
}

void SongCatalogue::AddRoutes(RouteTable& routes) {
    // Shared by the two routes that page by offset. The range tests come before the conversion to
    // std::size_t, which would turn a negative start into a huge one.
    const auto offsets = [](ApiCall& call) {
        const auto start = call.Int("start");
        const auto limit = call.Int("limit");
        if (start < 0) {
            throw Refusal(400, "参数错误：start");
        }
        if (limit < 1 || limit > 100) {
            throw Refusal(400, "参数错误：limit");
        }
        return std::pair<std::size_t, std::size_t>(start, limit);
    };
    routes.Post(Base::Karaoke, "karaoke/song/recommend", Access::Open, [this, offsets](ApiCall& call) {
        const auto [start, limit] = offsets(call);
        const auto tab = call.Int("song_type");
        const auto room = call.FindRoom(call.Int("room_id")).id;
        std::vector<const Song*> songs;
        for (const auto& song : _songs) {
            // Tab 1 takes all songs, tab 3 those of song_type 1 and tab 4 the chorus songs.
            // Another number matches nothing and answers an empty list, not a refusal.
            if (tab == 1 || (tab == 3 && song.song_type == 1) || (tab == 4 && song.chorus)) {
                songs.push_back(&song);
            }
        }
        return nlohmann::json{{"list", Page(songs, start, limit, room, call.user)}};
    });
    routes.Post(Base::Karaoke, "karaoke/song/search", Access::Open, [this, offsets](ApiCall& call) {
        const auto [start, limit] = offsets(call);
        const auto keywords = call.Text("keywords");
        const auto room = call.FindRoom(call.Int("room_id")).id;
        std::vector<const Song*> songs;
        for (const auto& song : _songs) {
            // An empty text is found in every string, so without this test a blank search would
            // list the whole catalogue.
            if (!keywords.empty() &&
                (song.name.find(keywords) != std::string::npos || song.artist.find(keywords) != std::string::npos)) {
                songs.push_back(&song);
            }
        }
        return nlohmann::json{{"list", Page(songs, start, limit, room, call.user)}};
    });
    routes.Post(Base::Karaoke, "karaoke/song/collect", Access::Account, [this](ApiCall& call) {
        // Get comes first, so that an unknown song is refused before a collection is created for
        // the user.
        const auto& song = Get(call.Int("song_id"));
        auto& collection = _collections[call.User().id];
        // Collecting a song again leaves it at its old position, unlike AddToHistory, which brings
        // it to the front.
        if (std::ranges::find(collection, song.id) == collection.end()) {
            collection.insert(collection.begin(), song.id);
        }
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/song/collect/cancel", Access::Account, [this](ApiCall& call) {
        // Cancelling a song that wasn't collected removes nothing and still succeeds; only an
        // unknown song is refused.
        std::erase(_collections[call.User().id], Get(call.Int("song_id")).id);
        return nlohmann::json::object();
    });
    // The cursor is "from N", N the offset of the next page; an empty one asks for the first page.
    routes.Get(Base::Karaoke, "karaoke/song/collect/list", Access::Account, [this](ApiCall& call) {
        const auto room = call.FindRoom(call.QueryInt("room_id")).id;
        const auto seq = call.QueryText("seq");
        std::size_t start = 0;
        if (!seq.empty()) {
            // Skips the five characters of "from ". The min is needed because substr throws when
            // it starts past the end; a shorter text leaves an empty number, which from_chars
            // reports as an error.
            const std::string_view number = std::string_view(seq).substr(std::min<std::size_t>(seq.size(), 5));
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), start);
            // The number must run to the end of the text, so "from 20" passes and "from 20x"
            // doesn't. A minus sign is refused too, since the target type is unsigned.
            if (!seq.starts_with("from ") || error != std::errc() || end != number.data() + number.size()) {
                throw Refusal(400, "参数错误：seq");
            }
        }
        std::vector<const Song*> songs;
        for (const auto id : _collections[call.User().id]) {
            songs.push_back(&Get(id));
        }
        nlohmann::json answer{{"list", Page(songs, start, collectionPage, room, call.user)}};
        // seq is sent only while songs remain. With 45 songs, start 20 answers "from 40" and start
        // 40 answers none; with exactly 40, start 20 already ends the paging, so no empty page
        // follows.
        if (start + collectionPage < songs.size()) {
            answer["seq"] = fmt::format("from {}", start + collectionPage);
        }
        return answer;
    });
    routes.Get(Base::Karaoke, "karaoke/song/history", Access::Open, [this](ApiCall& call) {
        const auto room = call.FindRoom(call.QueryInt("room_id")).id;
        std::vector<const Song*> songs;
        for (const auto id : _histories[room]) {
            songs.push_back(&Get(id));
        }
        // The history goes out as a single page, since AddToHistory keeps it to historyLength
        // entries.
        return nlohmann::json{{"list", Page(songs, 0, songs.size(), room, call.user)}};
    });
}

ULVANE_SANDBOX_FEATURE(SongCatalogue)

}  // namespace Ulvane::Sandbox
