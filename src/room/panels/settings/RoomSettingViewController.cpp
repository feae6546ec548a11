/*
 * Shows the room settings and turns each switch, field and button into a presenter call or a
 * change of the room record. A game mode choice is written to the record at once, but is requested
 * only when the sheet closes, in `ApplyOnClose`. Two marks remember changes made only locally, so
 * that closing can put back the opening values if nothing carried them out. While a game mode is
 * on, the next-song switch is held on. Edits that are refused show a toast, and a refused switch
 * is set back.
 */
#include "room/panels/settings/RoomSettingViewController.h"

#include "foundation/NotificationCenter.h"
#include "platform/toolkit/PointerEvent.h"
#include "ui/AlertView.h"
#include "ui/StringExtension.h"
#include "ui/ToastDelegate.h"
#include "ui/Window.h"

#include <string>
#include <utility>

namespace Ulvane {
namespace {

constexpr std::string_view SelectionMarker = "game_mode_marker";
// Channels run from 0 to 1: 0xE5 is 229, and 229 / 255 gives about 0.898.
const Platform::Color Selected{0xE5 / 255.0F, 0x51 / 255.0F, 0x31 / 255.0F, 1};
const Platform::Color White{1, 1, 1, 1};
const Platform::Color Black{0, 0, 0, 1};

void ShortToast(const std::string& text) {
    // With no current delegate the message is dropped.
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

void ColourButton(Button& button, bool selected) {
    const auto& border = selected ? Selected : White;
    const auto& text = selected ? Selected : Black;
    button.Root().SetStyle({.borderLeftColor = border,
                            .borderTopColor = border,
                            .borderRightColor = border,
                            .borderBottomColor = border,
                            .color = text});
    // The marker is optional; a button without one only changes colour.
    if (auto* marker = button.Root().FindByName(SelectionMarker)) {
        marker->SetStyle({.display = selected ? Platform::Display::Flex : Platform::Display::None});
    }
}

}  // namespace

RoomSettingViewController::RoomSettingViewController(const RoomSettingManagers& managers)
    : BaseNoneArgumentsViewController(std::make_shared<RoomSettingPresenter>(managers)),
      _roomInfoMgr(managers.roomInfoManager) {
    SetContentView(std::string(LayoutName), "Common");
}

// False when there is no scene or it is gone, so such a room is never blocked by the singing
// checks.
bool RoomSettingViewController::IsSongSing() const {
    const auto scene = _presenter->KaraokeScene().lock();
    return scene && scene->IsSongSing();
}

// A running count of room updates received. The marks compare it with an earlier reading to see
// whether an update has arrived since.
int RoomSettingViewController::Deliveries() const {
    return _roomInfoMgr.RoomUpdatesReceived();
}

void RoomSettingViewController::Display(std::string_view name, bool shown) {
    // A name the layout lacks is ignored.
    if (auto* element = GetView().Root().FindByName(name)) {
        element->SetStyle({.display = shown ? Platform::Display::Flex : Platform::Display::None});
    }
}

void RoomSettingViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _roomNameLabel = view.FindViewByName<Label>("room_name_label");
    _roomNoticeLabel = view.FindViewByName<Label>("room_notice_label");
    _blackListLabel = view.FindViewByName<Label>("black_list_label");
    _passwordLabel = view.FindViewByName<Label>("passwordlbl");
    _nextSongSwitch = view.FindViewByName<SwitchButton>("switch_button");
    _clapSwitch = view.FindViewByName<SwitchButton>("clap_switch_button");
    _gameModeSwitch = view.FindViewByName<SwitchButton>("gamemodule_button");
    _chatSwitch = view.FindViewByName<SwitchButton>("chat_switch_button");
    _showGameModule = view.FindViewByName<View>("ShowGameModule");
    for (const auto& [mode, name] :
         {std::pair{GameMode::Light, "baodeng_button"}, std::pair{GameMode::Answer, "qiangda_button"},
          std::pair{GameMode::Mark, "dafen_button"}, std::pair{GameMode::DrawLots, "choujiang_button"}}) {
        if (_showGameModule) {
            // May store null for a button not found; `GetGameModeButton` returns null for that and
            // for a missing entry alike.
            _gameModeButtons[mode] = _showGameModule->FindViewByName<Button>(name);
        }
    }

    const auto record = _roomInfoMgr.GetRoomInfo();
    // Kept before anything below can write to the record, because `ApplyOnClose` may have to
    // restore these two values.
    _openGameType = record->game_type;
    _openNextSongType = record->next_song_type;
    Display("choose_recommend_song_container", _roomInfoMgr.IsCreated());
    Display("black_list_container", _roomInfoMgr.IsOwner());
    const int gameMode = static_cast<int>(_roomInfoMgr.RoomGameMode());
    if (record->scene == "Default" && _roomInfoMgr.RoomType() != 0) {
        Display("ShowGameModule", gameMode != 0);
        if (_gameModeSwitch) {
            _gameModeSwitch->SetChecked(gameMode != 0);
        }
        // `isInit` skips the owner and singing checks, so every user sees the current mode
        // highlighted. With `None` there is no button to find, and the call returns without a
        // change.
        ChoiceGameMode(_roomInfoMgr.RoomGameMode(), nullptr, true);
        // The mode at opening, which `ApplyOnClose` compares with the one at closing.
        _roomInfoMgr.RoomSettingGameMode = gameMode;
    } else {
        Display("VisualElementGameMode", false);
    }
    Display("ChatMode", false);
    if (_passwordLabel) {
        _passwordLabel->SetText(std::to_string(_roomInfoMgr.RoomCode()));
    }
    Display("private_room_password", _roomInfoMgr.RoomType() == 3);

    _presenter->_blackUserAmount.Observe(this, [](RoomSettingViewController& screen, int count) {
        if (screen._blackListLabel) {
            screen._blackListLabel->SetText("已踢出歌厅" + std::to_string(count) + "人");
        }
    });
    _presenter->_changeRoomName.Observe(this, [](RoomSettingViewController& screen, const std::string& name) {
        if (screen._roomNameLabel) {
            screen._roomNameLabel->SetText(StringExtension::EmojiString(name, 100));
        }
    });
    _presenter->_changeRoomNotice.Observe(this, [](RoomSettingViewController& screen, const std::string& notice) {
        if (screen._roomNoticeLabel) {
            screen._roomNoticeLabel->SetText(StringExtension::EmojiString(notice, 100));
        }
    });
    _presenter->_nextSongType.Observe(this, [](RoomSettingViewController& screen, int value) {
        // In a game mode the delivered value is overruled: a 0 still leaves the switch on and the
        // record at 1.
        if (screen._roomInfoMgr.RoomGameMode() != GameMode::None) {
            screen.ForceOpenNextSongType();
        } else if (screen._nextSongSwitch) {
            screen._nextSongSwitch->SetChecked(value == 1);
        }
    });
    _presenter->_muteState.Observe(this, [](RoomSettingViewController& screen, bool mute) {
        if (screen._clapSwitch) {
            screen._clapSwitch->SetChecked(mute);
        }
    });

    // `view` is captured by reference because `tap` is used only within this method; the listener
    // itself keeps just the action.
    const auto tap = [&view](std::string_view name, std::function<void()> action) {
        if (auto* element = view.Root().FindByName(name)) {
            element->AddListener(Platform::PointerEventType::Click,
                                 [action = std::move(action)](Platform::PointerEvent&) { action(); });
        }
    };
    tap("room_name_container", [this] {
        // Set before the keyboard opens, as the presenter reads it when the text is entered to
        // choose between name and notice.
        _presenter->_isChangeRoomName = true;
        ShowKeyboard(NameLimit);
    });
    tap("room_notice_container", [this] {
        _presenter->_isChangeRoomName = false;
        ShowKeyboard(NoticeLimit);
    });
    if (auto leave = view.FindViewByName<Button>("leave_room_button")) {
        leave->SetOnClickListener([this](Button&) { ShowLeaveAlert(); });
    }
    InitGameModeEvent();
    if (_nextSongSwitch) {
        _nextSongSwitch->SetSwitchButtonChangeAction([this](bool state) { OnNextSongSwitch(state); });
    }
    if (_clapSwitch) {
        _clapSwitch->SetSwitchButtonChangeAction([this](bool state) { _presenter->UpdateMuteState(state); });
    }
    if (_gameModeSwitch) {
        _gameModeSwitch->SetSwitchButtonChangeAction([this](bool state) { OnGameModeSwitch(state); });
    }
    if (_chatSwitch) {
        _chatSwitch->SetSwitchButtonChangeAction([this](bool state) { OnChatModeSwitch(state); });
    }
    tap("black_list_container", [] { NotificationCenter::Default().Post("ShowBlackListNotification"); });
    tap("choose_recommend_song_container",
        [] { NotificationCenter::Default().Post("ChooseRecommendSongNotification"); });

    // The observers are registered by now, so this fills the labels and switches with the values
    // the presenter took from the record.
    _presenter->_changeRoomName.ForceNotify();
    _presenter->_changeRoomNotice.ForceNotify();
    _presenter->_nextSongType.ForceNotify();
    // Read from the record again, not from the presenter's copy.
    _presenter->_muteState.Set(_roomInfoMgr.Mute());
    _presenter->GetRoomInfo();
}

void RoomSettingViewController::ShowKeyboard(int characterLimit) {
    auto* window = Window::Current();
    if (window == nullptr) {
        return;
    }
    // Weak, because the keyboard may deliver its text after the sheet has gone.
    std::weak_ptr<RoomSettingPresenter> presenter = _presenter;
    window->ShowKeyboard("", characterLimit,
                         [presenter](std::string text) {
                             // Stopped here because an empty string is also what the presenter
                             // sends for the field that is not edited.
                             if (text.empty()) {
                                 ShortToast("请输入房间信息!");
                             } else if (const auto strong = presenter.lock()) {
                                 strong->UpdateRoomInfo(std::move(text));
                             }
                         },
                         {});
}

void RoomSettingViewController::OnNextSongSwitch(bool state) {
    if (_roomInfoMgr.RoomGameMode() != GameMode::None) {
        ShortToast("请先退出游戏模式！");
        // The user's tap has already moved the switch, so it is put back on.
        _nextSongSwitch->SetChecked(true);
        return;
    }
    // The user's own choice is now being sent, so closing must not restore the opening value over
    // it.
    _nextSongMark.changed = false;
    _presenter->UpdateNextSongType(state ? 1 : 0);
}

// Turning on needs the owner, empty guest seats and no song being sung, checked in that order so
// that the first obstacle is the one shown. Without a scene only the owner check can refuse.
// Turning off needs the owner and no song being sung.
void RoomSettingViewController::OnGameModeSwitch(bool state) {
    const bool owner = _roomInfoMgr.IsOwner();
    if (state) {
        std::string refusal;
        if (!owner) {
            refusal = "非房主 不能打开游戏模式";
        } else if (const auto scene = _presenter->KaraokeScene().lock(); scene && !scene->JudgeSeatIsEmpty()) {
            refusal = "开启游戏模式需要宾客位置为空!";
        } else if (IsSongSing()) {
            refusal = "演唱中禁止打开游戏模式!";
        }
        if (!refusal.empty()) {
            ShortToast(refusal);
            _gameModeSwitch->SetChecked(false);
            return;
        }
        Display("ShowGameModule", true);
        // Turning the switch on starts with `Light`; the user can then pick another mode by its
        // button.
        ChoiceGameMode(GameMode::Light, GetGameModeButton(GameMode::Light), true);
        ForceOpenNextSongType();
        return;
    }
    if (owner && !IsSongSing()) {
        Display("ShowGameModule", false);
        // The next-song switch was forced on by the game mode and is not turned back here.
        ChoiceGameMode(GameMode::None, nullptr, true);
        return;
    }
    ShortToast(owner ? "演唱中禁止关闭游戏模式!" : "非房主 不能关闭游戏模式");
    _gameModeSwitch->SetChecked(true);
}

// Changes only the scene and sends no room update, so no mark is needed. An allowed change without
// a scene has no effect beyond the switch itself.
void RoomSettingViewController::OnChatModeSwitch(bool state) {
    const bool owner = _roomInfoMgr.IsOwner();
    const auto scene = _presenter->KaraokeScene().lock();
    if (owner && !IsSongSing()) {
        if (scene) {
            scene->SetCurrentChatMode(state ? 1 : 0);
        }
        return;
    }
    if (state) {
        ShortToast(owner ? "演唱中禁止打开聊天模式!" : "非房主 不能打开聊天模式");
    } else {
        ShortToast(owner ? "演唱中禁止关闭聊天模式!" : "非房主 不能关闭聊天模式");
    }
    // The opposite of the tapped state, which is where the switch stood before.
    _chatSwitch->SetChecked(!state);
}

void RoomSettingViewController::InitGameModeEvent() {
    for (const auto mode : {GameMode::Light, GameMode::Answer, GameMode::Mark, GameMode::DrawLots}) {
        if (auto button = GetGameModeButton(mode)) {
            // The button keeps this listener, so a strong pointer to itself would form a cycle and
            // never be released.
            std::weak_ptr<Button> weak = button;
            button->SetOnClickListener([this, mode, weak](Button&) { ChoiceGameMode(mode, weak.lock(), false); });
        }
    }
}

std::shared_ptr<Button> RoomSettingViewController::GetGameModeButton(GameMode mode) {
    const auto found = _gameModeButtons.find(mode);
    return found != _gameModeButtons.end() ? found->second : nullptr;
}

// Makes one mode current, both in the record and on the buttons. User taps pass `isInit` as false
// and must meet the owner and singing checks; calls from `ViewDidLoad` and `OnGameModeSwitch` pass
// true, the latter having made its own checks.
void RoomSettingViewController::ChoiceGameMode(GameMode mode, std::shared_ptr<Button> gameModuleBtn, bool isInit) {
    if (!_roomInfoMgr.IsOwner() && !isInit) {
        ShortToast("非房主 不能切换游戏模式!");
        return;
    }
    if (IsSongSing() && !isInit) {
        ShortToast("歌曲播放中,不能切换游戏模式！");
        return;
    }
    if (!gameModuleBtn) {
        gameModuleBtn = GetGameModeButton(mode);
    }
    // Choosing the current button again changes nothing. Going from `Light` to `None` passes,
    // since `None` has no button and null differs from the `Light` button.
    if (gameModuleBtn == _choiceGameModuleBtn) {
        return;
    }
    if (static_cast<int>(mode) != _roomInfoMgr.GetRoomInfo()->game_type) {
        _roomInfoMgr.UpdateGameModeState(static_cast<int>(mode));
        // No request goes out here. The mark notes the counters as they stand, so that closing can
        // see whether a later update took the new type along.
        _gameTypeMark = {.changed = true, .sent = _presenter->UpdatesSent(), .delivered = Deliveries()};
    }
    if (_choiceGameModuleBtn) {
        // Done while the member still points to the previous button, which is replaced just below.
        ResetGameModuleBtnState(*_choiceGameModuleBtn);
    }
    _choiceGameModuleBtn = mode == GameMode::None ? nullptr : gameModuleBtn;
    if (_choiceGameModuleBtn) {
        ColourButton(*_choiceGameModuleBtn, true);
    }
}

void RoomSettingViewController::ResetGameModuleBtnState(Button& btn) {
    ColourButton(btn, false);
}

// The switch is set each time, but the record and the mark change only if the value is not already
// 1; otherwise there would be nothing to restore.
void RoomSettingViewController::ForceOpenNextSongType() {
    if (_nextSongSwitch) {
        _nextSongSwitch->SetChecked(true);
    }
    if (_roomInfoMgr.NextSongType() != 1) {
        _roomInfoMgr.ForceUpdateNextSong(1);
        // Counts next-song updates only: a new room name, for instance, does not carry this value.
        _nextSongMark = {.changed = true, .sent = _presenter->NextSongUpdatesSent(), .delivered = Deliveries()};
    }
}

void RoomSettingViewController::ShowLeaveAlert() {
    // The alert may outlast the page, so it must not hold `this`.
    std::weak_ptr<RoomSettingPresenter> presenter = _presenter;
    AlertView::Create("提示", "退出房间？", "取消", {}, "确定", [presenter](AlertView& alert) {
        alert.Dismiss();
        if (const auto strong = presenter.lock()) {
            strong->LeaveRoom();
        }
    })->Show();
}

// Either sends the chosen game mode or undoes what stayed local. Sending needs the owner, a live
// scene and no song being sung, plus a mode that differs from the opening one. `Answer` is sent
// even if unchanged: opening and closing on `Light` sends nothing, while opening and closing on
// `Answer` does.
void RoomSettingViewController::ApplyOnClose() {
    const auto scene = _presenter->KaraokeScene().lock();
    const auto gameMode = _roomInfoMgr.RoomGameMode();
    const bool sends = _roomInfoMgr.IsOwner() && scene && !scene->IsSongSing() &&
                       (gameMode == GameMode::Answer || static_cast<int>(gameMode) != _roomInfoMgr.RoomSettingGameMode);
    if (sends) {
        scene->ChangeGameMode(static_cast<int>(gameMode));
        _roomInfoMgr.UpdateGameModeRequest();
        scene->ResetSeatState();
        _roomInfoMgr.MusicPlayAction(999);
        // The choice has gone out, so the restoring below must not run.
        return;
    }
    // Nothing goes out: what this sheet changed only here would stay unknown to the server.
    const auto unsent = [this](const Mark& mark, int sentNow) {
        // With a mark of 2 sent and 5 delivered, the change is undone only if the counters still
        // read 2 and 5; a third update sent or a sixth received keeps the record as it is.
        return mark.changed && mark.sent == sentNow && mark.delivered == Deliveries();
    };
    // Checked against all updates, since each carries the game type. If a rename followed the
    // choice, the type is kept, while the next-song value below can still be restored.
    if (unsent(_gameTypeMark, _presenter->UpdatesSent())) {
        _roomInfoMgr.UpdateGameModeState(_openGameType);
    }
    if (unsent(_nextSongMark, _presenter->NextSongUpdatesSent())) {
        _roomInfoMgr.ForceUpdateNextSong(_openNextSongType);
    }
}

}  // namespace Ulvane
