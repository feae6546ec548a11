/*
 * Runs Packer::Pack over small content trees on disk and judges it by the files it writes and the
 * text of the PackError it throws. The fixture lays down a package that packs; a test then packs
 * it as it stands, or overwrites a file and packs again. Output is followed as a client would
 * follow it: the .version file gives the version, the version names the manifest, and the
 * manifest's urls lead to the entry files. Failing packs go through PackFailure, which turns the
 * exception into a string to search. The last test uses no fixture and packs the content found
 * under ULVANE_SOURCE_DIR.
 */
#include "PackError.h"
#include "Packer.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

// Replaces the file if it exists, which lets a test swap one fixture file for a faulty one. Parent
// folders are made first, so a test may also name a folder the fixture lacks, such as rooms/.
void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so a pack that
    // follows sees the whole text. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that can't be opened reads as empty text rather than failing here; a wrong path shows up
// later, in the caller's comparison or JSON parse.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The digest as lowercase hex, 64 characters for SHA-256's 32 bytes, worked out here with OpenSSL
// so the manifest's hash is checked against a separate calculation.
std::string Sha256(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The two-digit width keeps leading zeros: a byte of 10 must give "0a", or the text would
        // come out short and never match.
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(std::string_view png) {
    // Reads four bytes as a big-endian number, so 00 00 00 1E gives 30. The casts matter where
    // char is signed: a byte of 0x80 or more would otherwise turn negative and set the high bits
    // of the result.
    const auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_TRUE(png.starts_with("\x89PNG"));
    // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // which puts the width at byte 16 and the height at byte 20.
    return {word(16), word(20)};
}

// Stored as the module's theme.css. The layout below reaches it through its "theme" style and the
// "button" class.
constexpr std::string_view kTheme = ":root { --accent: #FF5543; }\n.button { background-color: var(--accent); }\n";
// The size of 10 by 6 is what the PNG checks build on: 30 by 18 at scale 3, and 10 by 6 at scale
// 1. Unequal sides also expose a swapped width and height.
constexpr std::string_view kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6"><circle cx="3" cy="3" r="3" fill="#FF5543"/></svg>)";
// Refers to a module sheet, a package sheet and a package picture, so one layout exercises each
// kind of lookup. The label's non-ASCII character makes the later byte-for-byte comparison
// sensitive to encoding.
constexpr std::string_view kLayout = R"(<Layout>
  <Style src="theme"/>
  <Style src="GUI_sheet"/>
  <Box name="panel" class="button" style="background-image: GUI_dot; width: 50%"><Label>好</Label></Box>
</Layout>)";

// A package with a picture, a sheet and a layout, and a module theme.
class PackerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so changes one test makes to these
    // files don't reach the next.
    PackerTest() {
        // The order of the entries matters, since the tests pick manifest entries by index: 0 is
        // the scaled dot, 2 the layout, 3 the big dot. Both dots come from the same file; the last
        // one's own scale of 1 overrides the package's 3.
        Write(Content() / "TinyPackage/package.json", R"({"package": "TinyPackage", "directory": "unity/assets/tiny/",
          "version": "v4", "scale": 3, "entries": [
            {"address": "GUI_dot", "file": "dot.svg", "tags": ["GUI"]},
            {"address": "GUI_sheet", "file": "sheet.css", "tags": ["GUI"]},
            {"address": "GUI_layout_panel", "file": "panel.xml", "tags": ["GUI", "Room_1"]},
            {"address": "GUI_big_dot", "file": "dot.svg", "tags": ["AssetsBundles"], "scale": 1}]})");
        Write(Content() / "TinyPackage/dot.svg", kDot);
        // No fixture file defines --dot, so this sheet packs only because var() carries a
        // fallback. The "unknown variable" case below has none and must fail.
        Write(Content() / "TinyPackage/sheet.css", ".panel-title { background-image: var(--dot, GUI_dot); }");
        Write(Content() / "TinyPackage/panel.xml", kLayout);
        Write(Resources() / "theme.css", kTheme);
        Write(Resources() / "PanelSettings.json", R"({"themeStyleSheet": "theme"})");
    }

    fs::path Content() const { return _folder.Path() / "content"; }
    fs::path Resources() const { return _folder.Path() / "resources"; }
    // The fixture never creates this folder. That is what lets a test take its absence as proof
    // that failing packs wrote nothing.
    fs::path Out() const { return _folder.Path() / "out"; }
    // Two environments are asked for, so the tests can check that each gets its own tree and that
    // a third name, Release, gets none.
    PackOptions Options() const {
        return {.content = Content(), .resources = Resources(), .out = Out(), .environments = {"Dev", "Online"}};
    }
    // The message of the failing pack.
    std::string PackFailure() {
        // Only PackError is caught. An exception of another type leaves this function and fails
        // the test, so a fault that isn't reported properly can't pass as an expected failure.
        try {
            Packer::Pack(Options());
        } catch (const PackError& error) {
            return error.what();
        }
        // Reached only when nothing was thrown. The empty string returned next also makes the
        // caller's fragment checks fail.
        ADD_FAILURE() << "the pack succeeded";
        return {};
    }

private:
    Testing::ScratchFolder _folder;
};

// Walks the output from the version file to the manifest to each entry, for both environments, and
// compares what the manifest claims with the bytes on disk.
TEST_F(PackerTest, WritesTheServerTreeWithVerifiableEntries) {
    const auto report = Packer::Pack(Options());
    // An ASSERT, because report[0] is read straight after and in the loop.
    ASSERT_EQ(report.size(), 1U);
    EXPECT_EQ(report[0].entries, 4U);

    for (const char* environment : {"Dev", "Online"}) {
        // The path joins the package's "directory" and "version" from package.json with the
        // platform and the environment.
        const fs::path folder = Out() / "unity/assets/tiny/v4/Android" / environment;
        const std::string version = Read(folder / "TinyPackage.version");
        EXPECT_EQ(version, report[0].version);
        // The contents version, not the package's "v4", is part of the manifest's file name.
        const auto manifest = Json::parse(Read(folder / ("TinyPackage_" + version + ".json")));
        EXPECT_EQ(manifest["package"], "TinyPackage");
        EXPECT_EQ(manifest["version"], version);
        ASSERT_EQ(manifest["entries"].size(), 4U);
        for (const auto& entry : manifest["entries"]) {
            // An entry's url is relative to the folder that holds the manifest.
            const std::string bytes = Read(folder / entry["url"].get<std::string>());
            EXPECT_EQ(entry["size"].get<std::size_t>(), bytes.size()) << entry["address"];
            EXPECT_EQ(entry["sha256"], Sha256(bytes)) << entry["address"];
        }
        const auto& dot = manifest["entries"][0];
        EXPECT_EQ(dot["address"], "GUI_dot");
        EXPECT_EQ(dot["tags"], Json::array({"GUI"}));
        // The package's scale of 3 applies to the 10 by 6 drawing, giving 30 by 18; the entry
        // checked next sets scale 1 and stays 10 by 6.
        EXPECT_EQ(PngSize(Read(folder / dot["url"].get<std::string>())), std::make_pair(30, 18));
        EXPECT_EQ(PngSize(Read(folder / manifest["entries"][3]["url"].get<std::string>())), std::make_pair(10, 6));
        EXPECT_EQ(manifest["entries"][2]["tags"], Json::array({"GUI", "Room_1"}));
        // A layout is checked when packed but shipped unchanged, byte for byte.
        EXPECT_EQ(Read(folder / manifest["entries"][2]["url"].get<std::string>()), kLayout);
    }
    EXPECT_FALSE(fs::exists(Out() / "unity/assets/tiny/v4/Android/Release"));
}

TEST_F(PackerTest, VersionFollowsTheContents) {
    const auto first = Packer::Pack(Options())[0].version;
    // Packing unchanged content again must give the same version, so nothing that differs between
    // runs, such as the time, may feed into it.
    EXPECT_EQ(Packer::Pack(Options())[0].version, first);
    Write(Content() / "TinyPackage/sheet.css", ".other { opacity: 0.5; }");
    const auto second = Packer::Pack(Options())[0].version;
    EXPECT_NE(second, first);
    // The old version's files do not linger beside the new ones.
    EXPECT_FALSE(fs::exists(Out() / "unity/assets/tiny/v4/Android/Dev" / ("TinyPackage_" + first + ".json")));
}

// One way to spoil the fixture: `text` becomes the whole content of `file`, and the pack must then
// fail with a message that holds each of the fragments.
struct Breakage {
    const char* what;
    const char* file;  // under the content folder, or "resources/..." for the module's
    const char* text;
    std::vector<const char*> message;  // fragments the failure must name
};

TEST_F(PackerTest, FailsNamingTheFileAndTheFault) {
    const Breakage cases[] = {
        {"dangling picture in a layout",
         "TinyPackage/panel.xml",
         R"(<Layout><Box style="background-image: GUI_missing_star"/></Layout>)",
         {"panel.xml line 1", "GUI_missing_star"}},
        {"dangling picture in a sheet",
         "TinyPackage/sheet.css",
         "\n.a { background-image: url(GUI_gone); }",
         {"sheet.css line 2", "GUI_gone"}},
        {"picture that is a layout",
         "TinyPackage/sheet.css",
         ".a { background-image: GUI_layout_panel; }",
         {"GUI_layout_panel", "not a picture"}},
        {"malformed layout", "TinyPackage/panel.xml", "<Layout>\n<Box>\n</Layout>", {"panel.xml line 3"}},
        {"layout that is not a Layout", "TinyPackage/panel.xml", "<Box/>", {"panel.xml", "<Box>"}},
        {"unknown sheet", "TinyPackage/panel.xml", R"(<Layout><Style src="nowhere"/></Layout>)", {"'nowhere'"}},
        {"bad declaration",
         "TinyPackage/panel.xml",
         R"(<Layout><Box style="width: wide"/></Layout>)",
         {"panel.xml line 1 <Box>", "width"}},
        {"unknown variable", "TinyPackage/sheet.css", ".a { color: var(--nothing); }", {"sheet.css", "--nothing"}},
        {"broken picture", "TinyPackage/dot.svg", "<svg", {"dot.svg", "not a picture"}},
        {"missing file",
         "TinyPackage/package.json",
         R"({"package": "TinyPackage", "directory": "t/", "version": "v1",
             "entries": [{"address": "a", "file": "absent.png", "tags": ["GUI"]}]})",
         {"package.json", "absent.png"}},
        {"file outside the package",
         "TinyPackage/package.json",
         R"({"package": "TinyPackage", "directory": "t/", "version": "v1",
             "entries": [{"address": "a", "file": "../TinyPackage/dot.svg", "tags": ["GUI"]}]})",
         {"package.json", "inside the package folder"}},
        {"repeated address",
         "TinyPackage/package.json",
         R"({"package": "TinyPackage", "directory": "t/", "version": "v1", "entries": [
             {"address": "a", "file": "dot.svg", "tags": ["GUI"]}, {"address": "a", "file": "dot.svg", "tags": ["GUI"]}]})",
         {"address 'a' is listed twice"}},
        {"misspelt member",
         "TinyPackage/package.json",
         R"({"package": "TinyPackage", "directory": "t/", "version": "v1", "entries": [], "scales": 2})",
         {"unknown member 'scales'"}},
        {"module layout naming a package picture",
         "resources/layout_boot.xml",
         R"(<Layout><Box style="background-image: GUI_dot"/></Layout>)",
         {"layout_boot.xml", "GUI_dot"}},
        {"template naming a missing layout",
         "resources/InitCanvas.json",
         R"({"name": "InitCanvas", "components": [{"type": "UIDocument", "layout": "layout_nowhere"}]})",
         {"InitCanvas.json", "layout_nowhere"}},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        const std::string_view file = broken.file;
        // "resources/" is 10 characters long, so "resources/layout_boot.xml" becomes
        // layout_boot.xml in the resources folder; other names are taken from the content folder.
        const fs::path path =
            file.starts_with("resources/") ? Resources() / file.substr(10) : Content() / std::string(file);
        // Empty stands for "was not there", which works because no fixture file is empty.
        const std::string before = fs::exists(path) ? Read(path) : std::string();
        Write(path, broken.text);
        const std::string message = PackFailure();
        for (const char* fragment : broken.message) {
            EXPECT_THAT(message, HasSubstr(fragment));
        }
        // Each case must start from a sound fixture, or its message would also carry the previous
        // case's fault. Files a case added, such as InitCanvas.json, are removed; the others get
        // their old text back.
        if (before.empty()) {
            fs::remove(path);
        } else {
            Write(path, before);
        }
    }
    // Nothing was written by the failing packs, and the fixture packs again once repaired.
    EXPECT_FALSE(fs::exists(Out()));
    EXPECT_NO_THROW(Packer::Pack(Options()));
}

TEST_F(PackerTest, ListsEveryProblemAndKeepsTheOldOutput) {
    // A good pack has to come first: the last check needs earlier output that the failing pack
    // could have damaged.
    Packer::Pack(Options());
    Write(Content() / "TinyPackage/panel.xml", R"(<Layout><Box style="background-image: GUI_a"/>
      <Box style="background-image: GUI_b"/></Layout>)");
    // Both dangling pictures must be in one message, so checking can't stop at the first fault.
    const std::string message = PackFailure();
    EXPECT_THAT(message, HasSubstr("2 problems"));
    EXPECT_THAT(message, HasSubstr("GUI_a"));
    EXPECT_THAT(message, HasSubstr("GUI_b"));
    EXPECT_TRUE(fs::exists(Out() / "unity/assets/tiny/v4/Android/Dev/TinyPackage.version"));
}

TEST_F(PackerTest, RefusesTemplatesThatNameAssetsNoPackageHoldsAndBrokenRoomDescriptions) {
    // Replaces the fixture's package. "Models_box" points at a drawing because this test is about
    // whether an address is listed, not about the model itself.
    Write(Content() / "TinyPackage/package.json", R"({"package": "TinyPackage", "directory": "t/", "version": "v1",
      "entries": [{"address": "Prefabs_stage", "file": "stage.json", "tags": ["AssetsBundles"]},
                  {"address": "Models_box", "file": "dot.svg", "tags": ["AssetsBundles"]}]})");
    // The box's model is listed, while the chair names a model and a controller that aren't, which
    // makes the two problems counted below.
    Write(Content() / "TinyPackage/stage.json", R"({"name": "Stage", "children": [
      {"name": "box", "components": [{"type": "Model", "address": "Models_box"}]},
      {"name": "chair", "components": [{"type": "Model", "address": "Models_gone"},
                                        {"type": "Animator", "controller": "Controllers_gone"}]}]})");
    auto message = PackFailure();
    EXPECT_THAT(message, HasSubstr("2 problems"));
    // The message locates the fault by the template's address, the child's name and the
    // component's type.
    EXPECT_THAT(message, HasSubstr("Prefabs_stage/chair Model: names Models_gone"));
    EXPECT_THAT(message, HasSubstr("Controllers_gone"));
    EXPECT_THAT(message, ::testing::Not(HasSubstr("Models_box,")));

    // The template is mended first, so the room description is the only fault left to report.
    Write(Content() / "TinyPackage/stage.json", R"({"name": "Stage"})");
    Write(Content() / "rooms/rooms.json", R"({"rooms": [{"scene": "Default"}]})");
    EXPECT_THAT(PackFailure(), HasSubstr("rooms.json: rooms[0]"));
    // Valid JSON, but a bare array instead of an object with a "rooms" member.
    Write(Content() / "rooms/rooms.json", "[]");
    EXPECT_THAT(PackFailure(), HasSubstr("\"rooms\" array"));
}

// The project's own content: it packs, and it holds what the screens load by name.
TEST(PackerContent, RealContentPacks) {
    const char* source = std::getenv("ULVANE_SOURCE_DIR");
    // Must stop the test here, since a path can't be built from a null pointer.
    ASSERT_NE(source, nullptr);
    Testing::ScratchFolder folder;
    const fs::path root = source;
    // Only the output goes to the scratch folder; the source tree is just read from.
    const auto report = Packer::Pack({.content = root / "content",
                                      .resources = root / "src/app/resources",
                                      .out = folder.Path() / "out",
                                      .environments = {"Dev"}});
    // The number of packages in the project's content; adding or removing one means changing it
    // here.
    EXPECT_EQ(report.size(), 8U);
    // Holds the package's directory and version as written in its package.json. If those change,
    // this path must too, or Read returns empty text and the JSON parse throws.
    const fs::path common = folder.Path() / "out/unity/assets/common/v5/Android/Dev";
    const auto version = Read(common / "CommonPackage.version");
    const auto manifest = Json::parse(Read(common / ("CommonPackage_" + version + ".json")));
    std::set<std::string> addresses;
    for (const auto& entry : manifest["entries"]) {
        addresses.insert(entry["address"].get<std::string>());
    }
    for (const char* layout : {"GUI_layout_alertview", "GUI_layout_toast", "GUI_layout_loading_view"}) {
        EXPECT_TRUE(addresses.contains(layout)) << layout;
    }
    // Sixteen frames addressed by number, GUI_1 to GUI_16, with both ends included.
    for (int frame = 1; frame <= 16; ++frame) {
        EXPECT_TRUE(addresses.contains(fmt::format("GUI_{}", frame))) << frame;
    }
    const fs::path defaults = folder.Path() / "out/unity/assets/v30/Android/Dev";
    const auto defaultVersion = Read(defaults / "DefaultPackage.version");
    std::set<std::string> rooms;
    const auto defaultManifest = Json::parse(Read(defaults / ("DefaultPackage_" + defaultVersion + ".json")));
    for (const auto& entry : defaultManifest["entries"]) {
        rooms.insert(entry["address"].get<std::string>());
    }
    for (const char* room : {"Prefabs_Room", "Prefabs_RoomQMR", "Prefabs_Player_Default", "Prefabs_Player_RoomQMR",
                             "Prefabs_RC", "Models_zhuanyi", "Controllers_zhuanyi", "Audio_like_1"}) {
        EXPECT_TRUE(rooms.contains(room)) << room;
    }
    // The stage screen's loop ships beside the packages, as an MPEG-4 file.
    const auto clip = Read(folder.Path() / "out/StreamingAssets/515.mp4");
    // Checked before substr, which throws when its start lies beyond the end of the text.
    ASSERT_GT(clip.size(), 1000U);
    // An MP4 file begins with a box whose first 4 bytes are its size and whose next 4 are its
    // type, "ftyp".
    EXPECT_EQ(clip.substr(4, 4), "ftyp");
}

}  // namespace
}  // namespace Ulvane::Packer
