/*
 * Runs the light, answer, mark and draw-lots games on a room's screen. Song play states and
 * GameOperate messages can both lead to RefreshGameModeUI, which decides the buttons this user
 * sees. Taps send GameOperate messages and, for a lamp or a mark, also apply the choice to the
 * local scene. In the answer game a press goes to the owner, whose client picks the winner and
 * tells the group. InitGameMode has to run first, since it finds the views and registers both
 * callbacks. The scene is held weakly, so each use locks it and copes with its absence.
 */
#include "room/screens/games/SeatGames.h"

#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/screens/games/AnswerView.h"
#include "room/screens/games/LightView.h"
#include "room/screens/games/MarkView.h"

#include "foundation/AccountManager.h"
#include "platform/base/Log.h"
#include "ui/ToastDelegate.h"

#include <string>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

void ShortToast(const std::string& text) {
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

// Visibility, not display: the green lamp is a child of the red one and shows alone.
void Shown(const std::shared_ptr<View>& view, bool shown) {
    // Null is accepted because a layout may lack any of these views.
    if (view) {
        view->Root().SetStyle({.visibility = shown ? Platform::Visibility::Visible : Platform::Visibility::Hidden});
    }
}

}  // namespace

SeatGames::SeatGames(SeatManagers managers) : _managers(std::move(managers)) {}

int SeatGames::OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    // Zero stands for no account, and IsSeated tests for it.
    return account ? account->Id : 0;
}

bool SeatGames::IsSeated() const {
    const auto scene = _managers.scene.lock();
    return scene && OwnId() != 0 && scene->GameModeIsSeated();
}

bool SeatGames::IsSinging() const {
    return _managers.songs.IsCurrentSing();
}

// The calls here pass 0 as `recvId`, except for an answer press, which names the owner as its
// receiver.
void SeatGames::Send(int recvId, GameMode mode, int operate) {
    _managers.im.SendGroupCommand(
        IMUserCommand::GameOperate, recvId,
        RoomGameOperate{.userId = OwnId(), .mode = static_cast<int>(mode), .operate = operate});
}

std::shared_ptr<Button> SeatGames::Bind(View& screen, std::string_view name, void (SeatGames::*tap)()) {
    auto button = screen.FindViewByName<Button>(name);
    if (button) {
        button->SetOnClickListener([this, tap](Button&) { (this->*tap)(); });
    }
    return button;
}

void SeatGames::InitGameMode(View& screen) {
    _lightButton = Bind(screen, "light_button", &SeatGames::TapLight);
    _lightRed = screen.FindViewByName<View>("light_red");
    _lightGreen = screen.FindViewByName<View>("light_green");
    _answerButton = Bind(screen, "answer_button", &SeatGames::TapAnswer);
    _answerGrey = screen.FindViewByName<View>("answer_grey");
    _markButton = Bind(screen, "mark_button", &SeatGames::TapMark);
    _drawlotsButton = Bind(screen, "drawlots_button", &SeatGames::TapDrawLots);
    _drawlotsReset = Bind(screen, "drawlots_reset", &SeatGames::TapDrawLotsReset);

    _managers.im.CommandManager().RegisterUserCommand(
        IMUserCommand::GameOperate, std::make_shared<IMUserCommandActionOf<RoomGameOperate>>(
                                        _lifetime, [this](int sendId, const IMUserProfile&, RoomGameOperate data) {
                                            OnGameOperate(sendId, data);
                                        }));
    _managers.roomInfo.RegisterMusicPlayStateAction(_lifetime, [this](int state) {
        Log::Info("歌曲播放状态:{}", state);
        GameModeStateUpdate(state);
    });
    // Runs after the lookups above because it hides the views through those fields.
    RefreshGameModeUI(GameMode::None, 0);
    if (auto scene = _managers.scene.lock()) {
        scene->ChangeGameMode(static_cast<int>(_managers.roomInfo.RoomGameMode()));
    }
}

void SeatGames::RefreshGameModeUI(GameMode mode, int option) {
    Log::Info("刷新模式 {} {}", static_cast<int>(mode), option);
    // Each refresh clears the flag, so TapMark accepts a new mark afterwards.
    _isMark = false;
    for (const auto& view : {_lightButton, _lightRed, _lightGreen, _markButton, _answerGrey, _answerButton,
                             _drawlotsReset, _drawlotsButton}) {
        Shown(view, false);
    }
    switch (mode) {
        case GameMode::Light:
            // A seated user who is not singing gets exactly one view: option 1 shows the choice
            // button, 2 the green lamp, anything else the red one. Choosing red passes 3 here;
            // UpdateGameMode passes 0, which also gives red.
            if (IsSeated() && !IsSinging()) {
                Shown(_lightButton, option == 1);
                Shown(_lightRed, option != 1 && option != 2);
                Shown(_lightGreen, option == 2);
            }
            break;
        case GameMode::Answer:
            // Unlike the lamp and the mark, the answer button does not exclude the singer.
            if (IsSeated()) {
                ShowAnswerButton(option == AnswerStart);
            }
            break;
        case GameMode::Mark:
            if (IsSeated() && !IsSinging()) {
                Shown(_markButton, option != 2);
            }
            break;
        case GameMode::DrawLots:
            if (_managers.roomInfo.IsOwner()) {
                ShowDrawlotsButton(true);
            }
            break;
        case GameMode::None:
            break;
    }
}

void SeatGames::GameModeStateUpdate(int state) {
    // The reset comes first because it hides every game button; after the refresh below it would
    // hide what that had just shown.
    ResetSeatAndUI();
    auto& room = _managers.roomInfo;
    const auto mode = room.RoomGameMode();
    if ((mode == GameMode::Light || mode == GameMode::Mark) && state == 1) {
        RefreshGameModeUI(mode, 1);
    }
    Log::Info("当前游戏模式:{} 状态{}", static_cast<int>(mode), state);
    if (state != Offer) {
        return;
    }
    if (mode == GameMode::DrawLots) {
        if (room.IsOwner()) {
            RefreshGameModeUI(GameMode::DrawLots, 0);
        }
    } else if (mode == GameMode::Answer) {
        Send(0, GameMode::Answer, AnswerAnnounce);
        if (room.IsOwner()) {
            AnswerView::Create(_lifetime.Bind([this] {
                if (auto scene = _managers.scene.lock()) {
                    // Clearing the flag opens the round: the owner's client accepts an AnswerPress
                    // only while it is false.
                    scene->SetIsStartAnswer(false);
                }
                Send(0, GameMode::Answer, AnswerStart);
            }))->Show();
        }
    }
}

void SeatGames::ResetSeatAndUI() {
    RefreshGameModeUI(GameMode::None, 0);
    if (auto scene = _managers.scene.lock()) {
        scene->ResetSeatState();
    }
}

void SeatGames::ShowAnswerButton(bool isanswer) {
    Shown(_answerButton, isanswer);
    Shown(_answerGrey, !isanswer);
}

void SeatGames::ShowDrawlotsButton(bool isdrawlots) {
    Shown(_drawlotsButton, isdrawlots);
    Shown(_drawlotsReset, !isdrawlots);
}

void SeatGames::UpdateGameMode() {
    RefreshGameModeUI(_managers.roomInfo.RoomGameMode(), 0);
}

// Applies a game message from the group. The sender is matched in two ways, as the owner and as
// the user the message names, and a sender id of 0 matches neither. For example, a message from
// user 12 that names user 15 has `fromPlayer` false, so no lamp or mark from it is applied to the
// scene.
void SeatGames::OnGameOperate(int sendId, const RoomGameOperate& data) {
    Log::Info("游戏模式:{} 用户id:{} 操作:{}", data.mode, data.userId, data.operate);
    auto& room = _managers.roomInfo;
    const bool fromOwner = sendId != 0 && sendId == room.OwnerId();
    const bool fromPlayer = sendId != 0 && sendId == data.userId;
    auto scene = _managers.scene.lock();
    switch (static_cast<GameMode>(data.mode)) {
        case GameMode::Answer:
            if (data.operate == AnswerWinner && fromOwner) {
                if (scene) {
                    scene->GameModeOperateState(data.mode, data.userId, AnswerWinner);
                }
            } else if (data.operate == AnswerPress && fromPlayer && room.IsOwner()) {
                // The first press wins. If users 7 and 9 both press, the press of 7 finds the flag
                // false, sets it and is announced; that of 9 then finds it true and is dropped.
                if (!scene || scene->IsStartAnswer()) {
                    return;
                }
                scene->SetIsStartAnswer(true);
                _managers.im.SendGroupCommand(
                    IMUserCommand::GameOperate, 0,
                    RoomGameOperate{.userId = data.userId, .mode = data.mode, .operate = AnswerWinner});
                // The owner's own scene is updated directly, without waiting for the message just
                // sent.
                scene->GameModeOperateState(data.mode, data.userId, AnswerWinner);
                scene->SetIsSongSing(false);
            } else if (data.operate == AnswerStart && fromOwner) {
                RefreshGameModeUI(GameMode::Answer, AnswerStart);
            }
            return;
        case GameMode::DrawLots:
            if (!fromOwner || !scene) {
                return;
            }
            if (data.operate == DrawReset) {
                scene->ResetDrawLots();
            } else {
                scene->ShowDrawlotsEffect(data.operate);
            }
            return;
        default:
            break;
    }
    if (data.operate == Offer) {
        RefreshGameModeUI(static_cast<GameMode>(data.mode), 1);
        return;
    }
    if (!fromPlayer) {
        return;
    }
    // The number comes from a message and has not been through ParseMark on this client, so its
    // range is tested here.
    if (data.mode == static_cast<int>(GameMode::Mark) && (data.operate < 0 || data.operate > MaxMark)) {
        return;
    }
    if (scene) {
        scene->GameModeOperateState(data.mode, data.userId, data.operate);
    }
}

void SeatGames::TapLight() {
    LightView::Create(_lifetime.Bind([this](int operate) {
        Send(0, GameMode::Light, operate);
        if (auto scene = _managers.scene.lock()) {
            scene->GameModeOperateState(static_cast<int>(GameMode::Light), OwnId(), operate);
        }
        // Replaces the choice button with the chosen lamp: 2 gives green, 3 gives red.
        RefreshGameModeUI(GameMode::Light, operate);
    }))->Show();
}

void SeatGames::TapAnswer() {
    // Greys the button at once, so this user presses once per round; an AnswerStart from the owner
    // can bring it back.
    ShowAnswerButton(false);
    Send(_managers.roomInfo.OwnerId(), GameMode::Answer, AnswerPress);
}

void SeatGames::TapMark() {
    if (_isMark) {
        ShortToast("已经打分成功!");
        return;
    }
    MarkView::Create(_lifetime.Bind([this](int mark) {
        Send(0, GameMode::Mark, mark);
        if (auto scene = _managers.scene.lock()) {
            scene->GameModeOperateState(static_cast<int>(GameMode::Mark), OwnId(), mark);
        }
        // Set only when a mark was submitted, so closing the popup without one lets the user try
        // again.
        _isMark = true;
    }))->Show();
}

void SeatGames::TapDrawLots() {
    auto scene = _managers.scene.lock();
    if (!scene) {
        return;
    }
    scene->SetIsSongSing(true);
    ShowDrawlotsButton(false);
    // The key handed to this callback becomes the `operate` value, which OnGameOperate on a
    // receiving client passes to ShowDrawlotsEffect.
    scene->DrawLotsOperate(_lifetime.Bind([this](int key) { Send(0, GameMode::DrawLots, key); }));
}

void SeatGames::TapDrawLotsReset() {
    auto scene = _managers.scene.lock();
    // When the scene's reset returns false, nothing is sent and the reset button stays up.
    if (!scene || !scene->ResetDrawLots()) {
        return;
    }
    Send(0, GameMode::DrawLots, DrawReset);
    ShowDrawlotsButton(true);
}

}  // namespace Ulvane
