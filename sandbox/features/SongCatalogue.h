#pragma once
#include "sandbox/Feature.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

namespace Ulvane::Sandbox {

struct Account;

// One catalogue song. Its files live under "/files/songs/", packed with the content.
struct Song {
    int id = 0;
    std::string name;
    std::string artist;
    double duration = 0;    // seconds
    bool wordTimed = true;  // a .krc file beside the .lrc file
    int song_type = 1;      // 2 recitation
    bool chorus = false;    // offered on the chorus tab
    bool free = true;
    int files = 0;       // the packed song whose files it plays: its own id, or a sample song's
    bool video = false;  // its own video; otherwise the default stage video
};

// The song catalogue, each user's collection and each room's history. Song lists answer
// `choosen`, `collected` and `in_custom_list` as the asking user sees the room.
//
// The packed sample songs ("songs/songs.json" of the content) head the catalogue with their own
// files and lengths; the further titles play the sample songs' files in turn, so that whatever
// is chosen can be sung. Without packed songs the titles name files that are not there.
class SongCatalogue : public Feature {
public:
    explicit SongCatalogue(World& world);
    void AddRoutes(RouteTable& routes) override;

    // The song, or nullptr.
    const Song* Find(int id) const;
    // Refuses with "歌曲不存在" for an unknown id.
    const Song& Get(int id) const;
    // The song as the lists carry it, seen by `user` (nullptr: nobody signed in) in `roomId`.
    nlohmann::json Json(const Song& song, int roomId, const Account* user) const;
    // Puts the song at the front of the room's history.
    void AddToHistory(int roomId, int songId);

private:
    nlohmann::json Page(const std::vector<const Song*>& songs, std::size_t start, std::size_t limit, int roomId,
                        const Account* user) const;

    World& _world;
    std::vector<Song> _songs;
    std::map<int, std::vector<int>> _collections;  // user id → song ids, latest first
    std::map<int, std::vector<int>> _histories;    // room id → song ids, latest first
};

}  // namespace Ulvane::Sandbox
