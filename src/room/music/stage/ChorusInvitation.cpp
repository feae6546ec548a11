/*
 * Turns the two chorus commands from the room's messages into prompts and toasts. An ask opens a
 * dialog whose buttons send the answer back to the inviter; an answer arriving on the inviter's
 * side ends as a toast. Nothing is remembered between the two: each command's data carries the
 * song it is about.
 */
#include "room/music/stage/ChorusInvitation.h"

#include "room/core/IMUserChorusInviteAnswerData.h"
#include "room/core/IMUserChorusInviteAskData.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/music/IPrompter.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <exception>

namespace Ulvane {

ChorusInvitation::ChorusInvitation(ImManager& imManager, IPrompter& prompter)
    : _imManager(imManager), _prompter(prompter) {
    auto& commands = _imManager.CommandManager();
    commands.RegisterUserCommand(
        IMUserCommand::ChorusInviteAsk,
        std::make_shared<IMUserCommandActionOf<IMUserChorusInviteAskData>>(
            _lifetime, [this](int, const IMUserProfile& sender, const IMUserChorusInviteAskData& data) {
                // The prompt shows the sender's name, while the answer is addressed to the
                // `user_id` in the data.
                ShowChorusInviteDlg(data.song_id, data.song_name, data.user_id, sender.name);
            }));
    commands.RegisterUserCommand(
        IMUserCommand::ChorusInviteAnswer,
        std::make_shared<IMUserCommandActionOf<IMUserChorusInviteAnswerData>>(
            _lifetime, [this](int, const IMUserProfile& sender, const IMUserChorusInviteAnswerData& data) {
                // Only an acceptance names sender and song; a refusal shows a fixed text.
                _prompter.Toast(data.agree ? fmt::format("{} 已接受《{}》的合唱邀请!", sender.name, data.song_name)
                                           : std::string("对方不接受邀请!"));
            }));
}

void ChorusInvitation::ShowChorusInviteDlg(int songId, std::string songName, int userId, std::string userName) {
    const auto text = fmt::format("{} 邀请你一起合唱 《{}》", userName, songName);
    // The alert may outlive the stage: its buttons answer only while this lives.
    const auto answer = [this, songId, songName, userId](bool agree) {
        // Both buttons carry their own copies of song and user, since the parameters are gone when
        // one is pressed.
        return _lifetime.Bind(
            [this, songId, songName, userId, agree] { ChorusInviteAnswer(songId, songName, userId, agree); });
    };
    _prompter.Ask("提示", text, "不接受", answer(false), "接受", answer(true));
}

void ChorusInvitation::ChorusInviteAnswer(int songId, std::string songName, int userId, bool agree) {
    try {
        _imManager.SendGroupCommand(
            IMUserCommand::ChorusInviteAnswer, userId,
            IMUserChorusInviteAnswerData{.song_id = songId, .song_name = std::move(songName), .agree = agree});
    } catch (const std::exception& error) {
        // The error stops here instead of reaching the prompt's button code; the invited user sees
        // its text, and the answer is not sent again.
        Platform::Log::Info("chorus answer not sent: {}", error.what());
        _prompter.Toast(error.what());
    }
}

}  // namespace Ulvane
