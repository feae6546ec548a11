/*
 * Stands in for a real scene in tests by appending one line of text per call to a public list, so
 * a test can check which scene methods were called, in what order and with which noted arguments.
 * Nothing is shown or played. Arguments left out of a line, such as the seek position, the loop
 * flag or a character's clothes, cannot be checked through it.
 */
#pragma once
#include "room/core/RoomScene.h"

#include <string>
#include <vector>

namespace Ulvane::Testing {

// A room scene that only notes what it was told to show.
class FakeRoomScene final : public RoomScene {
public:
    std::vector<std::string> calls;

    void GameModeOperateState(int mode, int userId, int operate) override {
        calls.push_back("GameModeOperateState " + std::to_string(mode) + " " + std::to_string(userId) + " " +
                        std::to_string(operate));
    }
    // The callback is dropped and never run, so code that waits for it gets no answer from this
    // scene.
    void DrawLotsOperate(std::function<void(int)>) override { calls.emplace_back("DrawLotsOperate"); }
    void ShowDrawlotsEffect(int operate) override { calls.push_back("ShowDrawlotsEffect " + std::to_string(operate)); }
    void ResetSeatState() override { calls.emplace_back("ResetSeatState"); }
    bool ResetDrawLots() override {
        calls.emplace_back("ResetDrawLots");
        // This override also calls into the base class, besides taking its note.
        SetIsSongSing(false);
        return true;
    }
    void ChangeClothes(int userId, Character3DData) override {
        calls.push_back("ChangeClothes " + std::to_string(userId));
    }
    void PlayVideo(std::string url, double) override { calls.push_back("PlayVideo " + url); }
    void Seek(double) override { calls.emplace_back("Seek"); }
    void StopPlayVideo() override { calls.emplace_back("StopPlayVideo"); }
    void SetLoop(bool) override { calls.emplace_back("SetLoop"); }
    void OpenSendMessage(std::string userInfo) override { calls.push_back("OpenSendMessage " + userInfo); }

protected:
    void OnUserSeatChanged(int key, const std::shared_ptr<ChatSeat>&) override {
        calls.push_back("OnUserSeatChanged " + std::to_string(key));
    }
    // The note says ChangeGameMode, not this method's name, so mode 2 is noted as "ChangeGameMode
    // 2".
    void OnGameModeChanged(int gameMode) override { calls.push_back("ChangeGameMode " + std::to_string(gameMode)); }
};

}  // namespace Ulvane::Testing
