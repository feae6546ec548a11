#include "RoomProcessesTest.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ulvane::Testing {

void RoomProcessesTest::SetUp() {
    sandbox = std::make_unique<DriverClient>(
        ULVANE_SANDBOX_PROGRAM, std::vector<std::string>{"--port", "0", "--content", ULVANE_CONTENT_FOLDER, "--data",
                                                         (folder.Path() / "sandbox").string()});
    const auto line = sandbox->ReadLine();
    ASSERT_TRUE(line && line->starts_with("port ")) << sandbox->StandardError();
    ASSERT_EQ(sandbox->ReadLine(), "ready");
    port = std::stoi(line->substr(5));
}

std::unique_ptr<DriverClient> RoomProcessesTest::Enter(int user, const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{"--headless", "--drive", "--port", std::to_string(port), "--user",
                                       std::to_string(user), "--data", (folder.Path() / "desktop").string(),
                                       // Several programs draw the 3D room in software: small frames.
                                       "--size", "360x780"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    auto desktop = std::make_unique<DriverClient>(ULVANE_DESKTOP_PROGRAM, arguments);
    EXPECT_EQ(desktop->ReadLine(90), R"({"ok":true,"ready":true})") << desktop->StandardError();
    const auto room = desktop->Command("wait-for 90 more_button", 120);
    EXPECT_EQ(room["ok"], true) << room.dump() << desktop->StandardError();
    // The join's loading overlay goes once the channel is joined.
    desktop->Command("sleep 3");
    return desktop;
}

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

int RoomProcessesTest::CountRequests(const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get("/sandbox/requests");
    if (!answer) {
        ADD_FAILURE() << "the sandbox does not answer";
        return -1;
    }
    int count = 0;
    const auto log = nlohmann::json::parse(answer->body);
    for (const auto& request : log["data"]["list"]) {
        count += request["path"].get<std::string>().ends_with(path) ? 1 : 0;
    }
    return count;
}

bool RoomProcessesTest::Waits(DriverClient& desktop, const std::string& text, int seconds) {
    const auto shown = desktop.Command(fmt::format("wait {} {}", seconds, text), seconds + 10);
    return shown["ok"] == true;
}

}  // namespace Ulvane::Testing
