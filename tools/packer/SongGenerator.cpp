/*
 * Turns the songs described in a folder's songs.json into finished files held in memory: an MP3
 * and lyric text for each song, a video for those that ask for one, one looping stage video and an
 * index. Each description is first checked and converted into notes and chords timed in seconds.
 * The synthesiser and both lyric writers then read that same timed melody, which is what keeps the
 * words in step with the sound. Instruments add themselves into shared sample buffers, so they may
 * overlap freely, and levels are only settled once everything has been mixed. Any bad input
 * throws, and then no files are returned.
 */
#include "SongGenerator.h"

#include "AudioWriter.h"
#include "PackError.h"
#include "VideoWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
constexpr double Pi = std::numbers::pi;
constexpr int Rate = AudioWriter::Rate;
constexpr int BeatsPerBar = 4;
// Semitones above the tonic for scale degrees 1 to 7, so a degree is always looked up as degree -
// 1.
constexpr int Major[] = {0, 2, 4, 5, 7, 9, 11};

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds
    int midi = 0;
};

// One sung note with the character sung on it. The text may be empty in a song whose lyrics are
// "none", because there the counts of notes and characters need not agree.
struct Word {
    Note note;
    std::string text;
};

struct Line {
    std::vector<Word> words;
};

// A checked song with its times already in seconds. `chords` holds one scale degree per bar, so
// the number of chords alone fixes the length: 8 chords at 120 bpm last 8 * 4 * 0.5 = 16 seconds,
// whatever the melody does.
struct Song {
    int id = 0;
    std::string name;
    std::string artist;
    std::string lyrics;
    bool video = false;
    int tonic = 60;
    double beat = 0.5;  // seconds
    std::vector<int> chords;
    std::vector<Line> lines;
    double Duration() const { return static_cast<double>(chords.size()) * BeatsPerBar * beat; }
};

// Equal temperament with note 69 at 440 Hz: twelve semitones double the pitch, so 81 gives 880 Hz.
double Frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

// Splits UTF-8 by the lead byte of each character, which tells its length: below 0x80 one byte,
// below 0xE0 two, below 0xF0 three, else four. Spaces and punctuation count as characters too, so
// in a song with lyrics they need notes of their own.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Reads "5,:0.5"-style tokens from `at` seconds on; a rest has midi 0.
std::vector<Note> ParseNotes(const std::string& text, int tonic, double beat, double at, const std::string& where) {
    std::vector<Note> notes;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        // The digit is a scale degree from 1 to 7, or 0 for a rest. The range check also keeps the
        // later lookup in `Major` within its seven entries.
        const char degree = token[0];
        if (degree < '0' || degree > '7') {
            throw PackError(fmt::format("{}: '{}' is no note", where, token));
        }
        // Marks add up: each ' raises the note an octave and each , lowers it one, so "5,," lies
        // two octaves down.
        int octave = 0;
        std::size_t i = 1;
        for (; i < token.size() && (token[i] == '\'' || token[i] == ','); ++i) {
            octave += token[i] == '\'' ? 1 : -1;
        }
        double beats = 1;
        if (i < token.size()) {
            if (token[i] != ':') {
                throw PackError(fmt::format("{}: '{}' is no note", where, token));
            }
            // The whole rest of the token has to be a number: for "5,:0.5" i is 2, and stod must
            // use 6 - 2 - 1 = 3 characters. Writing !(beats > 0) rather than beats <= 0 turns away
            // NaN as well. The throw inside the block lands in the handler below, so bad syntax,
            // trailing characters and a length out of range all give the same message.
            try {
                std::size_t used = 0;
                beats = std::stod(token.substr(i + 1), &used);
                if (used != token.size() - i - 1 || !(beats > 0) || beats > 16) {
                    throw std::invalid_argument(token);
                }
            } catch (const std::exception&) {
                throw PackError(fmt::format("{}: '{}' has no length of 0 to 16 beats", where, token));
            }
        }
        // With tonic 60, "5," becomes 60 + 7 - 12 = 55. A rest stays 0 whatever octave marks it
        // carries, since 0 is how ReadSong recognises it.
        const int midi = degree == '0' ? 0 : tonic + Major[degree - '1'] + 12 * octave;
        notes.push_back({.start = at, .length = beats * beat, .midi = midi});
        at += beats * beat;
    }
    return notes;
}

// Only "video" may be left out, as may a line's "words". Any other missing key or wrong type
// throws the JSON library's own exception, which Generate turns into a PackError.
Song ReadSong(const Json& json, const std::string& where) {
    Song song{.id = json.at("id").get<int>(),
              .name = json.at("name").get<std::string>(),
              .artist = json.at("artist").get<std::string>(),
              .lyrics = json.at("lyrics").get<std::string>(),
              .video = json.value("video", false),
              .tonic = json.at("tonic").get<int>(),
              .beat = 60.0 / json.at("bpm").get<double>(),
              .chords = json.at("chords").get<std::vector<int>>()};
    const auto here = fmt::format("{} song {}", where, song.id);
    if (song.lyrics != "krc" && song.lyrics != "lrc" && song.lyrics != "none") {
        throw PackError(fmt::format("{}: \"lyrics\" is krc, lrc or none", here));
    }
    // Synthesise relies on both conditions: it indexes `Major` with chord - 1, and it takes size()
    // - 1 as the last bar, which would wrap round for an empty list.
    if (std::ranges::any_of(song.chords, [](int chord) { return chord < 1 || chord > 7; }) || song.chords.empty()) {
        throw PackError(fmt::format("{}: \"chords\" are scale degrees 1 to 7", here));
    }
    // The intro is given in bars: 2 bars at 120 bpm put the first line at 4 seconds. From here
    // `at` runs on through all lines, each starting where the one before ended.
    double at = json.at("intro").get<double>() * BeatsPerBar * song.beat;
    for (const auto& line : json.at("lines")) {
        const auto notes = ParseNotes(line.at("notes").get<std::string>(), song.tonic, song.beat, at, here);
        const auto words = Characters(line.value("words", std::string()));
        const auto sung = std::ranges::count_if(notes, [](const Note& note) { return note.midi != 0; });
        // Each sung note takes exactly one character and rests take none, so one character too
        // many or too few would shift every later word in the line.
        if (song.lyrics != "none" && static_cast<std::size_t>(sung) != words.size()) {
            throw PackError(fmt::format("{}: {} notes for the {} characters of \"{}\"", here, sung, words.size(),
                                        line.value("words", std::string())));
        }
        Line made;
        std::size_t next = 0;
        for (const auto& note : notes) {
            if (note.midi != 0) {
                made.words.push_back({note, next < words.size() ? words[next] : std::string()});
                ++next;
            }
            // Rests move the time on as well, so a rest at the end of a line delays the next line
            // although it leaves no word behind.
            at = note.start + note.length;
        }
        song.lines.push_back(std::move(made));
    }
    // The small allowance absorbs rounding from adding up many note lengths, so a melody that ends
    // exactly with the last chord is accepted.
    if (at > song.Duration() + 1e-6) {
        throw PackError(fmt::format("{}: the melody runs past the last chord", here));
    }
    return song;
}

// A sine whose phase turns by multiplication: cheap enough for every partial of every note.
class Oscillator {
public:
    // The cosine and sine of one sample's turn are worked out once. Each sample then costs four
    // multiplications instead of a call to sin.
    explicit Oscillator(double frequency)
        : _cos(std::cos(2 * Pi * frequency / Rate)), _sin(std::sin(2 * Pi * frequency / Rate)) {}
    // Turns the point (_x, _y) about the origin and returns its height before the turn, so the
    // first sample is 0 and a note starts without a jump. The new x waits in a local because the
    // new _y still needs the old _x.
    double Next() {
        const double value = _y;
        const double x = _x * _cos - _y * _sin;
        _y = _x * _sin + _y * _cos;
        _x = x;
        return value;
    }

private:
    double _cos;
    double _sin;
    double _x = 1;
    double _y = 0;
};

// Adds a struck string of up to six partials to `out`. `start` and `ring` are in seconds, and
// whatever would reach past the end of the buffer is dropped.
void AddPiano(std::vector<double>& out, double start, double ring, double midi, double gain) {
    const double f = Frequency(midi);
    const auto first = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(ring * Rate);
    for (int k = 1; k <= 6; ++k) {
        // Real strings are slightly stretched; the higher partials die sooner.
        const double partial = f * k * (1 + 0.0004 * k * k);
        // Stops at 0.4 of the sample rate, below the half at which a partial would fold back as a
        // false lower tone. Partials only rise with k, so the first one too high ends the loop.
        if (partial > Rate / 2.5) {
            break;
        }
        Oscillator oscillator(partial);
        // The decay as a factor per sample: over one second the first partial falls by e^-2.5 and
        // the sixth by e^-7, so the tone grows duller as it rings.
        const double fall = std::exp(-(1.6 + 0.9 * k) / Rate);
        double level = gain / std::pow(k, 1.4);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            // The level rises over 4 ms and falls to nothing over the last twelfth of a second,
            // because a sudden start or stop would click.
            const double attack = std::min(1.0, t * 250);
            const double release = std::min(1.0, (ring - t) * 12);
            out[first + i] += level * attack * release * oscillator.Next();
            level *= fall;
        }
    }
}

// A sustained chord tone. Two of its voices lie 0.3% above and below the main one and beat slowly
// against it, which keeps the held sound moving. It rings 0.6 seconds past `length`, so one bar's
// pad fades out while the next one swells.
void AddPad(std::vector<double>& out, double start, double length, double midi, double gain) {
    const double f = Frequency(midi);
    const double ring = length + 0.6;
    const auto first = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(ring * Rate);
    const double voices[][2] = {{f, 0.45}, {f * 1.003, 0.3}, {f * 0.997, 0.3}, {2 * f, 0.12}};
    for (const auto& [frequency, share] : voices) {
        Oscillator oscillator(frequency);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double attack = std::min(1.0, t / 0.35);
            const double release = t < length ? 1.0 : std::max(0.0, 1 - (t - length) / 0.6);
            out[first + i] += gain * share * attack * release * oscillator.Next();
        }
    }
}

void AddBass(std::vector<double>& out, double start, double length, double midi, double gain) {
    const double f = Frequency(midi);
    const double ring = length + 0.1;
    const auto first = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(ring * Rate);
    for (const auto& [frequency, share] : {std::pair{f, 1.0}, std::pair{2 * f, 0.3}}) {
        Oscillator oscillator(frequency);
        const double fall = std::exp(-1.8 / Rate);
        double level = gain * share;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double envelope = std::min(1.0, t * 150) * std::min(1.0, (ring - t) * 10);
            out[first + i] += level * envelope * oscillator.Next();
            level *= fall;
        }
    }
}

// The sung line: a few harmonics with a soft attack and a vibrato that grows in, like a voice or a flute.
void AddLead(std::vector<double>& out, const Note& note, double gain) {
    const double f = Frequency(note.midi);
    const double ring = note.length + 0.08;
    const auto first = static_cast<std::size_t>(note.start * Rate);
    const auto count = static_cast<std::size_t>(ring * Rate);
    // The phase is summed sample by sample because the vibrato keeps changing the frequency.
    // Computing it as frequency times time would make the phase jump with each change.
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // No vibrato for the first 0.18 seconds, then growing to 0.5% of the pitch at 0.48
        // seconds, so short notes stay straight.
        const double depth = 0.005 * std::clamp((t - 0.18) / 0.3, 0.0, 1.0);
        phase += 2 * Pi * f * (1 + depth * std::sin(2 * Pi * 5.5 * t)) / Rate;
        const double wave =
            std::sin(phase) + 0.32 * std::sin(2 * phase) + 0.14 * std::sin(3 * phase) + 0.05 * std::sin(4 * phase);
        const double attack = std::min(1.0, t / 0.03);
        const double sustain = 0.8 + 0.2 * std::exp(-t * 3);
        // The release starts 0.02 seconds before the written end, where ring - t is just 0.1 and
        // the factor therefore still 1, so there is no step. It ends 0.08 seconds after, under the
        // attack of a following note, which joins the two. Changing one of these three numbers
        // means changing the others.
        const double release = t < note.length - 0.02 ? 1.0 : std::max(0.0, (ring - t) / 0.1);
        out[first + i] += gain * attack * sustain * release * wave;
    }
}

// The chord's three tones at or above `floor`.
std::vector<int> ChordTones(const Song& song, int degree, int floor) {
    // Stacks thirds within the scale, then lifts each tone by octaves until it reaches `floor`, so
    // all chords share one register instead of leaping with their roots. Tonic 60, degree 5 and
    // floor 52 give 7, 11 and 2, lifted to 55, 59 and 62. After sorting, the first tone is the
    // lowest, not necessarily the root.
    std::vector<int> tones;
    for (int step = 0; step < 3; ++step) {
        const int index = (degree - 1 + 2 * step) % 7;
        int midi = song.tonic % 12 + Major[index];
        while (midi < floor) {
            midi += 12;
        }
        tones.push_back(midi);
    }
    std::ranges::sort(tones);
    return tones;
}

// Interleaved stereo: the accompaniment on the left, accompaniment and melody on the right.
std::vector<float> Synthesise(const Song& song) {
    const double duration = song.Duration();
    const auto frames = static_cast<std::size_t>(std::ceil(duration * Rate));
    std::vector<double> accompaniment(frames);
    std::vector<double> melody(frames);
    const double bar = BeatsPerBar * song.beat;
    const std::size_t last = song.chords.size() - 1;
    for (std::size_t index = 0; index < song.chords.size(); ++index) {
        const double start = static_cast<double>(index) * bar;
        const int chord = song.chords[index];
        const auto pad = ChordTones(song, chord, 52);
        const auto arpeggio = ChordTones(song, chord, 57);
        // The chord's root folded into the octave from 36 to 47: tonic 67 and degree 4 give 7 + 5
        // = 12, hence 36.
        const int bass = 36 + (song.tonic % 12 + Major[chord - 1]) % 12;
        if (index == last) {
            // The end: one struck chord that rings out.
            for (const int tone : arpeggio) {
                AddPiano(accompaniment, start, bar, tone, 0.07);
            }
            AddPiano(accompaniment, start, bar, arpeggio[0] + 12, 0.05);
            for (const int tone : pad) {
                // The pad rings 0.6 seconds and the bass 0.1 beyond the length given, so both
                // shortened lengths end 0.1 seconds before the song does rather than being cut
                // off.
                AddPad(accompaniment, start, bar - 0.7, tone, 0.045);
            }
            AddBass(accompaniment, start, bar - 0.2, bass, 0.2);
            continue;
        }
        for (const int tone : pad) {
            AddPad(accompaniment, start, bar, tone, 0.04);
        }
        // Eight half-beat steps through the sorted chord tones, where 3 means the lowest tone an
        // octave up. For a chord of 60, 64 and 67 this plays 60 67 64 67 72 67 64 67. The steps on
        // the beat are struck a little harder.
        const int pattern[] = {0, 2, 1, 2, 3, 2, 1, 2};
        for (int step = 0; step < 8; ++step) {
            const int tone = pattern[step] == 3 ? arpeggio[0] + 12 : arpeggio[pattern[step]];
            AddPiano(accompaniment, start + step * song.beat / 2, 0.9, tone, step % 2 == 0 ? 0.075 : 0.055);
        }
        AddBass(accompaniment, start, bar / 2, bass, 0.2);
        // Every second bar moves its bass up a fifth halfway through, the others repeat the root.
        AddBass(accompaniment, start + bar / 2, bar / 2, bass + (index % 2 == 0 ? 0 : 7), 0.16);
    }
    for (const auto& line : song.lines) {
        for (const auto& word : line.words) {
            AddLead(melody, word.note, 0.2);
        }
    }
    // Starts just above zero so that the division below holds even for silence.
    double peak = 1e-9;
    for (std::size_t i = 0; i < frames; ++i) {
        peak = std::max(peak, std::abs(accompaniment[i] + melody[i]));
    }
    // One scale serves both channels, which leaves the accompaniment equally loud on each side. It
    // brings the loudest point of the full mix to 0.85, short of full scale.
    const double scale = 0.85 / peak;
    std::vector<float> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Rate;
        // Fades in over 10 ms and out over the last 1.2 seconds.
        const double fade = std::clamp((duration - t) / 1.2, 0.0, 1.0) * std::min(1.0, t * 100);
        stereo[2 * i] = static_cast<float>(accompaniment[i] * scale * fade);
        stereo[2 * i + 1] = static_cast<float>((accompaniment[i] + melody[i]) * scale * fade);
    }
    return stereo;
}

int Ms(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000));
}

// Minutes, seconds and hundredths, the last cut off rather than rounded: 83456 ms becomes
// 01:23.45.
std::string Clock(int ms) {
    return fmt::format("{:02}:{:02}.{:02}", ms / 60000, ms / 1000 % 60, ms % 1000 / 10);
}

std::string Header(const Song& song) {
    return fmt::format("[ti:{}]\n[ar:{}]\n[length:{}]\n", song.name, song.artist, Clock(Ms(song.Duration())));
}

// Each line opens with its start and length in milliseconds, and each word's start counts from the
// start of its line. Two half-second notes from 4 seconds on give
// [4000,1000]<0,500,0>a<500,500,0>b. A rest between words shows only as a gap between one word's
// end and the next one's start.
std::string Krc(const Song& song) {
    auto text = Header(song);
    for (const auto& line : song.lines) {
        const int start = Ms(line.words.front().note.start);
        const auto& end = line.words.back().note;
        text += fmt::format("[{},{}]", start, Ms(end.start + end.length) - start);
        for (const auto& word : line.words) {
            text += fmt::format("<{},{},0>{}", Ms(word.note.start) - start, Ms(word.note.length), word.text);
        }
        text += "\n";
    }
    return text;
}

// Only the start of each line's first sung note is kept, and the characters are joined again into
// plain text.
std::string Lrc(const Song& song) {
    auto text = Header(song);
    for (const auto& line : song.lines) {
        text += "[" + Clock(Ms(line.words.front().note.start)) + "]";
        for (const auto& word : line.words) {
            text += word.text;
        }
        text += "\n";
    }
    return text;
}

// Added light often passes 255, and converting a double outside the byte's range is undefined, so
// the clamp has to come before the cast.
std::uint8_t Byte(double value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

// A cheap repeatable scatter for the stars.
double Scatter(int index, int salt) {
    auto x = static_cast<std::uint32_t>(index * 747796405U + salt * 2891336453U);
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    // The low 24 bits divided by 2^24 give a value from 0 up to but not including 1, so a product
    // with the width or height stays inside the picture. Different salts give one star unrelated
    // values for place, speed and twinkle.
    return (x & 0xFFFFFF) / static_cast<double>(0x1000000);
}

constexpr int VideoWidth = 480;
constexpr int VideoHeight = 270;
constexpr int VideoRate = 20;

// The song's own video: a night sky with a slowly turning band of light and twinkling stars.
std::string SkyVideo(double seconds) {
    // The background never changes, so it is computed once and shared by all frames. It shades
    // from (12, 14, 48) at the top to nearly (52, 26, 88) at the bottom.
    std::vector<double> sky(static_cast<std::size_t>(VideoWidth) * VideoHeight * 3);
    for (int y = 0; y < VideoHeight; ++y) {
        for (int x = 0; x < VideoWidth; ++x) {
            const double v = static_cast<double>(y) / VideoHeight;
            auto* pixel = &sky[(static_cast<std::size_t>(y) * VideoWidth + x) * 3];
            pixel[0] = 12 + 40 * v;
            pixel[1] = 14 + 12 * v;
            pixel[2] = 48 + 40 * v;
        }
    }
    // The band's brightness by whole pixels of distance from its middle.
    std::vector<double> glow(VideoWidth);
    // A table spares an exponential per pixel and frame. Brightness is down to about 0.61 at 30
    // pixels and 0.14 at 60.
    for (std::size_t step = 0; step < glow.size(); ++step) {
        glow[step] = std::exp(-static_cast<double>(step * step) / 1800);
    }
    const int frames = static_cast<int>(seconds * VideoRate);
    return VideoWriter::Encode(VideoWidth, VideoHeight, VideoRate, frames, [&](int index, std::uint8_t* rgb) {
        const double t = static_cast<double>(index) / VideoRate;
        // The band tilts between 0.25 and 0.45 radians and back in about 31 seconds. (nx, ny) is
        // the unit vector across it, so the dot product below is the distance in pixels from the
        // band's middle line.
        const double angle = 0.35 + 0.1 * std::sin(t * 0.2);
        const double nx = -std::sin(angle);
        const double ny = std::cos(angle);
        std::vector<double> shimmer(VideoWidth);
        for (int x = 0; x < VideoWidth; ++x) {
            shimmer[x] = 0.8 + 0.2 * std::sin(t + x * 0.01);
        }
        for (int y = 0; y < VideoHeight; ++y) {
            for (int x = 0; x < VideoWidth; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * VideoWidth + x) * 3;
                const double distance = (x - VideoWidth / 2.0) * nx + (y - VideoHeight / 2.0) * ny;
                // The distance is cut to whole pixels to index the table, and the minimum keeps it
                // from passing the last entry.
                const auto step = std::min<std::size_t>(static_cast<std::size_t>(std::abs(distance)), glow.size() - 1);
                const double band = glow[step] * shimmer[x];
                rgb[at] = Byte(sky[at] + 120 * band);
                rgb[at + 1] = Byte(sky[at + 1] + 90 * band);
                rgb[at + 2] = Byte(sky[at + 2] + 150 * band);
            }
        }
        // Stars come after the sky because they add to the bytes already written for this frame.
        for (int star = 0; star < 140; ++star) {
            const double x =
                std::fmod(Scatter(star, 1) * VideoWidth - t * (4 + 6 * Scatter(star, 2)) + VideoWidth, VideoWidth);
            const int sx = static_cast<int>(x);
            const int sy = static_cast<int>(Scatter(star, 3) * VideoHeight);
            // Brightness swings between 0.1 and 1, each star at its own speed and, through `star`
            // itself, its own starting point, so they do not blink together.
            const double twinkle = 0.55 + 0.45 * std::sin(t * (1 + 2 * Scatter(star, 4)) + star);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = sx + dx;
                    const int py = sy + dy;
                    // A star at the border loses the part outside. Without this test a column past
                    // the edge would land in the neighbouring row, and a row past it outside the
                    // frame.
                    if (px < 0 || py < 0 || px >= VideoWidth || py >= VideoHeight) {
                        continue;
                    }
                    const double weight = (dx == 0 && dy == 0 ? 1.0 : 0.3) * twinkle;
                    auto* pixel = &rgb[(static_cast<std::size_t>(py) * VideoWidth + px) * 3];
                    pixel[0] = Byte(pixel[0] + 230 * weight);
                    pixel[1] = Byte(pixel[1] + 225 * weight);
                    pixel[2] = Byte(pixel[2] + 200 * weight);
                }
            }
        }
    });
}

// The default video behind every other song: warm coloured lights sweeping over a dark stage; it loops.
std::string StageVideo() {
    constexpr double Seconds = 6;
    const double lights[][3] = {{255, 170, 80}, {255, 90, 140}, {150, 100, 255}};
    return VideoWriter::Encode(
        VideoWidth, VideoHeight, VideoRate, static_cast<int>(Seconds * VideoRate), [&](int index, std::uint8_t* rgb) {
            // One full turn over the 120 frames. Every motion below uses a whole multiple of
            // `turn`, so the frame after the last would equal the first and the loop has no seam.
            // A factor such as 1.5 would break that.
            const double turn = 2 * Pi * index / (Seconds * VideoRate);
            // A round light is a product of two bells, one across and one down.
            std::vector<double> across(3 * VideoWidth);
            // Since exp(-(a + b)) = exp(-a) * exp(-b), 480 + 270 values per light replace 480 *
            // 270 exponentials. The three lights lie one after another in each table, and the
            // strength of 0.7 is applied in `across` alone.
            std::vector<double> down(3 * VideoHeight);
            for (int light = 0; light < 3; ++light) {
                const double cx = VideoWidth * (0.5 + 0.35 * std::sin(turn + light * 2.1));
                const double cy = VideoHeight * (0.55 + 0.2 * std::cos(turn * 2 + light));
                for (int x = 0; x < VideoWidth; ++x) {
                    across[light * VideoWidth + x] = std::exp(-(x - cx) * (x - cx) / 5000) * 0.7;
                }
                for (int y = 0; y < VideoHeight; ++y) {
                    down[light * VideoHeight + y] = std::exp(-(y - cy) * (y - cy) / 5000);
                }
            }
            for (int y = 0; y < VideoHeight; ++y) {
                for (int x = 0; x < VideoWidth; ++x) {
                    // Sums stay in doubles over the dark base colour and are clamped once at the
                    // end, so the order of overlapping lights makes no difference.
                    double colour[3] = {30, 20, 24};
                    for (int light = 0; light < 3; ++light) {
                        const double power = across[light * VideoWidth + x] * down[light * VideoHeight + y];
                        for (int c = 0; c < 3; ++c) {
                            colour[c] += lights[light][c] * power;
                        }
                    }
                    auto* pixel = &rgb[(static_cast<std::size_t>(y) * VideoWidth + x) * 3];
                    for (int c = 0; c < 3; ++c) {
                        pixel[c] = Byte(colour[c]);
                    }
                }
            }
        });
}

}  // namespace

std::vector<SongFile> SongGenerator::Generate(const fs::path& folder) {
    const auto path = folder / "songs.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw PackError(fmt::format("{}: cannot be read", path.string()));
    }
    // With exceptions off, bad JSON comes back as a discarded value. The tests run in this order
    // because `json` is const, where [] on a missing key is undefined. A top level that is no
    // object fails at contains().
    const auto json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("songs") || !json["songs"].is_array()) {
        throw PackError(fmt::format("{}: malformed JSON or no \"songs\"", path.string()));
    }
    std::vector<SongFile> files;
    auto index = Json::array();
    for (const auto& description : json["songs"]) {
        Song song;
        try {
            song = ReadSong(description, path.string());
        } catch (const Json::exception& error) {
            throw PackError(fmt::format("{}: {}", path.string(), error.what()));
        }
        const auto name = std::to_string(song.id);
        files.push_back({name + ".mp3", AudioWriter::EncodeMp3(Synthesise(song))});
        // Songs carry both addresses; a word-timed song's line-timed file is there too.
        files.push_back({name + ".lrc", song.lyrics == "none" ? std::string() : Lrc(song)});
        if (song.lyrics == "krc") {
            files.push_back({name + ".krc", Krc(song)});
        }
        if (song.video) {
            files.push_back({name + ".mp4", SkyVideo(song.Duration())});
        }
        // The entry keeps what describes the song and leaves out melody and chords, so the
        // songs.json returned differs from the one read. The duration is in seconds, the same
        // value that sizes the audio and the song's own video.
        index.push_back({{"id", song.id},
                         {"name", song.name},
                         {"artist", song.artist},
                         {"duration", song.Duration()},
                         {"lyrics", song.lyrics},
                         {"video", song.video}});
    }
    // Made once after the loop, as it depends on no song.
    files.push_back({"stage.mp4", StageVideo()});
    files.push_back({"songs.json", Json{{"songs", index}}.dump(1)});
    return files;
}

}  // namespace Ulvane::Packer
