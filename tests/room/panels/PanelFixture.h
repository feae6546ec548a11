#pragma once
#include "room/core/ChatManager.h"
#include "room/core/IRoomChannel.h"
#include "room/panels/ScriptedRoomFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

class QuietChannel final : public ISongChannel, public IRoomChannel {
public:
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
    void SwitchRole(int, bool) override {}
};

// A room's managers, the chat manager too, over the scripted back end; unscripted requests
// get an empty object and a refusal says "余额不足".
class PanelFixture : public ScriptedRoomFixture {
protected:
    ISongChannel& SongChannel() override { return channel; }
    std::string RefusalText() const override { return "余额不足"; }

    void SetUp() override {
        ScriptedRoomFixture::SetUp();
        chat = std::make_unique<ChatManager>(*room, *songs, channel, *im, scene);
    }
    void TearDown() override {
        StopServing();
        Settle();
        chat.reset();
        ScriptedRoomFixture::TearDown();
    }

    // The event reports sent so far, by name.
    std::vector<nlohmann::json> Reports(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& body : Asked(EventLog)) {
            if (body.value("event_name", "") == name) {
                found.push_back(body);
            }
        }
        return found;
    }

    QuietChannel channel;
    std::unique_ptr<ChatManager> chat;
};

}  // namespace Ulvane::Testing
