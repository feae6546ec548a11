// Two desktop programs on a sandbox of the test's own: one chooses a song and sings it with a
// tone as its voice, the other listens with its speaker recorded; a third may join mid-song. Both
// show the preparation, then the lyrics line by line with the sung part growing word by word,
// the listener hears the accompaniment and the voice, and the song leaves the queue after its
// end. A member who comes in mid-song picks it up where the singer is.
#include "RoomProcessesTest.h"

#include "platform/media/AudioFileDecoder.h"
#include "platform/media/Biquad.h"

#include "desktop/DemoVoice.h"

#include "room/music/LyricsParser.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;

constexpr int kRate = 48000;  // the speaker file's rate, stereo 16-bit

// The lyrics as shown: the rows in view from top to bottom, and the sung part of the top row.
struct LyricsShown {
    std::vector<std::string> rows;  // none while the lyrics are hidden or empty
    float sungWidth = 0;            // screen units of the top row's highlight
    float rowWidth = 0;
    float topY = 0;      // where the top row stands; it rises and shrinks while the rows slide
    bool third = false;  // a third row shows, which happens only mid-slide
};

// Reads the lyrics view through the element tree.
LyricsShown ReadLyrics(DriverClient& desktop) {
    const auto tree = desktop.Command("tree");
    struct Row {
        float y = 0;
        float width = 0;
        std::string text;
        float sung = 0;
    };
    std::vector<Row> rows;
    for (const auto& element : tree["elements"]) {
        const auto name = element["name"].get<std::string>();
        if (name == "lyrics_item") {
            rows.push_back({.y = element["rect"][1].get<float>(), .width = element["rect"][2].get<float>()});
        } else if (name == "lyrics_label" && !rows.empty()) {
            rows.back().text = element["text"].get<std::string>();
        } else if (name == "lyrics_highlight_label" && !rows.empty()) {
            rows.back().sung = element["rect"][2].get<float>();
        }
    }
    // Rows without text stand beyond the last line, or wait to be filled.
    std::erase_if(rows, [](const Row& row) { return row.text.empty(); });
    if (rows.empty()) {
        return {};
    }
    std::ranges::sort(rows, {}, &Row::y);
    LyricsShown shown{.sungWidth = rows.front().sung,
                      .rowWidth = rows.front().width,
                      .topY = rows.front().y,
                      .third = rows.size() > 2};
    for (const auto& row : rows | std::views::take(2)) {
        shown.rows.push_back(row.text);
    }
    return shown;
}

int LineIndex(const LyricsModel& lyrics, const std::string& text) {
    for (std::size_t index = 0; index < lyrics.lines.size(); ++index) {
        if (lyrics.lines[index].lyrics == text) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Where in the song the shown rows stand, in ms, from the sung share of the top row; none while
// the rows slide or nothing of the top row is sung yet.
std::optional<std::int64_t> PlaceInSong(const LyricsModel& lyrics, const LyricsShown& shown) {
    if (shown.rows.empty() || shown.third || shown.sungWidth <= 1 || shown.rowWidth <= 0) {
        return std::nullopt;
    }
    const auto line = LineIndex(lyrics, shown.rows.front());
    if (line < 0) {
        return std::nullopt;
    }
    const auto& model = lyrics.lines[static_cast<std::size_t>(line)];
    const auto share = std::min(1.0F, shown.sungWidth / shown.rowWidth);
    return model.start + static_cast<std::int64_t>(share * static_cast<float>(model.duration));
}

// Waits until the desktop shows the first words sung, or a later line. A song starts only once
// its audio is fetched and opened, which under load takes many seconds after the lyrics show,
// so this waits by the clock and not by a number of samples.
bool WaitsForTheWordsToBeSung(DriverClient& desktop, const LyricsModel& lyrics, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const auto shown = ReadLyrics(desktop);
        if (!shown.rows.empty() && (LineIndex(lyrics, shown.rows.front()) > 0 || shown.sungWidth > 1)) {
            return true;
        }
        desktop.Command("sleep 0.1");
    }
    return false;
}

// The speaker file's frames so far, as mono (the two sides averaged).
std::vector<float> ReadHeard(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::vector<float> mono;
    constexpr std::size_t header = 44;
    for (std::size_t at = header; at + 4 <= bytes.size(); at += 4) {
        std::int16_t left = 0;
        std::int16_t right = 0;
        std::memcpy(&left, &bytes[at], 2);
        std::memcpy(&right, &bytes[at + 2], 2);
        mono.push_back((static_cast<float>(left) + static_cast<float>(right)) / 65536.0F);
    }
    return mono;
}

std::int64_t FramesWritten(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error || size < 44 ? 0 : static_cast<std::int64_t>((size - 44) / 4);
}

// The power spectrum of `count` samples from `first`, Hann-windowed and padded to a power of two.
// A band sums its bins, so a tone counts fully wherever it falls in the band.
class Spectrum {
public:
    Spectrum(const std::vector<float>& samples, std::int64_t first, std::int64_t count) {
        std::size_t size = 1;
        while (size < static_cast<std::size_t>(count)) {
            size *= 2;
        }
        std::vector<std::complex<double>> bins(size);
        for (std::int64_t index = 0; index < count; ++index) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(index) /
                                                     static_cast<double>(count - 1));
            bins[static_cast<std::size_t>(index)] = samples[static_cast<std::size_t>(first + index)] * hann;
        }
        Transform(bins);
        _binHz = static_cast<double>(kRate) / static_cast<double>(size);
        const double scale = 1.0 / (static_cast<double>(count) * static_cast<double>(count));
        for (std::size_t bin = 0; bin < size / 2; ++bin) {
            _power.push_back(std::norm(bins[bin]) * scale);
        }
    }

    double Band(double from, double to) const {
        double sum = 0;
        const auto last = std::min(_power.size() - 1, static_cast<std::size_t>(to / _binHz));
        for (auto bin = static_cast<std::size_t>(std::ceil(from / _binHz)); bin <= last; ++bin) {
            sum += _power[bin];
        }
        return sum;
    }
    // A tone's power: the bins within 5 Hz of it, which hold its main lobe.
    double At(double frequency) const { return Band(frequency - 5, frequency + 5); }
    // Where the sample accompaniments' bass, pad and piano lie.
    double Accompaniment() const { return Band(60, 500); }

private:
    static void Transform(std::vector<std::complex<double>>& bins) {
        const std::size_t size = bins.size();
        for (std::size_t i = 1, j = 0; i < size; ++i) {
            std::size_t bit = size >> 1;
            for (; (j & bit) != 0; bit >>= 1) {
                j ^= bit;
            }
            j ^= bit;
            if (i < j) {
                std::swap(bins[i], bins[j]);
            }
        }
        for (std::size_t length = 2; length <= size; length *= 2) {
            const auto turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
            for (std::size_t start = 0; start < size; start += length) {
                std::complex<double> twiddle = 1;
                for (std::size_t k = 0; k < length / 2; ++k) {
                    const auto even = bins[start + k];
                    const auto odd = bins[start + k + length / 2] * twiddle;
                    bins[start + k] = even + odd;
                    bins[start + k + length / 2] = even - odd;
                    twiddle *= turn;
                }
            }
        }
    }

    std::vector<double> _power;
    double _binHz = 1;
};

// The song as packed: the accompaniment on the left, accompaniment and melody on the right.
struct SongSides {
    std::vector<float> left;
    std::vector<float> right;
};

SongSides ReadSong(const std::filesystem::path& path) {
    Platform::AudioFileDecoder decoder;
    SongSides song;
    if (!decoder.Open(path.string(), 2)) {
        ADD_FAILURE() << path << ": " << decoder.Error();
        return song;
    }
    constexpr int step = 4800;
    std::vector<float> frames(2 * step);
    for (int read = 0; (read = decoder.Read(frames.data(), step)) > 0;) {
        for (int frame = 0; frame < read; ++frame) {
            song.left.push_back(frames[2 * frame]);
            song.right.push_back(frames[2 * frame + 1]);
        }
    }
    return song;
}

constexpr std::int64_t kEnvelopeStep = kRate / 100;

// Loudness below 700 Hz in 10 ms steps: the music's, not the voice's tone far above it.
std::vector<double> MusicEnvelope(const std::vector<float>& samples) {
    std::array<Platform::Biquad, 4> lowPass;
    for (auto& filter : lowPass) {
        filter.Set(Platform::Biquad::Shape::LowPass, 700);
    }
    std::vector<double> envelope;
    double energy = 0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        float sample = samples[index];
        for (auto& filter : lowPass) {
            sample = filter.Process(sample);
        }
        energy += static_cast<double>(sample) * sample;
        if ((index + 1) % kEnvelopeStep == 0) {
            envelope.push_back(std::sqrt(energy / kEnvelopeStep));
            energy = 0;
        }
    }
    return envelope;
}

// How well the song's loudness from each of its 10 ms steps on follows the heard loudness over
// `count` frames from `first`: the correlation of the two curves, so that the gain does not matter.
std::vector<double> LoudnessFit(const std::vector<double>& heard, std::int64_t first, std::int64_t count,
                                const std::vector<double>& song) {
    const auto from = static_cast<std::size_t>(first / kEnvelopeStep);
    const auto steps = static_cast<std::size_t>(count / kEnvelopeStep);
    std::vector<double> fit;
    if (from + steps > heard.size() || steps > song.size()) {
        return fit;
    }
    std::vector<double> piece(heard.begin() + static_cast<std::ptrdiff_t>(from),
                              heard.begin() + static_cast<std::ptrdiff_t>(from + steps));
    const double mean = std::accumulate(piece.begin(), piece.end(), 0.0) / static_cast<double>(steps);
    double power = 0;
    for (auto& value : piece) {
        value -= mean;
        power += value * value;
    }
    for (std::size_t at = 0; at + steps <= song.size(); ++at) {
        double dot = 0;
        double songSum = 0;
        double songPower = 0;
        for (std::size_t step = 0; step < steps; ++step) {
            dot += piece[step] * song[at + step];
            songSum += song[at + step];
            songPower += song[at + step] * song[at + step];
        }
        // The piece is centred, so the song's mean drops out of the product.
        const double spread = songPower - songSum * songSum / static_cast<double>(steps);
        fit.push_back(dot / (std::sqrt(power * spread) + 1e-12));
    }
    return fit;
}

class SingingEndToEndTest : public Testing::RoomProcessesTest {
protected:
    // The song whose lyrics the singer's program fetched, from the request log.
    std::optional<int> FetchedSong() {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Get("/sandbox/requests");
        if (!answer) {
            return std::nullopt;
        }
        const auto log = nlohmann::json::parse(answer->body);
        for (const auto& request : log["data"]["list"]) {
            const auto path = request["path"].get<std::string>();
            if (path.starts_with("/files/songs/") && path.ends_with(".krc")) {
                return std::stoi(path.substr(13));
            }
        }
        return std::nullopt;
    }

    // Holds back the next `count` lyrics downloads for `seconds`, so that the preparation shows.
    void StallLyrics(int count, double seconds) {
        httplib::Client client("127.0.0.1", port);
        for (int nth = 1; nth <= count; ++nth) {
            const auto body =
                nlohmann::json{{"path", ".krc"}, {"nth", nth}, {"action", "stall"}, {"seconds", seconds}}.dump();
            const auto answer = client.Post("/sandbox/fault", body, "application/json");
            ASSERT_TRUE(answer && answer->status == 200);
        }
    }
};

TEST_F(SingingEndToEndTest, OneSingsBothFollowTheLyricsAndTheListenerHearsIt) {
    const auto voice = folder.Path() / "voice.wav";
    const auto heard = folder.Path() / "heard.wav";
    ASSERT_TRUE(DemoVoice::Write(voice.string(), 120));
    const auto singer = Enter(1, {"--mic", voice.string()});
    const auto listener = Enter(3, {"--speaker", heard.string()});
    ASSERT_TRUE(singer && listener);
    // Both programs fetch the lyrics; each fetch waits, so both show the preparation.
    StallLyrics(2, 3);
    const auto quietEnd = FramesWritten(heard);

    ASSERT_EQ(singer->Command("tap select_music_button")["ok"], true) << singer->StandardError();
    ASSERT_EQ(singer->Command("wait-for 20 select_button")["ok"], true) << singer->StandardError();
    ASSERT_EQ(singer->Command("tap select_button")["ok"], true);
    EXPECT_TRUE(Waits(*singer, "资源准备中")) << singer->StandardError();
    EXPECT_TRUE(Waits(*listener, "资源准备中")) << listener->StandardError();

    ASSERT_EQ(singer->Command("wait-for 40 lyrics_item")["ok"], true) << singer->StandardError();
    const auto song = FetchedSong();
    ASSERT_TRUE(song);
    const auto songs = nlohmann::json::parse(std::ifstream(Testing::PackedAssets() / "songs" / "songs.json"))["songs"];
    double duration = 0;
    for (const auto& entry : songs) {
        duration = entry["id"] == *song ? entry["duration"].get<double>() : duration;
    }
    const auto lyrics = LyricsParser::Parse(LyricsType::Krc,
                                            Testing::PackedAssets() / "songs" / fmt::format("{}.krc", *song), duration);
    ASSERT_GE(lyrics.lines.size(), 3U);

    // Follow both until the song is over: each sample's top row is a line of the song and the
    // row under it the next line; lines only advance; within a line the sung part only grows.
    struct Followed {
        std::set<int> lines;
        std::optional<float> restY;  // the top row's place at rest, from the first sample
        int lastLine = -1;
        float lastSung = -1;
        int growths = 0;   // samples in which the sung part of the same line grew
        int partials = 0;  // samples in which a line was partly sung
    };
    Followed followed[2];
    std::optional<std::int64_t> singingFrame;
    bool lastLineQueued = false;
    std::string trace;  // who:line:sung share of each sample, for a failure
    // The song plays in real time, so it is followed by the clock, for its length and a margin
    // for a slow start, not by a number of samples, which a quiet machine takes quickly.
    const auto songOver = std::chrono::steady_clock::now() + std::chrono::duration<double>(duration + 60);
    while (std::chrono::steady_clock::now() < songOver) {
        int shownBy = 0;
        for (int who = 0; who < 2; ++who) {
            auto& desktop = who == 0 ? *singer : *listener;
            const auto lyricsShown = ReadLyrics(desktop);
            if (lyricsShown.rows.empty()) {
                continue;
            }
            ++shownBy;
            auto& seen = followed[who];
            // Mid-slide the top row rises and shrinks, and a slow machine takes long over it.
            if (!seen.restY) {
                seen.restY = lyricsShown.topY;
            }
            if (lyricsShown.third || std::abs(lyricsShown.topY - *seen.restY) > 0.5F) {
                continue;
            }
            const auto* shown = &lyricsShown;
            const int line = LineIndex(lyrics, shown->rows.front());
            ASSERT_GE(line, 0) << "not a line of the song: " << shown->rows.front();
            if (static_cast<std::size_t>(line) + 1 < lyrics.lines.size() && shown->rows.size() == 2) {
                EXPECT_EQ(shown->rows[1], lyrics.lines[static_cast<std::size_t>(line) + 1].lyrics);
            }
            ASSERT_GE(line, seen.lastLine) << "the lyrics went back";
            // As a share of the row, which shrinks back to its resting size when the song ends.
            const float sung = shown->rowWidth > 0 ? shown->sungWidth / shown->rowWidth : 0;
            if (line == seen.lastLine) {
                EXPECT_GE(sung, seen.lastSung - 0.005F)
                    << "the sung part shrank within a line on " << who << ": " << trace;
                seen.growths += sung > seen.lastSung + 0.005F ? 1 : 0;
            }
            trace += fmt::format("{}:{}:{:.3f} ", who, line, sung);
            seen.partials += shown->sungWidth > 1 && shown->sungWidth < shown->rowWidth - 5 ? 1 : 0;
            if (line + 1 == static_cast<int>(lyrics.lines.size()) && !lastLineQueued) {
                // The song stays queued through its last line.
                lastLineQueued = true;
                EXPECT_EQ(CountRequests("karaoke/song/delete"), 0);
            }
            seen.lastLine = line;
            seen.lastSung = sung;
            seen.lines.insert(line);
        }
        if (shownBy == 2 && !singingFrame && followed[1].lastLine >= 1) {
            singingFrame = FramesWritten(heard);
        }
        if (shownBy == 0 && followed[0].lastLine >= 0 && followed[1].lastLine >= 0) {
            break;  // both hid the lyrics: the song is over
        }
    }
    for (const auto& seen : followed) {
        EXPECT_GE(seen.lines.size(), 3U);
        EXPECT_EQ(seen.lastLine, static_cast<int>(lyrics.lines.size()) - 1);
        // A loaded machine draws slowly, so only a few samples fall in each line.
        EXPECT_GE(seen.growths, 2) << "the sung part did not grow within a line: " << trace;
        EXPECT_GE(seen.partials, 2) << "no line was seen partly sung: " << trace;
    }

    // Then the song leaves the queue on both.
    EXPECT_TRUE(Waits(*listener, "当前无人点歌", 30)) << listener->StandardError();
    EXPECT_TRUE(Waits(*singer, "当前无人点歌", 10)) << singer->StandardError();
    EXPECT_EQ(CountRequests("karaoke/song/delete"), 1);

    // The listener heard the accompaniment and the voice while the song played, and no
    // accompaniment before it.
    ASSERT_TRUE(singingFrame);
    listener->Command("sleep 2");  // the recording is written once a second
    const auto samples = ReadHeard(heard);
    const std::int64_t window = kRate;
    ASSERT_GE(quietEnd, window);
    ASSERT_GE(static_cast<std::int64_t>(samples.size()), *singingFrame + 2 * window);
    const auto quiet = Spectrum(samples, quietEnd - window, window).Accompaniment();
    const Spectrum singing(samples, *singingFrame, window);
    const auto music = singing.Accompaniment();
    EXPECT_GT(music, 100 * quiet + 1e-7) << "accompaniment " << music << ", before the song " << quiet;
    const auto tone = singing.At(DemoVoice::Frequency);
    const auto beside = singing.At(DemoVoice::Frequency + 60) + singing.At(DemoVoice::Frequency - 60);
    EXPECT_GT(tone, 10 * beside) << "voice " << tone << ", beside it " << beside;

    for (auto* desktop : {singer.get(), listener.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

// The member boots into another room before the song, so that its slow start is over by then,
// and moves into the singer's room mid-song through the gift marquee.
TEST_F(SingingEndToEndTest, AMemberWhoComesInMidSongShowsTheSingersLineAndHearsIt) {
    const auto voice = folder.Path() / "voice.wav";
    const auto heard = folder.Path() / "heard.wav";
    ASSERT_TRUE(DemoVoice::Write(voice.string(), 180));
    const auto late = Enter(8, {"--room", "106", "--speaker", heard.string()});
    const auto singer = Enter(1, {"--mic", voice.string()});
    ASSERT_TRUE(late && singer);
    ASSERT_TRUE(Waits(*late, "录歌棚", 5));

    // The longest song with word-timed lyrics.
    ASSERT_EQ(singer->Command("tap select_music_button")["ok"], true) << singer->StandardError();
    ASSERT_EQ(singer->Command("wait-for 20 select_button")["ok"], true) << singer->StandardError();
    ASSERT_EQ(singer->Command("tap select_button 1")["ok"], true);
    ASSERT_EQ(singer->Command("wait-for 40 lyrics_item")["ok"], true) << singer->StandardError();
    const auto song = FetchedSong();
    ASSERT_TRUE(song);
    const auto lyrics =
        LyricsParser::Parse(LyricsType::Krc, Testing::PackedAssets() / "songs" / fmt::format("{}.krc", *song), 30);
    ASSERT_GE(lyrics.lines.size(), 3U);

    // Once the singer has begun the words, the marquee of a gift in the singer's room comes up
    // for the member, who taps it at once (its text scrolls in later).
    ASSERT_TRUE(WaitsForTheWordsToBeSung(*singer, lyrics, 60)) << singer->StandardError();
    {
        httplib::Client client("127.0.0.1", port);
        const nlohmann::json data{{"room", {{"id", 101}, {"name", "周末K歌房"}}},
                                  {"sender", {{"id", 10003}, {"name", "苏晴"}, {"icon", ""}}},
                                  {"receiver", {{"id", 10001}, {"name", "林小满"}, {"icon", ""}}},
                                  {"gift", {{"id", 1}, {"name", "跑车"}, {"selected_id", 0}}}};
        const nlohmann::json body{
            {"room", 106}, {"as", "service"}, {"command", "/global/gift/message"}, {"recv_id", 0}, {"data", data}};
        const auto answer = client.Post("/sandbox/push", body.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200);
    }
    ASSERT_EQ(late->Command("wait-for 20 noticeview", 30)["ok"], true) << late->StandardError();
    // The channel, and with it the speaker file, starts afresh in the new room.
    const auto inTheOtherRoom = ReadHeard(heard);
    ASSERT_GE(static_cast<std::int64_t>(inTheOtherRoom.size()), kRate);
    // The marquee slides in before it takes a tap.
    bool tapped = false;
    for (int attempt = 0; attempt < 60 && !tapped; ++attempt) {
        tapped = late->Command("tap noticeview")["ok"] == true;
        if (!tapped) {
            late->Command("sleep 0.25");
        }
    }
    ASSERT_TRUE(tapped) << late->StandardError();

    // In the singer's room the member shows the singer's place in the song, not the song's
    // start. A fresh view shows the opening rows and slides on once the first report is taken,
    // so the member is judged by the first rows at rest with words sung on them.
    ASSERT_EQ(late->Command("wait-for 40 lyrics_item", 50)["ok"], true) << late->StandardError();
    std::optional<std::int64_t> latePlace;
    std::int64_t singerPlace = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!latePlace && std::chrono::steady_clock::now() < until) {
        const auto lateShown = ReadLyrics(*late);
        const auto singerShown = ReadLyrics(*singer);
        latePlace = PlaceInSong(lyrics, lateShown);
        const auto singerAt = PlaceInSong(lyrics, singerShown);
        if (!latePlace || !singerAt) {
            latePlace.reset();
            late->Command("sleep 0.05");
            continue;
        }
        singerPlace = *singerAt;
    }
    ASSERT_TRUE(latePlace) << "the member showed no sung words" << late->StandardError();
    EXPECT_LT(std::abs(*latePlace - singerPlace), 4000)
        << "the member showed the song at " << *latePlace << " ms, the singer at " << singerPlace << " ms";
    const auto showingAt = FramesWritten(heard);

    // And hears the singer's voice and the accompaniment from then on.
    late->Command("sleep 2");  // the recording is written once a second
    const auto samples = ReadHeard(heard);
    ASSERT_GE(static_cast<std::int64_t>(samples.size()), showingAt + kRate);
    const auto quiet =
        Spectrum(inTheOtherRoom, static_cast<std::int64_t>(inTheOtherRoom.size()) - kRate, kRate).Accompaniment();
    const Spectrum showing(samples, showingAt, kRate);
    const auto music = showing.Accompaniment();
    EXPECT_GT(music, 100 * quiet + 1e-7) << "accompaniment " << music << ", in the other room " << quiet;
    const auto tone = showing.At(DemoVoice::Frequency);
    const auto beside = showing.At(DemoVoice::Frequency + 60) + showing.At(DemoVoice::Frequency - 60);
    EXPECT_GT(tone, 10 * beside) << "voice " << tone << ", beside it " << beside;

    for (auto* desktop : {singer.get(), late.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

// The singer changes the track, the voice preset, the pitch and both volumes on the sound
// sheet while singing; each change shows in what the listener (the music volume: the singer)
// hears in the seconds after it, against the seconds before it.
TEST_F(SingingEndToEndTest, WhatTheSingerChangesOnTheSoundSheetIsHeard) {
    const auto voice = folder.Path() / "voice.wav";
    const auto heard = folder.Path() / "heard.wav";
    const auto own = folder.Path() / "own.wav";
    ASSERT_TRUE(DemoVoice::Write(voice.string(), 180));
    const auto singer = Enter(1, {"--mic", voice.string(), "--speaker", own.string()});
    const auto listener = Enter(3, {"--speaker", heard.string()});
    ASSERT_TRUE(singer && listener);
    ASSERT_EQ(singer->Command("tap select_music_button")["ok"], true) << singer->StandardError();
    ASSERT_EQ(singer->Command("wait-for 20 select_button")["ok"], true) << singer->StandardError();
    ASSERT_EQ(singer->Command("tap select_button 1")["ok"], true);  // the longest song
    ASSERT_EQ(listener->Command("wait-for 40 lyrics_item")["ok"], true) << listener->StandardError();
    const auto played = FetchedSong();
    ASSERT_TRUE(played);
    const auto lyrics =
        LyricsParser::Parse(LyricsType::Krc, Testing::PackedAssets() / "songs" / fmt::format("{}.krc", *played), 30);
    ASSERT_FALSE(lyrics.lines.empty());
    // Away from the song sheet, which slides down, to the stage's sound button.
    ASSERT_EQ(singer->Command("tap-at 180 40")["ok"], true);
    bool opened = false;
    for (int attempt = 0; attempt < 80 && !opened; ++attempt) {
        opened = singer->Command("tap audio_effect_button")["ok"] == true;
        if (!opened) {
            singer->Command("sleep 0.25");
        }
    }
    ASSERT_TRUE(opened) << singer->StandardError();
    ASSERT_EQ(singer->Command("wait-for 10 switch_track_button")["ok"], true) << singer->StandardError();
    // The sheet slides up; the bars are dragged where it rests.
    const auto barPlace = [&] {
        const auto tree = singer->Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == "volume_bar") {
                return element["rect"].dump();
            }
        }
        return std::string();
    };
    std::string place = barPlace();
    for (int sample = 0; sample < 150; ++sample) {
        singer->Command("sleep 0.1");
        const auto next = barPlace();
        if (!next.empty() && next == place) {
            break;
        }
        place = next;
    }

    // Presses a point of a volume bar at `ratio` of its width and lets go there.
    const auto setVolume = [&](const std::string& bar, float ratio) {
        const auto tree = singer->Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == bar) {
                const auto& rect = element["rect"];
                const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
                const float from = rect[0].get<float>() + rect[2].get<float>() / 2;
                const float to = rect[0].get<float>() + rect[2].get<float>() * ratio;
                return singer->Command(fmt::format("drag {} {} {} {}", from, y, to, y))["ok"] == true;
            }
        }
        return false;
    };
    // Changes heard in different places are made together, so that all fit in one song.
    struct Case {
        int round;
        const char* name;
        std::function<bool()> change;
        std::filesystem::path file;
        // Of a window: what was heard, and the song's two sides where it was being played.
        std::function<double(const Spectrum& heard, const Spectrum& left, const Spectrum& right)> measure;
        std::function<bool(double was, double is)> holds;  // of the median windows before and after
    };
    const auto atLeast = [](double factor) { return [factor](double was, double is) { return is >= factor * was; }; };
    const auto atMost = [](double factor) { return [factor](double was, double is) { return is <= factor * was; }; };
    const Case cases[] = {
        // The melody's tones lie above the bass. Where the melody's share of the sound stands
        // between the song's two sides: 0 at the accompaniment's, 1 at the original's, both
        // moved alike by what the channel does to the sound.
        {1, "the original track brings in the melody",
         [&] { return singer->Command("tap switch_track_button")["ok"] == true; }, heard,
         [](const Spectrum& heard, const Spectrum& left, const Spectrum& right) {
             const auto share = [](const Spectrum& sound) {
                 return sound.Band(260, 700) / (sound.Band(55, 250) + 1e-12);
             };
             const double melody = std::log(share(right) / share(left));
             // Where the song holds too little melody to tell its sides apart, the window says nothing.
             return melody > std::log(2.0) ? std::log(share(heard) / share(left)) / melody
                                           : std::numeric_limits<double>::quiet_NaN();
         },
         [](double was, double is) { return is - was >= 0.5; }},
        // The recording volume goes from 4 times (a setting of 100) to 0.8 times.
        {0, "the microphone turned down", [&] { return setVolume("volume_bar", 0.2F); }, heard,
         [](const Spectrum& heard, const Spectrum&, const Spectrum&) { return heard.At(DemoVoice::Frequency); },
         atMost(0.5)},
        // The music volume is the singer's own: 50 of 100 at first. The gain over the song's.
        {0, "the music turned up", [&] { return setVolume("music_volume_bar", 0.98F); }, own,
         [](const Spectrum& heard, const Spectrum& left, const Spectrum&) {
             return heard.Accompaniment() / (left.Accompaniment() + 1e-12);
         },
         atLeast(2)},
        // The broken horn drives the voice into its third harmonic.
        {1, "the phonograph preset distorts the voice",
         [&] {
             // The presets' cells share their name with the seats' pictures under the sheet.
             const auto tree = singer->Command("tree");
             int seen = 0;
             int nth = -1;
             int preset = -1;
             for (const auto& element : tree["elements"]) {
                 preset = element["name"] == "effect_scrollview" ? 0 : preset;
                 if (element["name"] == "icon_image_view") {
                     nth = preset == 4 ? seen : nth;
                     preset += preset >= 0 ? 1 : 0;
                     ++seen;
                 }
             }
             return nth >= 0 && singer->Command(fmt::format("tap icon_image_view {}", nth))["ok"] == true;
         },
         heard,
         [](const Spectrum& heard, const Spectrum&, const Spectrum&) {
             return heard.At(3 * DemoVoice::Frequency) / (heard.At(DemoVoice::Frequency) + 1e-12);
         },
         atLeast(100)},
        // An octave up takes the bass out of its lowest band.
        {2, "twelve semitones up",
         [&] {
             bool tapped = true;
             for (int step = 0; step < 12; ++step) {
                 tapped = tapped && singer->Command("tap picth_add_button")["ok"] == true;
             }
             return tapped;
         },
         heard,
         [](const Spectrum& heard, const Spectrum&, const Spectrum&) {
             return heard.Band(55, 125) / (heard.Band(130, 260) + 1e-12);
         },
         atMost(0.1)},
    };
    // The song plays once the listener's first words are sung, which also brings in the melody.
    ASSERT_TRUE(WaitsForTheWordsToBeSung(*listener, lyrics, 60)) << listener->StandardError();
    // A change reaches the file a second or more after the tap (the file is written once a
    // second; under load the channel adds more), so the two seconds before the changes began
    // are set against the two from one and a half seconds after they were made.
    constexpr std::int64_t window = 32768;  // 0.68 s
    constexpr int windows = 3;
    constexpr std::int64_t delay = 3 * kRate / 2;
    std::map<const Case*, std::pair<std::int64_t, std::int64_t>> spans;  // first frames before and after
    for (int round = 0; round < 3; ++round) {
        std::map<std::filesystem::path, std::int64_t> began;
        for (const auto& file : {heard, own}) {
            began[file] = FramesWritten(file);
        }
        for (const auto& c : cases) {
            if (c.round == round) {
                ASSERT_TRUE(c.change()) << c.name << singer->StandardError();
            }
        }
        std::int64_t last = 0;
        for (const auto& c : cases) {
            if (c.round == round) {
                spans[&c] = {began[c.file] - windows * window, FramesWritten(c.file) + delay};
                last = std::max(last, spans[&c].second + windows * window);
            }
        }
        // The files grow as the programs play; a loaded machine only makes that slower.
        for (int wait = 0; wait < 240 && std::min(FramesWritten(heard), FramesWritten(own)) < last; ++wait) {
            listener->Command("sleep 0.25");
        }
    }
    EXPECT_EQ(listener->Command("wait-for 1 lyrics_item")["ok"], true) << "the song ended before the last change";

    // Where the music is weighed against the song, the two sides are placed in it together:
    // each follows the song's loudness, either side of it, in its own way (a change of gain or
    // track between them does not matter), and the second comes the frames between them later,
    // give or take 0.2 s. One side alone could fall on a repeated bar of the accompaniment,
    // where the melody differs. The median window of each side is taken, which a lost packet
    // or a note's attack does not move.
    const auto song = ReadSong(Testing::PackedAssets() / "songs" / fmt::format("{}.mp3", *played));
    ASSERT_FALSE(song.left.empty());
    const std::vector<double> songSides[] = {MusicEnvelope(song.left), MusicEnvelope(song.right)};
    std::map<std::filesystem::path, std::vector<float>> files;
    for (const auto& file : {heard, own}) {
        files[file] = ReadHeard(file);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& samples = files[c.file];
        const auto [before, after] = spans[&c];
        ASSERT_GE(before, 0);
        ASSERT_GE(static_cast<std::int64_t>(samples.size()), after + windows * window);
        const auto envelope = MusicEnvelope(samples);
        const auto bestOfSides = [&](std::int64_t first) {
            auto fit = LoudnessFit(envelope, first, windows * window, songSides[0]);
            const auto right = LoudnessFit(envelope, first, windows * window, songSides[1]);
            for (std::size_t at = 0; at < fit.size(); ++at) {
                fit[at] = std::max(fit[at], right[at]);
            }
            return fit;
        };
        const auto fitBefore = bestOfSides(before);
        const auto fitAfter = bestOfSides(after);
        const auto apart = (after - before) / kEnvelopeStep;
        constexpr std::int64_t slack = 20;
        double best = -5;
        std::int64_t songBefore = 0;
        std::int64_t songAfter = 0;
        for (std::int64_t at = 0; at < static_cast<std::int64_t>(fitBefore.size()); ++at) {
            for (auto later = at + apart - slack; later <= at + apart + slack; ++later) {
                if (later >= 0 && later < static_cast<std::int64_t>(fitAfter.size()) &&
                    fitBefore[static_cast<std::size_t>(at)] + fitAfter[static_cast<std::size_t>(later)] > best) {
                    best = fitBefore[static_cast<std::size_t>(at)] + fitAfter[static_cast<std::size_t>(later)];
                    songBefore = at * kEnvelopeStep;
                    songAfter = later * kEnvelopeStep;
                }
            }
        }
        std::string shown =
            fmt::format("song at {:.2f} and {:.2f} s (fit {:.2f}), windows ", static_cast<double>(songBefore) / kRate,
                        static_cast<double>(songAfter) / kRate, best / 2);
        const auto median = [&](std::int64_t first, std::int64_t inSong) {
            std::vector<double> values;
            for (int nth = 0; nth < windows; ++nth) {
                const auto at = std::min(inSong + nth * window, static_cast<std::int64_t>(song.left.size()) - window);
                values.push_back(c.measure(Spectrum(samples, first + nth * window, window),
                                           Spectrum(song.left, at, window), Spectrum(song.right, at, window)));
            }
            shown += fmt::format("{} | ", fmt::join(values, " "));
            std::erase_if(values, [](double value) { return !std::isfinite(value); });
            if (values.size() < 2) {
                return std::numeric_limits<double>::quiet_NaN();
            }
            std::ranges::sort(values);
            return values[(values.size() - 1) / 2];
        };
        const double was = median(before, songBefore);
        const double is = median(after, songAfter);
        ASSERT_TRUE(std::isfinite(was) && std::isfinite(is)) << "too few windows tell: " << shown;
        EXPECT_TRUE(c.holds(was, is)) << shown;
    }

    for (auto* desktop : {singer.get(), listener.get()}) {
        EXPECT_EQ(desktop->Command("quit")["ok"], true);
        EXPECT_EQ(desktop->WaitForExit(20), 0) << desktop->StandardError();
    }
}

}  // namespace
}  // namespace Ulvane
