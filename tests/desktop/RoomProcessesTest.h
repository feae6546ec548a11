#pragma once
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A sandbox of the test's own and desktop programs that sign in to it, each driven as a user
// would through its driver. The programs share one data folder under the test's scratch folder.
class RoomProcessesTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The program as sample account `user` with `extra` options (a window of 360 by 780 units
    // unless they give a `--size`), once its room's main screen is up and the join's loading
    // overlay is gone.
    std::unique_ptr<DriverClient> Enter(int user, const std::vector<std::string>& extra = {});

    // What the seat row shows, as the names of its visible parts in order: an occupied seat
    // adds its microphone ("micophone_km" open, "micophone_bm" closed).
    static std::vector<std::string> SeatRow(DriverClient& desktop);
    static long Count(const std::vector<std::string>& row, const std::string& name);

    // Requests to the sandbox whose path ends with `path`, from sample account `user` when not
    // 0; none (and a failure) without an answer.
    std::vector<nlohmann::json> Requests(const std::string& path, int user = 0);
    int CountRequests(const std::string& path, int user = 0) { return static_cast<int>(Requests(path, user).size()); }

    // Whether `text` shows within `seconds`.
    static bool Waits(DriverClient& desktop, const std::string& text, int seconds = 20);

    static bool Taps(DriverClient& desktop, const std::string& what);
    // Whether an element named `name` shows within `seconds`.
    static bool Shows(DriverClient& desktop, const std::string& name, int seconds);

    // The owner picks `modeButton` in the settings sheet (switching games on first) and closes
    // the sheet, which is when the choice goes out.
    static void ChooseGame(DriverClient& owner, const std::string& modeButton);
    // `visitor` applies for the free seat of cell `cell` of the seat row and the owner accepts.
    static void TakeSeat(DriverClient& owner, DriverClient& visitor, int cell);

    // A message into room `room`'s group over the real broker, published with the login of
    // sample account `as` (0: the service), as a raw client would: a command with `data`, or
    // with `text` a chat line. `name` replaces the sender's shown name when not empty.
    void Push(int room, int as, const std::string& command, int recvId, const nlohmann::json& data);
    void PushText(int room, int as, const std::string& text, const std::string& name = {});

    struct Sound {
        double frequency = 0;
        double level = 0;  // root mean square
    };
    // The left channel of the last `seconds` that a speaker file holds so far (16-bit stereo
    // after a 44-byte header, whose sizes may lag: the data is read to the end).
    static Sound LastHeard(const std::filesystem::path& file, double seconds = 1.5);
    // A 440 Hz tone of `seconds` at level 0.35 in the scratch folder, for a microphone file.
    std::filesystem::path Tone(int seconds);

    // What the 3D room's seat-game chairs show on `desktop` ("chairs").
    static nlohmann::json Chairs(DriverClient& desktop);

    ScratchFolder folder;
    std::unique_ptr<DriverClient> sandbox;
    int port = 0;
};

}  // namespace Ulvane::Testing
