#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Ulvane::Packer {

// A file the sandbox serves beside the packages, by its name.
struct SongFile {
    std::string name;  // "1001.mp3"
    std::string bytes;
};

// Makes the sample songs from "songs.json" in a songs folder: for each song its sound as a
// stereo MP3 (left the accompaniment of pad, piano and bass, right the same with the sung
// melody), its lyrics as written ("<id>.lrc" line by line, empty for a song without lyrics, and
// for a word-timed song "<id>.krc" word by word), and for a song with a video "<id>.mp4";
// besides them the default stage video "stage.mp4" and "songs.json", the index that the sandbox's catalogue reads: per
// song `id`, `name`, `artist`, `duration` (seconds), `lyrics` ("krc", "lrc" or "none") and `video`. Throws `PackError`
// on a broken description: an unknown note, a line whose notes and words differ in number, or a melody longer than its
// chords.
class SongGenerator {
public:
    static std::vector<SongFile> Generate(const std::filesystem::path& folder);
};

}  // namespace Ulvane::Packer
