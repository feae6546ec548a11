#pragma once
#include "room/panels/settings/RoomSettingPresenter.h"

#include "foundation/GameMode.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/SwitchButton.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Ulvane {

// The room settings (layout "layout_room_setting_view_controller" of the common package):
// name, notice, next-song and clap switches sent at once; a seat game chosen here and applied
// when the sheet closes (`ApplyOnClose`); the private room's code; the black list and the
// recommended-song editor, asked for by notification; leaving. Made by its sheet for one
// opening; the managers outlive it. Main thread only.
class RoomSettingViewController : public BaseNoneArgumentsViewController<RoomSettingPresenter> {
public:
    static constexpr std::string_view LayoutName = "layout_room_setting_view_controller";
    static constexpr int NameLimit = 15;
    static constexpr int NoticeLimit = 200;

    explicit RoomSettingViewController(const RoomSettingManagers& managers);

    void ChoiceGameMode(GameMode mode, std::shared_ptr<Button> gameModuleBtn, bool isInit);
    void InitGameModeEvent();
    void ForceOpenNextSongType();
    std::shared_ptr<Button> GetGameModeButton(GameMode mode);
    void ResetGameModuleBtnState(Button& btn);
    void ShowKeyboard(int characterLimit);

    // At the sheet's close: the owner's game choice goes to the stage and the back end; when
    // nothing is sent, the game type and next-song value this sheet set only locally are put
    // back, unless a room update has carried them since.
    void ApplyOnClose();

protected:
    void ViewDidLoad() override;

private:
    void OnGameModeSwitch(bool state);
    void OnNextSongSwitch(bool state);
    void OnChatModeSwitch(bool state);
    void ShowLeaveAlert();
    void Display(std::string_view name, bool shown);
    bool IsSongSing() const;
    int Deliveries() const;

    RoomInfoManager& _roomInfoMgr;
    std::shared_ptr<Button> _choiceGameModuleBtn;
    std::shared_ptr<Label> _roomNameLabel, _roomNoticeLabel, _blackListLabel, _passwordLabel;
    std::shared_ptr<SwitchButton> _nextSongSwitch, _clapSwitch, _gameModeSwitch, _chatSwitch;
    std::shared_ptr<View> _showGameModule;
    std::map<GameMode, std::shared_ptr<Button>> _gameModeButtons;

    // What the sheet found at opening, and when it last changed the record only locally, as
    // (room updates sent by this sheet, updates received from the server) at that moment.
    int _openGameType = 0;
    int _openNextSongType = 0;
    struct Mark {
        bool changed = false;
        int sent = 0;
        int delivered = 0;
    };
    Mark _gameTypeMark, _nextSongMark;
};

}  // namespace Ulvane
