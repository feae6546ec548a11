/*
 * Checks how KRC and LRC lyric files are read, from raw bytes to a model of timed lines and tags.
 * Some tests write bytes to a fresh scratch file through the fixture and parse it; others call the
 * line, tag or decoding functions directly on a string. On the way a file is decoded, split into
 * lines and sorted into tags and lyrics, and a line that does not parse is dropped without failing
 * the rest. Table-driven tests trace the current row, so a failed expectation names its input.
 */
#include "room/music/KrcLyricsParser.h"
#include "room/music/LrcLyricsParser.h"
#include "room/music/LyricsFormatException.h"
#include "room/music/LyricsParser.h"
#include "room/music/LyricsSyntax.h"
#include "room/music/LyricsText.h"
#include "support/LogGuard.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

namespace fs = std::filesystem;

struct Word {
    int start;
    int duration;
    std::string word;
    bool operator==(const Word&) const = default;
    friend void PrintTo(const Word& value, std::ostream* out) {
        *out << "(" << value.start << ", " << value.duration << ", \"" << value.word << "\")";
    }
};

// Copies the words out so that expectations compare contents; the model's own lists compare by
// identity and would differ even when equal.
std::vector<Word> WordsOf(const LyricsLineModel& line) {
    std::vector<Word> words;
    for (const auto& word : line.words) {
        words.push_back({word.start, word.duration, word.word});
    }
    return words;
}

// `text` in `charset`, made with ICU so that no foreign file is kept in the tree.
std::string Encode(const std::string& text, const char* charset) {
    // ICU calls return at once when status already holds a failure, so one check after the last
    // call covers the whole chain.
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than UTF-8 has bytes: 你 is three bytes and one unit, the emoji
    // four bytes and two units. The length is cut to fit afterwards.
    std::u16string utf16(text.size() + 1, u'\0');
    int32_t length = 0;
    u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    utf16.resize(static_cast<std::size_t>(length));
    UConverter* converter = ucnv_open(charset, &status);
    std::string bytes(text.size() * 4 + 8, '\0');
    const auto written = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()), utf16.data(),
                                         static_cast<int32_t>(utf16.size()), &status);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

class LyricsParserTest : public ::testing::Test {
protected:
    // Numbers the files, so one test can hold several at once. The stream is a temporary and is
    // closed before the path is returned; binary mode keeps the line ends exactly as given.
    fs::path Write(const std::string& bytes) {
        const auto path = folder.Path() / ("lyrics" + std::to_string(++_files));
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    LyricsModel Lrc(const std::string& bytes, double duration = 100) {
        return LrcLyricsParser::Parse(Write(bytes), duration);
    }
    LyricsModel Krc(const std::string& bytes) { return KrcLyricsParser::Parse(Write(bytes), 0); }

    Testing::ScratchFolder folder;

private:
    int _files = 0;
};

TEST_F(LyricsParserTest, KrcLinesCarryTheirOwnTimeAndTheWordsOfMatchingTags) {
    // Only words whose third tag field is exactly 0 are kept: the third row drops b, whose field
    // is 1, and the fourth drops y, whose field is written 00. The time tag allows spaces and
    // signs, and text in front of it is ignored.
    const struct {
        const char* line;
        int start;
        int duration;
        const char* lyrics;
        std::vector<Word> words;
    } cases[] = {
        {"[1000,2500]<0,300,0>你<300,200,0>好", 1000, 2500, "你好", {{0, 300, "你"}, {300, 200, "好"}}},
        {"[1000,2500]", 1000, 2500, "", {}},
        {"[0,900]<0,300,0>a<300,300,1>b<600,300,0>c", 0, 900, "ac", {{0, 300, "a"}, {600, 300, "c"}}},
        {"lead[ -5 , +7 ]x<1,2,0> sp ace <3,4,00>y", -5, 7, " sp ace ", {{1, 2, " sp ace "}}},
        {"[10,20]<0,1,0>a[30,40]<0,1,0>b", 10, 20, "a", {{0, 1, "a"}}},
        {"[10,20]<0,1,0>a[no tag<0,1,0>b", 10, 20, "a[no tagb", {{0, 1, "a[no tag"}, {0, 1, "b"}}},
        {"[10,20]<0,1,0>a[x<0,1,0>]b", 10, 20, "a", {{0, 1, "a"}}},
        {"[10,20]<<0,1,0><>x<a,1,0>", 10, 20, "", {{0, 1, ""}}},
    };
    // A closed pair of brackets after the time tag ends the words, so the fifth row yields a
    // alone, while an unclosed bracket stays in the text. A tag followed directly by another "<"
    // gives a word with empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto line = KrcLyricsParser::ParseLine(c.line);
        EXPECT_EQ(line.start, c.start);
        EXPECT_EQ(line.duration, c.duration);
        EXPECT_EQ(line.lyrics, c.lyrics);
        EXPECT_EQ(WordsOf(line), c.words);
    }
}

TEST_F(LyricsParserTest, LrcLinesTakeTheirTimeAndAllTheTextAfterTheLeadingTags) {
    // A dot or comma makes a decimal fraction of a second, but a second colon starts whole
    // milliseconds: 12.34 is 12340 and 12:34 is 12034. Digits past the millisecond are cut, so
    // 0.0019 gives 1. Signs belong to their own part: -1:30 is -60000 + 30000 = -30000.
    // Angle-bracket times are removed from the text only if they read as a complete time.
    const struct {
        const char* line;
        int start;
        const char* text;
    } cases[] = {
        {"[00:12.34]hello", 12340, "hello"},
        {"[00:12:34]hello", 12034, "hello"},
        {"[01:02.50]x", 62500, "x"},
        {"[01:02:50]x", 62050, "x"},
        {"[00:12.345]x", 12345, "x"},
        {"[00:01.005]x", 1005, "x"},
        {"[00:00.0019]x", 1, "x"},
        {"[00:12]x", 12000, "x"},
        {"[00:.5]x", 500, "x"},
        {"[00:1:2:3]x", 1002, "x"},
        {"[-1:30]x", -30000, "x"},
        {"[00:-0.0005]x", 0, "x"},
        {"[00:10.00]", 10000, ""},
        {"[00:01.00][00:05.00]la", 1000, "la"},
        {"[ 2 : 3.5 ]a ] b", 123500, "a ] b"},
        {"[00:12,34]comma", 12340, "comma"},
        {"[00:12.00]星星 [和声] 落进海里", 12000, "星星 [和声] 落进海里"},
        {"[00:12.00][和声]星星", 12000, "[和声]星星"},
        {"[00:12.00][x:y]z", 12000, "[x:y]z"},
        {"[00:12.00]<00:12.00>Hello <00:12.50>world<00:13.10>", 12000, "Hello world"},
        {"[00:12.00]<00:12:50>a<1:02,5>b<01:02>c", 12000, "abc"},
        {"[00:12.00]a <3 b <x:1> <1:2.> <:1> <1:2", 12000, "a <3 b <x:1> <1:2.> <:1> <1:2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto line = LrcLyricsParser::ParseLine(c.line);
        EXPECT_EQ(line.start, c.start);
        // One line alone cannot tell when it ends, so its duration stays 0 until the whole file is
        // parsed.
        EXPECT_EQ(line.duration, 0);
        EXPECT_EQ(line.lyrics, c.text);
        EXPECT_EQ(WordsOf(line), (std::vector<Word>{{0, 0, c.text}}));
    }
}

TEST_F(LyricsParserTest, BadLinesAndNumbersThatDoNotFitAreRefused) {
    const char* krc[] = {"",
                         "hello",
                         "[1000]<0,1,0>a",
                         "[a,1]",
                         "[1,2",
                         "[2147483648,1]",
                         "[1,-2147483649]",
                         "[1,1]<99999999999,1,0>a",
                         "[1,1]<1,2147483648,0>a"};
    for (const auto* line : krc) {
        SCOPED_TRACE(line);
        EXPECT_THROW(KrcLyricsParser::ParseLine(line), LyricsFormatException);
    }
    // The tag must stand first, be closed and hold plain decimals, with no exponent, second point
    // or empty field. The 32-bit limit covers the sum too: 2147483 s plus 1000 ms is 2147484000
    // and is refused, though each part fits.
    const char* lrc[] = {"",
                         "hello",
                         " [00:01.00]x",
                         "[00.01]x",
                         "[00:01.00x",
                         "[a:01]x",
                         "[00:1.2.3]x",
                         "[00:.]x",
                         "[00:1e3]x",
                         "[00:1:]x",
                         "[35792:00]x",
                         "[35791:23.648]x",
                         "[00:2147484]x",
                         "[00:99999999999999999999.5]x",
                         "[0:2147483:1000]x"};
    for (const auto* line : lrc) {
        SCOPED_TRACE(line);
        EXPECT_THROW(LrcLyricsParser::ParseLine(line), LyricsFormatException);
    }
    // The exact edges: 35791 * 60000 + 23647 = 2147483647, and the negative side reaches one
    // further.
    EXPECT_EQ(LrcLyricsParser::ParseLine("[35791:23.647]x").start, 2147483647);
    EXPECT_EQ(LrcLyricsParser::ParseLine("[-35791:-23.648]x").start, -2147483648);
    EXPECT_EQ(KrcLyricsParser::ParseLine("[-2147483648,2147483647]").duration, 2147483647);
}

TEST_F(LyricsParserTest, TagLinesAreCollectedButNeverApplied) {
    // A digit in the key, as in [t1:x], rules a tag out, which also keeps times from counting as
    // tags. The value runs to the last closing bracket, so [ar:a]b]dropped gives a]b and the rest
    // is discarded.
    const struct {
        const char* line;
        bool meta;
        const char* key;
        const char* value;
    } cases[] = {
        {"[ti:Song name]", true, "ti", "Song name"},
        {"[offset:500]", true, "offset", "500"},
        {"[ar:a]b]dropped", true, "ar", "a]b"},
        {"[:]", true, "", ""},
        {"[a]b:c]", true, "a]b", "c"},
        {"[00:12.34]x", false, "", ""},
        {"[1000,2500]x", false, "", ""},
        {"[t1:x]", false, "", ""},
        {"[ti:x", false, "", ""},
        {"[ti]x:", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LrcLyricsParser::IsMeta(c.line), c.meta);
        EXPECT_EQ(KrcLyricsParser::IsMeta(c.line), c.meta);
        if (c.meta) {
            const auto meta = LyricsSyntax::MatchMeta(c.line);
            EXPECT_EQ(meta->key, c.key);
            EXPECT_EQ(meta->value, c.value);
        }
    }
    const auto model = Lrc("[offset:500]\n[ti:t]\n[00:01.00]a\n[00:02.00]b\n", 3);
    ASSERT_EQ(model.metas.size(), 2U);
    EXPECT_EQ(model.metas[0].key, "offset");
    EXPECT_EQ(model.metas[1].value, "t");
    ASSERT_EQ(model.lines.size(), 2U);
    EXPECT_EQ(model.lines[0].start, 1000);
    EXPECT_EQ(model.lines[1].start, 2000);
    EXPECT_TRUE(Krc("[ti:x]\n[ar:y]").lines.empty());
}

TEST_F(LyricsParserTest, LrcLinesLastUntilTheNextParsedLineAndTheLastUntilTheSongEnds) {
    auto model = Lrc("[00:01.00]a\n[ti:x]\nbad\n[00:04.00]b\n\n[00:09.00]c\n", 12.5);
    ASSERT_EQ(model.lines.size(), 3U);
    EXPECT_EQ(model.lines[0].duration, 3000);
    EXPECT_EQ(model.lines[1].duration, 5000);
    EXPECT_EQ(model.lines[2].duration, 3500);

    // Lines are sorted by start and equal starts keep file order, so b comes before c and lasts 0
    // ms. With a length of 0 the last line gets 0 - 5000 = -5000; the negative value is kept.
    model = Lrc("[00:05.00]a\n[00:02.00]b\n[00:02.00]c", 0);  // out of order, unknown length
    ASSERT_EQ(model.lines.size(), 3U);
    EXPECT_EQ(model.lines[0].lyrics, "b");
    EXPECT_EQ(model.lines[0].duration, 0);
    EXPECT_EQ(model.lines[1].lyrics, "c");
    EXPECT_EQ(model.lines[1].duration, 3000);
    EXPECT_EQ(model.lines[2].lyrics, "a");
    EXPECT_EQ(model.lines[2].duration, -5000);

    // The first difference, 2147483647 + 2147483648, is cut to 2147483647. The song length is cut
    // to that edge before the subtraction, so the last line gets 0 and not the maximum.
    model = Lrc("[-35791:-23.648]a\n[35791:23.647]b", 1e300);  // differences beyond 32 bits are held at the edge
    EXPECT_EQ(model.lines[0].duration, 2147483647);
    EXPECT_EQ(model.lines[1].duration, 0);
    EXPECT_EQ(Lrc("[00:01.00]a", 2.9999).lines[0].duration, 1999);
}

// Real files write a repeated chorus once, with every time it is sung.
TEST_F(LyricsParserTest, ALineWithSeveralTimesShowsAtEachAndLinesFollowTheirTimes) {
    const auto model =
        Lrc("[ti:歌]\n"
            "[00:01.00]一\n"
            "[00:03.00][00:20.00][00:10.00]副歌 [合] 唱\n"
            "[00:05.00]二\n"
            "[00:10.00]同时\n"
            "[00:30.00]尾\n",
            40);
    const std::vector<std::pair<int, std::string>> expected = {
        {1000, "一"},    {3000, "副歌 [合] 唱"},  {5000, "二"},  {10000, "副歌 [合] 唱"},
        {10000, "同时"}, {20000, "副歌 [合] 唱"}, {30000, "尾"},
    };
    ASSERT_EQ(model.lines.size(), expected.size());
    // Each is the gap to the next entry after sorting. The two entries at 10000 leave 0 for the
    // first, and the last gets 40000 - 30000 = 10000.
    const std::vector<int> durations = {2000, 2000, 5000, 0, 10000, 10000, 10000};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.lines[i].start, expected[i].first);
        EXPECT_EQ(model.lines[i].lyrics, expected[i].second);
        EXPECT_EQ(model.lines[i].duration, durations[i]);
        EXPECT_EQ(WordsOf(model.lines[i]), (std::vector<Word>{{0, 0, expected[i].second}}));
    }
    // Each showing has a word list of its own, as the views tell lines apart by identity.
    EXPECT_FALSE(model.lines[1].words == model.lines[3].words);
    // A time tag that does not read ends the tags; a first one that does not read drops the line.
    EXPECT_EQ(LrcLyricsParser::ParseLines("[00:01.00][99999999999:00]x").size(), 1U);
    // The second tag overflows, so it stays in the text instead of costing the line its first,
    // good time.
    EXPECT_EQ(LrcLyricsParser::ParseLines("[00:01.00][99999999999:00]x")[0].lyrics, "[99999999999:00]x");
    EXPECT_THROW(LrcLyricsParser::ParseLines("[99999999999:00][00:01.00]x"), LyricsFormatException);
}

TEST_F(LyricsParserTest, BadLinesAreLoggedAndSkippedAndGoodOnesSurvive) {
    // The three skipped lines are "hello", the one whose start does not fit 32 bits, and the blank
    // one; the tag line is not among them.
    const auto model = Krc("[ti:x]\nhello\n[1,2]<0,1,0>a\n[99999999999,1]<0,1,0>b\n\n[3,4]<0,1,0>c\n");
    ASSERT_EQ(model.lines.size(), 2U);
    EXPECT_EQ(model.lines[0].lyrics, "a");
    EXPECT_EQ(model.lines[1].lyrics, "c");
    const auto logged = Testing::LoggedSince(Platform::LogLevel::Info);
    const auto skipped = std::count_if(logged.begin(), logged.end(),
                                       [](const auto& entry) { return entry.find("KRC line") != std::string::npos; });
    EXPECT_EQ(skipped, 3);
}

TEST_F(LyricsParserTest, EncodingsAndLineEndsAreReadAsUtf8Lines) {
    const std::string text = "[ti:歌]\r\n[00:01.00]你好\r[00:02.00]世界\n[00:03.00]😀";
    const std::vector<std::string> expected = {"[ti:歌]", "[00:01.00]你好", "[00:02.00]世界", "[00:03.00]😀"};
    // ICU's converters for a fixed byte order write no mark, so these rows put one in front. The
    // UTF-32LE mark begins with the UTF-16LE one, so a decoder has to test for the longer mark
    // first.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", text},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text},
        {"UTF-16LE", "\xFF\xFE" + Encode(text, "UTF-16LE")},
        {"UTF-16BE", "\xFE\xFF" + Encode(text, "UTF-16BE")},
        {"UTF-32LE", std::string("\xFF\xFE\0\0", 4) + Encode(text, "UTF-32LE")},
        {"short GBK", Encode("[ti:歌]\r\n[00:01.00]你好\r[00:02.00]世界\n[00:03.00]一起唱歌吧", "GBK")},
        // Valid GB18030 too, but as rare characters; the detector is unsure of so little text.
        {"short Big5", Encode("[ti:歌]\r\n[00:01.00]你好\r[00:02.00]世界\n[00:03.00]一起唱歌吧", "Big5")},
        {"GB18030", Encode(text, "GB18030")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto want = expected;
        // GBK and Big5 have no code for the emoji, so the short rows end in a different line.
        if (std::string_view(c.name).starts_with("short")) {
            want.back() = "[00:03.00]一起唱歌吧";
        }
        EXPECT_EQ(LyricsText::ReadLines(Write(c.bytes)), want);
    }
    // Longer files in other encodings are recognised as what they are.
    const struct {
        const char* charset;
        const char* line;
    } songs[] = {
        {"GBK", "[00:05.20]风吹过我的窗"},
        {"Big5", "[00:05.20]風吹過我的窗"},
        {"Shift_JIS", "[00:05.20]こんにちは世界、歌を歌おう"},
    };
    for (const auto& song : songs) {
        SCOPED_TRACE(song.charset);
        const auto file = std::string("[ti:song]\n[00:01.00]") + song.line + "\n" + song.line + "\n" + song.line;
        const auto lines = LyricsText::ReadLines(Write(Encode(file, song.charset)));
        ASSERT_EQ(lines.size(), 4U);
        EXPECT_EQ(lines[3], song.line);
    }
    // Blank lines are kept, and an end after the last line adds nothing: "c\n" leaves no empty
    // string behind c.
    EXPECT_EQ(LyricsText::SplitLines("a\n\nb\r\n\r\nc\n"), (std::vector<std::string>{"a", "", "b", "", "c"}));
    EXPECT_EQ(LyricsText::SplitLines("\r\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(LyricsText::SplitLines("").empty());
}

TEST_F(LyricsParserTest, BrokenTextBecomesReplacementCharactersAndGoodLinesSurvive) {
    // A damaged UTF-8 file stays UTF-8.
    std::string damaged = "[00:01.00]你好\n[00:02.00]坏\xE4\n";
    for (int i = 0; i < 10; ++i) {
        damaged += "[00:03.00]一起唱歌吧\n";
    }
    const auto lines = LyricsText::ReadLines(Write(damaged));
    EXPECT_EQ(lines[0], "[00:01.00]你好");
    EXPECT_EQ(lines[1], "[00:02.00]坏\uFFFD");
    // A broken UTF-16 file: a lone surrogate and an odd last byte.
    const auto utf16 =
        LyricsText::Decode(std::string("\xFF\xFE"
                                       "a\0\x00\xD8"
                                       "b\0c",
                                       9));
    // The units are a, the lone surrogate 0xD800, b, and one byte left over. The literal is split
    // because a hex escape would take a following a or b as a further digit.
    EXPECT_EQ(utf16, "a\uFFFDb\uFFFD");
    const auto model = Lrc(std::string("\xFE\xFF\xD8", 3));
    EXPECT_TRUE(model.lines.empty());
}

TEST_F(LyricsParserTest, AMegabyteLineAndABinaryFileAreHandled) {
    const std::string big(1 << 20, 'x');
    // The middle line is a valid time tag followed by a megabyte of "<", none of them closed, so
    // it is kept without words. A matcher that recursed once per character could exhaust the stack
    // here.
    auto model = Krc("[0,1]<0,1,0>" + big + "\n[1,1]" + std::string(1 << 20, '<') + "\n[2,1]<0,1,0>z");
    ASSERT_EQ(model.lines.size(), 3U);
    EXPECT_EQ(model.lines[0].lyrics.size(), big.size());
    EXPECT_TRUE(model.lines[1].words.empty());
    EXPECT_EQ(model.lines[2].lyrics, "z");
    model = Lrc("[00:01.00]" + big + "\n[" + std::string(1 << 20, ':') + "\n[00:" + std::string(1 << 20, '9') +
                "]x\n[ti:" + big + "]");
    ASSERT_EQ(model.lines.size(), 1U);
    EXPECT_EQ(model.lines[0].lyrics.size(), big.size());
    EXPECT_EQ(model.metas[0].value.size(), big.size());

    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        // 7919 is odd, so the low byte passes through all 256 values before repeating, line ends,
        // brackets and zero included.
        binary += static_cast<char>((i * 7919) & 0xFF);
    }
    EXPECT_NO_THROW(Krc(binary));
    EXPECT_NO_THROW(Lrc(binary));
}

TEST_F(LyricsParserTest, AnEmptyFileHasNoLinesAndAMissingOneFails) {
    for (const auto type : {LyricsType::Krc, LyricsType::Lrc}) {
        const auto model = LyricsParser::Parse(type, Write(""), 30);
        EXPECT_TRUE(model.lines.empty());
        EXPECT_TRUE(model.metas.empty());
        EXPECT_THROW(LyricsParser::Parse(type, folder.Path() / "missing", 30), fs::filesystem_error);
        EXPECT_THROW(LyricsParser::Parse(type, folder.Path(), 30), fs::filesystem_error);
    }
    const auto huge = Write(std::string((std::size_t{64} << 20) + 1, '\n'));
    EXPECT_THROW(LyricsText::ReadLines(huge), fs::filesystem_error);
    const auto path = Write("[1000,2000]<0,1,0>a\n[00:01.00]b");
    EXPECT_EQ(LyricsParser::Parse(LyricsType::Krc, path, 9).lines[0].lyrics, "a");
    // A value outside the enumeration is parsed as LRC. The KRC line is then skipped, and b lasts
    // 9000 - 1000 = 8000.
    const auto lrc = LyricsParser::Parse(static_cast<LyricsType>(7), path, 9);
    ASSERT_EQ(lrc.lines.size(), 1U);
    EXPECT_EQ(lrc.lines[0].lyrics, "b");
    EXPECT_EQ(lrc.lines[0].duration, 8000);
}

TEST_F(LyricsParserTest, ModelsCompareTheirListsByIdentity) {
    const auto path = Write("[1,2]<0,1,0>a");
    // Two parses of one file build separate lists and so differ despite equal contents; a copy
    // shares the lists and stays equal.
    const auto first = KrcLyricsParser::Parse(path, 0);
    const auto second = KrcLyricsParser::Parse(path, 0);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == first);
    const auto copy = first;
    EXPECT_TRUE(copy == first);
}

}  // namespace
}  // namespace Ulvane
