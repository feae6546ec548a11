// The packed sample songs, as the players will get them: each decodes, lasts what its lyrics
// say, and carries the melody on its right side only, sung where the lyrics put the words.
#include "room/music/LyricsParser.h"

#include "platform/media/AudioFileDecoder.h"
#include "support/TreePaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

namespace fs = std::filesystem;

// A song's files here share its id from songs.json: id.mp3, id.lrc and, for songs of kind "krc",
// id.krc.
const fs::path Songs = Testing::ContentFolder() / "unity" / "assets" / "songs";

// A missing file gives empty text, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the file anew on each call and returns the array by value, so a test may loop over the
// result directly.
nlohmann::json Index() {
    return nlohmann::json::parse(Read(Songs / "songs.json"))["songs"];
}

// One entry per sample in each side, both of equal length. The duration and the ms-to-sample sums
// below count on 48000 samples a second.
struct Sound {
    std::vector<float> left;
    std::vector<float> right;
    double Seconds() const { return static_cast<double>(left.size()) / 48000; }
};

Sound Decode(const fs::path& path) {
    Platform::AudioFileDecoder decoder;
    Sound sound;
    if (!decoder.Open(path.string(), 2)) {
        ADD_FAILURE() << path << ": " << decoder.Error();
        return sound;
    }
    // The source itself must be stereo: a mono file played on two channels has equal sides, and
    // the melody, found as their difference, would vanish.
    EXPECT_EQ(decoder.SourceChannels(), 2) << path;
    std::vector<float> block(4800 * 2);
    // Read returns the number of frames it delivered, and 0 ends the loop. The last block is
    // usually short, so only `frames` of it are copied.
    while (const int frames = decoder.Read(block.data(), 4800)) {
        for (int i = 0; i < frames; ++i) {
            sound.left.push_back(block[2 * i]);
            sound.right.push_back(block[2 * i + 1]);
        }
    }
    return sound;
}

// Root mean square of the right side less the left (the melody alone) over [from, to) ms.
double MelodyLevel(const Sound& sound, std::int64_t from, std::int64_t to) {
    // There are 48 samples to a millisecond, so 100 ms is sample 4800. A negative start counts as
    // 0, which matters when a song's first line comes sooner than 100 ms.
    const auto first = static_cast<std::size_t>(std::max<std::int64_t>(0, from) * 48);
    const auto last = std::min(sound.left.size(), static_cast<std::size_t>(to * 48));
    double sum = 0;
    for (auto i = first; i < last; ++i) {
        // The accompaniment is the same on both sides and cancels out, leaving the melody.
        const double melody = sound.right[i] - sound.left[i];
        sum += melody * melody;
    }
    // An empty range gives 0 rather than a division by zero.
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

// Root mean square of one side. The divisor is at least 1, so no samples give 0.
double Level(const std::vector<float>& samples) {
    double sum = 0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, samples.size())));
}

// The length tag "mm:ss.xx" in seconds.
double LengthTag(const LyricsModel& lyrics) {
    for (const auto& meta : lyrics.metas) {
        if (meta.key == "length") {
            // Needs two-digit minutes: "03:25.50" gives 3 * 60 + 25.5, or 205.5 seconds.
            return std::stoi(meta.value.substr(0, 2)) * 60 + std::stod(meta.value.substr(3));
        }
    }
    ADD_FAILURE() << "no length tag";
    return 0;
}

TEST(Songs, EnoughSongsOfEveryKindArePacked) {
    const auto songs = Index();
    ASSERT_GE(songs.size(), 5U);
    std::set<std::string> kinds;
    bool video = false;
    for (const auto& song : songs) {
        kinds.insert(song["lyrics"].get<std::string>());
        video = video || song["video"].get<bool>();
    }
    // Equality of the sets works both ways: each of the three kinds must occur, and a fourth would
    // fail too.
    EXPECT_EQ(kinds, (std::set<std::string>{"krc", "lrc", "none"}));
    EXPECT_TRUE(video);
    // The first recommended song.
    EXPECT_EQ(songs[0]["lyrics"], "krc");
    EXPECT_NEAR(songs[0]["duration"].get<double>(), 25, 2);
}

TEST(Songs, EachDecodesAndLastsWhatItsLyricsSay) {
    for (const auto& song : Index()) {
        const auto id = std::to_string(song["id"].get<int>());
        SCOPED_TRACE(id);
        const auto sound = Decode(Songs / (id + ".mp3"));
        const double duration = song["duration"];
        EXPECT_NEAR(sound.Seconds(), duration, 1.0);
        float peak = 0;
        for (std::size_t i = 0; i < sound.left.size(); ++i) {
            peak = std::max({peak, std::abs(sound.left[i]), std::abs(sound.right[i])});
        }
        EXPECT_LT(peak, 1.0F) << "clipped";
        // Measured on the left because that side has no melody in it.
        EXPECT_GT(Level(sound.left), 0.03) << "the accompaniment is too quiet";

        const auto kind = song["lyrics"].get<std::string>();
        if (kind == "none") {
            // A song without lyrics still has its .lrc, but empty; file_size throws if the file is
            // missing.
            EXPECT_EQ(fs::file_size(Songs / (id + ".lrc")), 0U);
            EXPECT_FALSE(fs::exists(Songs / (id + ".krc")));
            continue;
        }
        // A "krc" song carries its lyrics in both formats, and each is checked.
        for (const auto type :
             kind == "krc" ? std::vector{LyricsType::Krc, LyricsType::Lrc} : std::vector{LyricsType::Lrc}) {
            const auto file = Songs / (id + (type == LyricsType::Krc ? ".krc" : ".lrc"));
            const auto lyrics = LyricsParser::Parse(type, file, duration);
            std::size_t timed = 0;
            std::istringstream text(Read(file));
            for (std::string line; std::getline(text, line);) {
                // Counts lines that begin with a time, "[" and a digit. Tags such as the length
                // begin with a letter and aren't counted, so the total should equal the number of
                // parsed lines.
                timed += line.size() > 1 && line[0] == '[' && std::isdigit(static_cast<unsigned char>(line[1]));
            }
            ASSERT_GT(lyrics.lines.size(), 0U);
            EXPECT_EQ(lyrics.lines.size(), timed) << "a line was skipped";
            EXPECT_NEAR(LengthTag(lyrics), sound.Seconds(), 1.0);
            const auto& last = lyrics.lines[lyrics.lines.size() - 1];
            // Lyrics may not run past the end of the sound; the 1 ms allows for rounding.
            EXPECT_LE(last.start + last.duration, std::lround(sound.Seconds() * 1000) + 1);
        }
    }
}

// The melody (right less left) is silent before the first line and sounds in every sung word.
TEST(Songs, TheMelodyIsOnTheRightAndSungWhereTheWordsAre) {
    for (const auto& song : Index()) {
        const auto id = std::to_string(song["id"].get<int>());
        SCOPED_TRACE(id);
        const auto sound = Decode(Songs / (id + ".mp3"));
        // Applies to songs without lyrics as well, over their whole length.
        EXPECT_GT(MelodyLevel(sound, 0, std::lround(sound.Seconds() * 1000)), 0.02) << "no melody on the right";
        if (song["lyrics"] != "krc") {
            continue;
        }
        const auto lyrics = LyricsParser::Parse(LyricsType::Krc, Songs / (id + ".krc"), song["duration"]);
        const auto first = lyrics.lines[0].start;
        const auto& last = lyrics.lines[lyrics.lines.size() - 1];
        // The melody's usual level in this song, from the first line's start to the last one's
        // end. The limits below are fractions of it, so quiet and loud songs are judged alike.
        const double sung = MelodyLevel(sound, first, last.start + last.duration);
        // MP3 frames smear a little around an edge, so the introduction ends 100 ms early.
        EXPECT_LT(MelodyLevel(sound, 0, first - 100), 0.05 * sung) << "melody in the introduction";
        for (const auto& line : lyrics.lines) {
            std::string joined;
            for (const auto& word : line.words) {
                joined += word.word;
                const auto from = line.start + word.start;
                // Word times count from the start of their line. 20 ms is left off each end, so a
                // 200 ms word is measured from 20 to 180; for a short word the end stays at 40 or
                // later, which keeps at least 20 ms to measure.
                EXPECT_GT(MelodyLevel(sound, from + 20, from + std::max(40, word.duration - 20)), 0.3 * sung)
                    << "the word " << word.word << " at " << from << " ms is not sung";
            }
            // The words, with whatever spaces they carry, must add up to the line's full text.
            EXPECT_EQ(joined, line.lyrics);
        }
    }
}

}  // namespace
}  // namespace Ulvane
