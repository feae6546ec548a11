#pragma once
#include "foundation/Model.h"
#include "room/api/LyricsType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// The video behind the stage while a song runs.
struct SongItemMV {
    std::string url;
    bool is_default = false;  // true: looped and never sought
};
ULVANE_RECORD(SongItemMV, url, is_default)

// One song of the catalogue. Built only by reading answers; the panels change `choosen`,
// `collected` and `in_custom_list` in place, so lists hold songs by `shared_ptr`.
struct SongItem {
    int id = 0;  // 0: no catalogue song, run by time alone
    std::string name;
    std::string artist;
    std::string url;      // the audio file
    double duration = 0;  // seconds
    std::string krc_url;  // "" when the song has no word-timed lyrics
    std::string lrc_url;
    std::string icon;
    std::string music_id;
    SongItemMV mv;
    bool is_free = false;
    int song_type = 0;  // 2 recitation; 3 runs by time alone
    std::string accompaniment_url;
    bool choosen = false;  // already in the room's queue
    bool collected = false;
    std::optional<bool> in_custom_list;

    // Krc whenever `krc_url` is not empty; `lrc_url` is not consulted.
    LyricsType GetLyricsType() const;
    std::string GetLyricsUrl() const;
    // The song's cache files: "audio_cache" and "lyrics_cache" under the persistent data
    // folder, each created when missing; the files themselves are not touched. Any thread.
    std::string GetAudioPath() const;
    std::string GetLyricsPath() const;

    // The cached file's name for an address: the MD5 of the address followed by its extension
    // (from the last "." after the last "/", query included: "a.krc?t=1" gives ".krc?t=1").
    // A name that would exceed 255 bytes or hold a NUL is the hash alone, so that every
    // address gives a file that can be created, and none leaves its folder.
    static std::string CacheFileName(std::string_view address);
};
ULVANE_RECORD(SongItem, id, name, artist, url, duration, krc_url, lrc_url, icon, music_id, mv, is_free, song_type,
              accompaniment_url, choosen, collected, in_custom_list)

}  // namespace Ulvane
