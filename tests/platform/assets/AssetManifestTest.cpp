/*
 * Feeds hand-written JSON to AssetManifest::Parse and checks both ways it can end. A well-formed
 * document yields entries that Find returns by exact address, and a faulty one throws
 * AssetException with a text that names the offending member. WithEntry supplies a valid package
 * around the entry text, so most cases vary nothing but the entry itself.
 */
#include "platform/assets/AssetException.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/Sha256.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

const std::string kHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";  // "abc"

// The entry text goes between the brackets unparsed, so a case can pass a bare 3 or two objects
// joined by a comma.
std::string WithEntry(const std::string& entry) {
    return R"({"package":"GiftPackage","version":"7","entries":[)" + entry + "]}";
}

TEST(AssetManifestTest, ReadsEntriesAndFindsThemByAddress) {
    EXPECT_EQ(Sha256Of("abc"), kHash);
    // The digest is given in upper case and later compared with the lower-case kHash, so parsing
    // has to normalise it; files in the store are named by this digest.
    const auto manifest = AssetManifest::Parse(WithEntry(
        R"({"address":"Gift/rose.json","tags":["gift","boot"],"size":3,)"
        R"("sha256":")" +
        std::string("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD") + R"(","url":"files/rose"})"));
    EXPECT_EQ(manifest.Package(), "GiftPackage");
    EXPECT_EQ(manifest.Version(), "7");
    const auto* entry = manifest.Find("Gift/rose.json");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->sha256, kHash);
    EXPECT_EQ(entry->size, 3U);
    EXPECT_TRUE(entry->HasTag("boot"));
    EXPECT_FALSE(entry->HasTag("live"));
    // Lookup is case-sensitive: one differing letter means no entry, reported as null and not as
    // an exception.
    EXPECT_EQ(manifest.Find("gift/rose.json"), nullptr);
}

TEST(AssetManifestTest, BadManifestsAreErrorsThatNameTheMember) {
    // Holds the members without their braces, so the duplicate case can wrap the same text twice
    // and fail at entries[1], the second use of address "a".
    const std::string good = R"("address":"a","tags":["t"],"size":3,"sha256":")" + kHash + R"(","url":"f")";
    // Each pair is a document and a fragment its error must contain. The last document nests
    // 100,000 arrays: it must end in the same ordinary error as "[]", so parsing may not exhaust
    // the stack on the way.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"package\":", "malformed JSON"},
        {"[]", "the document must be an object"},
        {R"({"version":"1","entries":[]})", "package is missing"},
        {R"({"package":"P","version":1,"entries":[]})", "version must be a non-empty text"},
        {R"({"package":"P","version":"1","entries":{}})", "entries must be an array"},
        {WithEntry("3"), "entries[0] must be an object"},
        {WithEntry(R"({"address":"a","tags":["t"],"size":"3","sha256":")" + kHash + R"(","url":"f"})"),
         "entries[0].size must be a whole number"},
        {WithEntry(R"({"address":"a","tags":["t"],"size":-3,"sha256":")" + kHash + R"(","url":"f"})"),
         "entries[0].size must be a whole number"},
        {WithEntry("{" + good + "},{" + good + "}"), "entries[1].address repeats"},
        {WithEntry(R"({"address":"a","tags":["t"],"size":3,"sha256":"../../etc/passwd","url":"f"})"),
         "entries[0].sha256 must be 64 hexadecimal digits"},
        {WithEntry(R"({"address":"a","tags":[1],"size":3,"sha256":")" + kHash + R"(","url":"f"})"),
         "entries[0].tags[0] must be a text"},
        {WithEntry(R"({"address":"a","tags":["t"],"size":3,"sha256":")" + kHash + R"("})"),
         "entries[0].url is missing"},
        {std::string(100'000, '[') + std::string(100'000, ']'), "the document must be an object"},
    };
    for (const auto& [json, expected] : cases) {
        try {
            AssetManifest::Parse(json);
            // Reached when Parse returns normally. The text is cut to 200 characters because the
            // nested case is 200,000 long.
            ADD_FAILURE() << "accepted: " << json.substr(0, 200);
        } catch (const AssetException& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Ulvane::Platform
