/*
 * Checks the record layer that ULVANE_RECORD adds to plain structs: JSON writing and reading,
 * equality, hashing, a text form for logs and a dictionary view. The sample records mix required
 * and optional members, a nested record, a list and free JSON. Reading ignores unknown members but
 * turns bad input into ModelConvertExecption with a message that the tests search for the member's
 * name or the cause.
 */
#include "foundation/Model.h"

#include <gtest/gtest.h>

namespace Ulvane {

struct SampleUser {
    int id = 0;
    std::string name;
    std::optional<std::string> icon;
};
// The order of names here is the order in which members are written, so reordering them changes
// the JSON text.
ULVANE_RECORD(SampleUser, id, name, icon)

struct SampleSong {
    std::int64_t order_id = 0;
    double score = 0;
    float volume = 0.8f;
    bool choosen = false;
    SampleUser user;
    std::optional<SampleUser> chrous_user;
    // Copies of a List share their elements, which the equality test below depends on.
    List<int> tags;
    std::optional<Json> extra;
};
ULVANE_RECORD(SampleSong, order_id, score, volume, choosen, user, chrous_user, tags, extra)

struct OtherUser {
    // Has the same members as SampleUser on purpose: the equality test asserts that the two remain
    // distinct types.
    int id = 0;
    std::string name;
    std::optional<std::string> icon;
};
ULVANE_RECORD(OtherUser, id, name, icon)

struct SampleEvent {
    Json payload;
    std::optional<Json> extra;
};
ULVANE_RECORD(SampleEvent, payload, extra)

namespace {

// Returns the conversion error's message, or "no error" on success. Any other exception type
// escapes and fails the calling test.
std::string ReadError(std::string_view text) {
    try {
        FromJsonString<SampleSong>(text);
    } catch (const ModelConvertExecption& error) {
        return error.Message();
    }
    return "no error";
}

TEST(ModelTest, WritesMembersInOrderWithNullsFractionsAndUnescapedChinese) {
    // order_id needs more than 32 bits. The volume is left out, so its default is written as 0.8
    // without the extra digits of a float widened to double, and a whole score of 3 is written as
    // 3.0 to stay a fraction.
    SampleSong song{
        .order_id = 5000000000, .score = 3, .choosen = true, .user = {.id = 7, .name = "小明 \"q\"\n"}, .tags = {1, 2}};
    EXPECT_EQ(ToJsonString(song),
              R"({"order_id":5000000000,"score":3.0,"volume":0.8,"choosen":true,"user":{"id":7,"name":"小明 \"q\"\n",)"
              R"("icon":null},"chrous_user":null,"tags":[1,2],"extra":null})");
    EXPECT_EQ(ToJsonString(EmptyModel{}), "{}");
}

TEST(ModelTest, ReadsBackWhatItWroteIgnoringUnknownMembersAndLetterCase) {
    // "ORDER_ID" matches in spite of its case. The icon and chrous_user are absent and read as
    // empty because they are optional.
    const auto song = FromJsonString<SampleSong>(
        R"({"ORDER_ID":5000000000,"score":1.5,"volume":1,"choosen":false,"user":{"id":1,"name":"a","more":[1,{}]},)"
        R"("tags":[],"extra":{"k":[1]},"unknown":{"deep":true}})");
    EXPECT_EQ(song.order_id, 5000000000);
    EXPECT_EQ(song.score, 1.5);
    EXPECT_FALSE(song.user.icon.has_value());
    EXPECT_FALSE(song.chrous_user.has_value());
    ASSERT_TRUE(song.extra.has_value());
    EXPECT_EQ(song.extra->Dump(), R"({"k":[1]})");
    EXPECT_NO_THROW(FromJsonString<EmptyModel>(R"({"a":1})"));
}

TEST(ModelTest, BadInputIsATypedErrorNamingTheMember) {
    // Reading stops at the first bad member, so an empty object names order_id. Null and missing
    // have separate messages. 3000000000 does not fit a 32-bit int, whose largest value is
    // 2147483647. The byte 0xff is not valid UTF-8 and fails in the parser before members are
    // looked at.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({})", "Required property 'order_id' not found in JSON."},
        {R"({"order_id":null})", "Required property 'order_id' expects a value but got null."},
        {R"({"order_id":1,"score":1,"volume":1,"choosen":true,"user":{"id":"x","name":"a"},"tags":[]})",
         "Path 'user.id'"},
        {R"({"order_id":1,"score":1,"volume":1,"choosen":true,"user":{"id":3000000000,"name":"a"},"tags":[]})",
         "outside the range"},
        {R"({"order_id":1,"score":1,"volume":1,"choosen":true,"user":{"id":1,"name":"a"},"tags":[1,"2"]})",
         "Path 'tags[1]'"},
        {R"({"order_id":1,"score":1,"volume":1,"choosen":true,"user":{"id":1,"name":"a"}})",
         "Required property 'tags'"},
        {"{\"order_id\":1,\"name\":\"\xff\"}", "parse error"},
        {R"({"order_id":1,)", "parse error"},
    };
    for (const auto& entry : cases) {
        EXPECT_NE(ReadError(entry.json).find(entry.expected), std::string::npos)
            << entry.json << " gave: " << ReadError(entry.json);
    }
    EXPECT_THROW(FromJsonString<SampleSong>("null"), ModelConvertExecption);
    EXPECT_THROW(FromJsonString<SampleSong>("[]"), ModelConvertExecption);

    // A NUL byte does not end the text: neither what follows it nor a NUL inside a string passes.
    const std::string whole =
        R"({"order_id":1,"score":1,"volume":1,"choosen":true,"user":{"id":1,"name":"a"},"tags":[]})";
    EXPECT_EQ(ReadError(whole), "no error");
    // The NUL stands after the text, before it, and inside a string in the tags list. The last
    // piece is given its length of 5 because a plain C string would end at the NUL.
    for (const auto& text : {whole + std::string(1, '\0') + "garbage", std::string(1, '\0') + whole,
                             whole.substr(0, whole.size() - 2) + std::string("\"\0\"]}", 5)}) {
        EXPECT_NE(ReadError(text).find("NUL"), std::string::npos) << ReadError(text);
    }
}

TEST(ModelTest, DeeplyNestedInputIsRefusedWithoutCrashing) {
    // 100,000 open brackets could exhaust the stack of a recursive parser, so the depth limit must
    // refuse them first. That error also has to come before the complaint about the missing
    // members.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    const std::string text = R"({"order_id":1,"extra":)" + deep + "}";
    EXPECT_NE(ReadError(text).find("deeper"), std::string::npos);
}

TEST(ModelTest, RequiredMemberWithoutValueCannotBeWritten) {
    // The default payload is a JSON null, which a required member may not hold. The optional extra
    // holds the same null and is accepted.
    SampleEvent event{.extra = Json()};
    try {
        (void)ToJsonString(event);
        FAIL() << "wrote a null required member";
    } catch (const ModelConvertExecption& error) {
        EXPECT_NE(error.Message().find("Cannot write a null value for property 'payload'"), std::string::npos);
    }
    event.payload = Json::Object();
    EXPECT_EQ(ToJsonString(event), R"({"payload":{},"extra":null})");
}

TEST(ModelTest, EqualityIsByValueButListsByIdentityAndClonesShareLists) {
    SampleUser a{.id = 1, .name = "a"};
    SampleUser b = a;
    EXPECT_EQ(a, b);
    b.icon = "x";
    EXPECT_NE(a, b);

    SampleSong first{.tags = {1, 2}};
    SampleSong copy = first;
    EXPECT_EQ(first, copy);
    copy.tags.push_back(3);  // shared list: shows in both
    EXPECT_EQ(first.tags.size(), 3U);
    SampleSong rebuilt = first;
    // Holds the same three numbers in a new list. Lists compare by identity, so the records now
    // differ.
    rebuilt.tags = List<int>{1, 2, 3};
    EXPECT_NE(first, rebuilt);
    // The copies are equal because they share one list, and equal records must have equal hashes.
    EXPECT_EQ(HashOf(first), HashOf(copy));
    // Different record types with the same members are different types: no comparison compiles.
    static_assert(!std::is_same_v<SampleUser, OtherUser>);
}

TEST(ModelTest, TextFormListsMembersForLogs) {
    SampleUser user{.id = 2, .name = "b"};
    // An empty optional prints as nothing, which leaves two spaces before the closing brace.
    EXPECT_EQ(ToString(user), "SampleUser { id = 2, name = b, icon =  }");
    EXPECT_EQ(ToString(EmptyModel{}), "EmptyModel { }");
}

TEST(ModelTest, DictionaryHoldsPlainValues) {
    SampleSong song{.order_id = 9, .score = 0.5, .user = {.id = 1, .name = "n"}};
    // Scalars keep a plain type, an empty optional becomes std::monostate, and a nested record is
    // held as Json.
    const auto map = ToDictionary(song);
    EXPECT_EQ(std::get<std::int64_t>(map.at("order_id")), 9);
    EXPECT_EQ(std::get<double>(map.at("score")), 0.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(map.at("chrous_user")));
    EXPECT_TRUE(std::holds_alternative<Json>(map.at("user")));
}

}  // namespace
}  // namespace Ulvane
