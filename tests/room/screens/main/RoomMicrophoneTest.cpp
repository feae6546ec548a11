/*
 * Checks who may switch the local microphone and what a switch sets off. Commands are handed
 * straight to OnMicophoneOperate, while the viewer's own toggles travel to the sandbox back end
 * and are awaited by polling. The two hooks write into `icons` and `pictures`, so a test can tell
 * a change of the local recording flag from a change on the screen. MakeManagers has to run before
 * MakeMicrophone, which keeps a reference into the bundle.
 */
#include "room/screens/main/RoomMicrophone.h"

#include "RoomFixture.h"
#include "support/LogGuard.h"

#include "platform/base/Lifetime.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Ulvane::Testing {
namespace {

class RoomMicrophoneTest : public RoomFixture {
protected:
    void MakeMicrophone() {
        microphone = std::make_unique<RoomMicrophone>(
            *managers, RoomMicrophone::Hooks{.updateGuestMicophone =
                                                 [this](int index, int operate) { icons.emplace_back(index, operate); },
                                             .showRecordState = [this](bool on) { pictures.push_back(on); }});
        microphone->RegisterHandlers();
    }
    void TearDown() override {
        // The microphone was built on *managers, which the base TearDown destroys, so it has to go
        // first.
        microphone.reset();
        RoomFixture::TearDown();
    }
    bool RecordEnable() const { return managers->GetSongManager().RecordEnable; }

    std::unique_ptr<RoomMicrophone> microphone;
    std::vector<std::pair<int, int>> icons;
    std::vector<bool> pictures;
};

TEST_F(RoomMicrophoneTest, OnlyTheOwnersCommandForTheOwnSeatSwitchesTheMicrophone) {
    SignIn(3);
    MakeManagers();
    MakeMicrophone();
    Seat(2, accountId);
    // Starts from a closed microphone, so a command that is wrongly obeyed shows up as a change to
    // true.
    managers->GetSongManager().RecordEnable = false;
    const int stranger = 10005;

    microphone->OnMicophoneOperate(stranger, {.index = 2, .operate = 1});  // forged
    EXPECT_FALSE(RecordEnable());
    microphone->OnMicophoneOperate(ownerId, {.index = 4, .operate = 1});  // somebody else's seat
    EXPECT_FALSE(RecordEnable());
    EXPECT_TRUE(pictures.empty());

    microphone->OnMicophoneOperate(ownerId, {.index = 2, .operate = 1});
    EXPECT_TRUE(RecordEnable());
    microphone->OnMicophoneOperate(ownerId, {.index = 2, .operate = 0});
    EXPECT_FALSE(RecordEnable());
    EXPECT_EQ(pictures, (std::vector<bool>{true, false}));
}

TEST_F(RoomMicrophoneTest, AnUnseatedUserIgnoresEvenTheOwner) {
    SignIn(3);
    MakeManagers();
    MakeMicrophone();
    managers->GetSongManager().RecordEnable = false;
    // The index -1 is also what a lookup for an unseated user could yield, so comparing the two
    // numbers alone would let this command through.
    microphone->OnMicophoneOperate(ownerId, {.index = -1, .operate = 1});
    EXPECT_FALSE(RecordEnable());
}

TEST_F(RoomMicrophoneTest, TheOwnersToggleOffTheSeatsGoesThroughTheBackEndWithIndexMinusOne) {
    Call("/karaoke/karaoke/room/join/v2", {{"room_id", RoomId}});
    MakeManagers();
    MakeMicrophone();
    ASSERT_TRUE(RecordEnable());
    // Reads off the requests made so far, so the loop below sees just those that follow the
    // toggle.
    Arrivals();
    // Without a wanted state the call flips the present one: recording is on, so the back end is
    // asked for state 0, the icon hook gets {-1, 0} and the picture hook gets false.
    microphone->SendMicrophoneRequest(-1, std::nullopt);
    ASSERT_TRUE(PollUntil([&] { return !pictures.empty(); }));
    EXPECT_FALSE(RecordEnable());
    EXPECT_EQ(icons, (std::vector<std::pair<int, int>>{{-1, 0}}));
    bool asked = false;
    for (const auto& arrival : Arrivals()) {
        if (arrival.path == "karaoke/room/user/turnMicrophoneState") {
            asked = true;
            EXPECT_NE(arrival.body.find("\"state\":0"), std::string::npos) << arrival.body;
        }
    }
    EXPECT_TRUE(asked);
}

TEST_F(RoomMicrophoneTest, TheBareUpdateOnlyTellsTheBackEnd) {
    Call("/karaoke/karaoke/room/join/v2", {{"room_id", RoomId}});
    MakeManagers();
    MakeMicrophone();
    Arrivals();
    // This path is expected to leave both hooks silent, so the task itself has to report when the
    // answer is in.
    bool done = false;
    Platform::Lifetime lifetime;
    lifetime.Start([&]() -> Platform::Task<> {
        co_await microphone->UpdateMicrophoneRequest(0);
        done = true;
    });
    ASSERT_TRUE(PollUntil([&] { return done; }));
    EXPECT_TRUE(RecordEnable()) << "the local microphone stays as it was";
    EXPECT_TRUE(icons.empty());
    EXPECT_TRUE(pictures.empty());
    int asked = 0;
    for (const auto& arrival : Arrivals()) {
        if (arrival.path == "karaoke/room/user/turnMicrophoneState") {
            ++asked;
            EXPECT_NE(arrival.body.find("\"state\":0"), std::string::npos) << arrival.body;
        }
    }
    EXPECT_EQ(asked, 1);
}

TEST_F(RoomMicrophoneTest, ARefusedRequestChangesNothing) {
    SignIn(3);
    MakeManagers();
    MakeMicrophone();
    SignIn(0);  // the back end refuses a request without an account
    Testing::ExpectErrorLog("麦克风状态");
    microphone->SendMicrophoneRequest(-1, true);
    // The condition is never met, so this simply polls for one second and gives the refusal time
    // to arrive. A test that nothing happens has no event to wait for.
    PollUntil([] { return false; }, 1);
    EXPECT_TRUE(pictures.empty());
    EXPECT_TRUE(icons.empty());
}

TEST_F(RoomMicrophoneTest, AMissingIdIsNobody) {
    MakeManagers();
    MakeMicrophone();
    EXPECT_FALSE(microphone->IsSingerOrChorus());  // no song
    Call("/karaoke/karaoke/song/choose", {{"room_id", RoomId}, {"song_id", 1001}});
    managers->GetSongManager().RefreshChoosenSongList(0);
    ASSERT_TRUE(PollUntil([&] { return managers->GetSongManager().CurrentSong().has_value(); }));
    // Makes sure the song has no partner, since the last check below depends on that field being
    // absent.
    ASSERT_FALSE(managers->GetSongManager().CurrentSong()->chrous_user);
    EXPECT_TRUE(microphone->IsSingerOrChorus());  // the chooser sings
    SignIn(3);
    EXPECT_FALSE(microphone->IsSingerOrChorus());
    // If a missing partner were read as id 0, it would equal the id of somebody who is not signed
    // in, and that person would count as the chorus.
    SignIn(0);  // no account and no partner: still nobody
    EXPECT_FALSE(microphone->IsSingerOrChorus());
}

}  // namespace
}  // namespace Ulvane::Testing
