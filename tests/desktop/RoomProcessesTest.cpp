/*
 * Starts a sandbox server for the running test and drives desktop programs against it with text
 * commands answered in JSON. SetUp comes first, because it learns the port that Enter hands to the
 * programs and that the request log and the pushes use for HTTP. The screen helpers build on Taps,
 * Shows and Waits, while Requests and the pushes go to the sandbox directly, past the screens. The
 * sound helpers work on plain files, writing a tone for a microphone and measuring what a speaker
 * file has gathered.
 */
#include "RoomProcessesTest.h"

#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"
#include "sandbox/Accounts.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace Ulvane::Testing {

void RoomProcessesTest::SetUp() {
    sandbox = std::make_unique<DriverClient>(
        Testing::SandboxProgram(),
        std::vector<std::string>{"--port", "0", "--content", Testing::PackedAssets().string(), "--data",
                                 (folder.Path() / "sandbox").string()});
    // The sandbox was given port 0, so the number it really uses comes from its first line: "port
    // 40123" gives 40123 once the five characters before the number are cut off. Both lines are
    // read before the port is stored, so no program is started ahead of "ready".
    const auto line = sandbox->ReadLine();
    ASSERT_TRUE(line && line->starts_with("port ")) << sandbox->StandardError();
    ASSERT_EQ(sandbox->ReadLine(), "ready");
    port = std::stoi(line->substr(5));
}

std::unique_ptr<DriverClient> RoomProcessesTest::Enter(int user, const std::vector<std::string>& extra) {
    const auto data = (folder.Path() / "desktop").string();
    std::vector<std::string> arguments{"--headless",         "--drive", "--port", std::to_string(port), "--user",
                                       std::to_string(user), "--data",  data};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    if (std::ranges::find(extra, "--size") == extra.end()) {
        // Several programs draw the 3D room in software: small frames.
        arguments.insert(arguments.end(), {"--size", "360x780"});
    }
    auto desktop = std::make_unique<DriverClient>(Testing::DesktopProgram(), arguments);
    // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
    // value. After a failed start the caller therefore still gets a client, not null.
    EXPECT_EQ(desktop->ReadLine(90), R"({"ok":true,"ready":true})") << desktop->StandardError();
    // The second number outlasts the wait inside the command by 30 s, leaving time for the
    // program's own answer about a missing button.
    const auto room = desktop->Command("wait-for 90 more_button", 120);
    EXPECT_EQ(room["ok"], true) << room.dump() << desktop->StandardError();
    // The join's loading overlay goes once the channel is joined.
    desktop->Command("sleep 3");
    return desktop;
}

// Relies on the order of the element tree: names count from after "seat_scroll_view" up to
// "message_view_container", and unnamed elements are skipped. Without the scroll view the row is
// empty.
std::vector<std::string> RoomProcessesTest::SeatRow(DriverClient& desktop) {
    std::vector<std::string> row;
    bool inRow = false;
    const auto tree = desktop.Command("tree");
    for (const auto& element : tree["elements"]) {
        const auto name = element["name"].get<std::string>();
        if (name == "seat_scroll_view") {
            inRow = true;
        } else if (name == "message_view_container") {
            break;
        } else if (inRow && !name.empty()) {
            row.push_back(name);
        }
    }
    return row;
}

long RoomProcessesTest::Count(const std::vector<std::string>& row, const std::string& name) {
    return std::ranges::count(row, name);
}

std::vector<nlohmann::json> RoomProcessesTest::Requests(const std::string& path, int user) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get("/sandbox/requests");
    std::vector<nlohmann::json> found;
    if (!answer) {
        ADD_FAILURE() << "the sandbox does not answer";
        return found;
    }
    const auto log = nlohmann::json::parse(answer->body);
    for (const auto& request : log["data"]["list"]) {
        // Matches the end of the path only: "karaoke/room/join" would not find a request to
        // "karaoke/room/join/v2".
        if (request["path"].get<std::string>().ends_with(path) &&
            (user == 0 || request["user"] == Sandbox::Accounts::IdOfNumber(user))) {
            found.push_back(request);
        }
    }
    return found;
}

bool RoomProcessesTest::Waits(DriverClient& desktop, const std::string& text, int seconds) {
    const auto shown = desktop.Command(fmt::format("wait {} {}", seconds, text), seconds + 10);
    return shown["ok"] == true;
}

// Records the failure here with the program's error output and also returns it, so a caller can
// stop with ASSERT_TRUE or carry on. An index may follow the name, as in "select_button 0".
bool RoomProcessesTest::Taps(DriverClient& desktop, const std::string& what) {
    const auto answer = desktop.Command("tap " + what);
    EXPECT_EQ(answer["ok"], true) << what << ": " << answer.dump() << desktop.StandardError();
    return answer["ok"] == true;
}

bool RoomProcessesTest::Shows(DriverClient& desktop, const std::string& name, int seconds) {
    return desktop.Command(fmt::format("wait-for {} {}", seconds, name), seconds + 10)["ok"] == true;
}

void RoomProcessesTest::ChooseGame(DriverClient& owner, const std::string& modeButton) {
    ASSERT_TRUE(Taps(owner, "more_button"));
    ASSERT_TRUE(Shows(owner, "gamemodule_button", 10)) << owner.StandardError();
    owner.Command("sleep 1");  // the sheet slides in
    // The switch is tapped only when the mode button is not there within a second, so choosing a
    // second game leaves games switched on.
    if (!Shows(owner, modeButton, 1)) {
        ASSERT_TRUE(Taps(owner, "gamemodule_button"));
        ASSERT_TRUE(Shows(owner, modeButton, 5)) << owner.StandardError();
    }
    ASSERT_TRUE(Taps(owner, modeButton));
    // A tap above the sheet closes it.
    ASSERT_EQ(owner.Command("tap-at 180 40")["ok"], true);
    owner.Command("sleep 2");
}

void RoomProcessesTest::TakeSeat(DriverClient& owner, DriverClient& visitor, int cell) {
    ASSERT_TRUE(Taps(visitor, fmt::format("icon_image_view {}", cell)));
    ASSERT_TRUE(Shows(visitor, "apply_button", 10)) << visitor.StandardError();
    ASSERT_TRUE(Taps(visitor, "apply_button"));
    // The same element name serves both sides: the visitor's button applies, the owner's accepts.
    // Waiting for the owner's makes sure the application has arrived before it is tapped.
    ASSERT_TRUE(Shows(owner, "apply_button", 20)) << owner.StandardError();
    ASSERT_TRUE(Taps(owner, "apply_button"));
    owner.Command("sleep 3");
}

namespace {

void PostPush(int port, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Post("/sandbox/push", body.dump(), "application/json");
    // Stops before the body is parsed when there is no answer. The sandbox also reports a status
    // of its own inside the body, so both must be 200.
    ASSERT_TRUE(answer && answer->status == 200) << (answer ? answer->body : "no answer");
    EXPECT_EQ(nlohmann::json::parse(answer->body)["meta"]["status"], 200) << answer->body;
}

nlohmann::json Sender(int as) {
    return as == 0 ? nlohmann::json("service") : nlohmann::json(Sandbox::Accounts::IdOfNumber(as));
}

}  // namespace

void RoomProcessesTest::Push(int room, int as, const std::string& command, int recvId, const nlohmann::json& data) {
    PostPush(port, {{"room", room}, {"as", Sender(as)}, {"command", command}, {"recv_id", recvId}, {"data", data}});
}

void RoomProcessesTest::PushText(int room, int as, const std::string& text, const std::string& name) {
    nlohmann::json body{{"room", room}, {"as", Sender(as)}, {"text", text}};
    if (!name.empty()) {
        body["name"] = name;
    }
    PostPush(port, body);
}

RoomProcessesTest::Sound RoomProcessesTest::LastHeard(const std::filesystem::path& file, double seconds) {
    constexpr std::uintmax_t header = 44, frame = 4;
    // For a file shorter than the header the subtraction gives 0 instead of wrapping around, and
    // the division drops a frame that is only partly written.
    const auto frames = (std::filesystem::file_size(file) - std::min(header, std::filesystem::file_size(file))) / frame;
    const auto count = std::min<std::uintmax_t>(frames, static_cast<std::uintmax_t>(seconds * 48000));
    std::ifstream in(file, std::ios::binary);
    // With 100000 frames in the file and 1.5 s asked for, count is 72000 and reading starts at
    // byte 44 + 28000 * 4 = 112044. A shorter recording is read from its first frame.
    in.seekg(static_cast<std::streamoff>(header + (frames - count) * frame));
    std::vector<std::int16_t> samples(count * 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * frame));
    std::vector<float> left;
    double sum = 0;
    // Samples alternate left and right, so steps of two pick the left channel. Dividing by 32768
    // maps 16384 to 0.5.
    for (std::size_t at = 0; at < samples.size(); at += 2) {
        left.push_back(static_cast<float>(samples[at]) / 32768.0F);
        sum += static_cast<double>(left.back()) * left.back();
    }
    return {.frequency = Platform::EstimateFrequency(left),
            .level = left.empty() ? 0 : std::sqrt(sum / static_cast<double>(left.size()))};
}

std::filesystem::path RoomProcessesTest::Tone(int seconds) {
    const auto tone = folder.Path() / "tone.wav";
    Platform::WavWriter writer;
    EXPECT_TRUE(writer.Open(tone.string(), 1));
    Platform::SineGenerator sine(440);
    // One second of mono sound at 48000 samples, refilled for each second written: 3 seconds make
    // 144000 samples.
    std::vector<float> second(48000);
    for (int at = 0; at < seconds; ++at) {
        sine.Fill(second.data(), static_cast<int>(second.size()));
        writer.Write(second.data(), static_cast<int>(second.size()));
    }
    return tone;
}

nlohmann::json RoomProcessesTest::Chairs(DriverClient& desktop) {
    const auto answer = desktop.Command("chairs");
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    return answer["chairs"];
}

}  // namespace Ulvane::Testing
