#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The video that plays behind the stage during a song.
struct SongItemMV {
    std::string url;
    bool is_default = false;  // loops and is never sought
};
ULVANE_RECORD(SongItemMV, url, is_default)

// A song of the catalogue. `choosen`, `collected` and `in_custom_list` change after reading
// when the user chooses, collects or recommends the song.
struct SongItem {
    int id = 0;  // 0: no catalogue song
    std::string name;
    std::string artist;
    std::string url;
    double duration = 0;  // seconds
    std::string krc_url;
    std::string lrc_url;
    std::string icon;
    std::string music_id;
    SongItemMV mv;
    bool is_free = false;
    int song_type = 0;
    std::string accompaniment_url;
    bool choosen = false;
    bool collected = false;
    std::optional<bool> in_custom_list;
};
ULVANE_RECORD(SongItem, id, name, artist, url, duration, krc_url, lrc_url, icon, music_id, mv, is_free, song_type,
              accompaniment_url, choosen, collected, in_custom_list)

}  // namespace Ulvane
