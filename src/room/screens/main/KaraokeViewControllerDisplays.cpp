// The displays of the 3D room main screen that the room drives: keyboard, image gifts, gift
// marquee, entrance welcome and stage backgrounds.
#include "room/screens/Karaoke.h"
#include "room/screens/main/KaraokeViewController.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/stage/RoomObject3D.h"

#include "platform/base/Log.h"
#include "platform/render/Texture.h"
#include "platform/toolkit/Element.h"
#include "ui/Window.h"

#include <utility>

namespace Ulvane {

using Platform::Log;

// showKeyboard is a std::function that stays empty when no chat list was made. Calling it empty
// would throw, so the request is dropped instead.
void KaraokeViewController::ShowKeyBoard(std::string userInfo) {
    if (_messageViewController.showKeyboard) {
        _messageViewController.showKeyboard(std::move(userInfo));
    }
}

void KaraokeViewController::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                                          std::function<void(LivebroadcastBubbleView&)> completed) {
    _imageGifts.Show(std::move(sendGiftData), std::move(imgname), std::move(completed));
}

void KaraokeViewController::RemoveImageGiftView(LivebroadcastBubbleView& bubble) {
    _imageGifts.Remove(bubble);
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> KaraokeViewController::GetImageGiftViews() const {
    return _imageGifts.Views();
}

void KaraokeViewController::AddNoticeMessage(const GiftMessage& data) {
    if (_marquee) {
        _marquee->AddNoticeMessage(data);
    }
}

void KaraokeViewController::OnNoticeClick() {
    if (!_marquee) {
        return;
    }
    // Zero means there is nowhere to go: no entry on show, one that has ended, or the room already
    // open. An entry for room 12 tapped in room 7 gives 12 and switches; tapped in room 12 it
    // gives 0.
    if (const int room = _marquee->ClickTarget(Managers().GetRoomInfoManager().RoomId()); room != 0) {
        Log::Info("跳转场景");
        Karaoke::SwitchKaraokeScene(room);
    }
}

void KaraokeViewController::ShowRcVideo(bool isShow, std::string name, bool isRcShow) {
    SetDisplayed(_rcVideoDisplay, isShow);
    // Even a repeated show first ends the previous run. Clearing _rcVideoSource also lets the next
    // picture pass the same-image check in ShowRcVideoFrame.
    _rcVideoFrames.Cancel();
    _rcVideoSource.reset();
    _rcVideoPicture.reset();
    if (_rcVideoDisplay) {
        _rcVideoDisplay->Root().SetStyle({.backgroundImage = std::string()});
    }
    if (isShow) {
        // The player renders into its own texture; the surface shows each new picture of it.
        ShowRcVideoFrame();
        // Polling picks up later pictures, and also the first one if the call above found no
        // texture yet. The callback uses this, so the timer must not outlive the controller.
        _rcVideoFrames = Platform::Timer::Every(RcVideoCheckSeconds, [this] { ShowRcVideoFrame(); });
    }
    SetDisplayed(_rcTextContainer, isShow && isRcShow);
    if (isShow && isRcShow) {
        PlayRcText(name);
    }
}

void KaraokeViewController::ShowRcVideoFrame() {
    auto* karaoke = Karaoke::Instance();
    auto* scenery = karaoke != nullptr ? karaoke->GetRoomObject3D() : nullptr;
    const auto texture = scenery != nullptr ? scenery->RcVideoTexture() : nullptr;
    // The same image as last time leaves the surface alone, so a poll builds a picture only after
    // a change. A texture that has lost its image passes this check once and clears the
    // background.
    if (!texture || !_rcVideoDisplay || texture->GetImage() == _rcVideoSource) {
        return;
    }
    _rcVideoSource = texture->GetImage();
    _rcVideoPicture = _rcVideoSource ? Image::FromPixels(_rcVideoSource) : nullptr;
    // The style refers to the picture only by name, so _rcVideoPicture has to hold it for as long
    // as the surface shows it.
    _rcVideoDisplay->Root().SetStyle({.backgroundImage = _rcVideoPicture ? _rcVideoPicture->Name() : std::string()});
}

void KaraokeViewController::PlayRcText(const std::string& name) {
    if (_rcText) {
        _rcText->Play("【" + _presenter->RoomName.Value() + "】歌厅热烈欢迎【" + name + "】闪耀登场！", {});
    }
}

// Hides the backgrounds that do not belong to the current scene. The scene's own one is left as it
// is until ShowSceneBgView decides by type.
void KaraokeViewController::InitSceneBackgrounds() {
    const auto scene = SceneName();
    if (scene == "Default") {
        SetDisplayed(_userQmrBg, false);
    } else if (scene == "RoomQMR") {
        SetDisplayed(_userBg, false);
    } else {
        SetDisplayed(_userBg, false);
        SetDisplayed(_userQmrBg, false);
    }
}

void KaraokeViewController::ShowSceneBgView(int type) {
    const auto scene = SceneName();
    const std::shared_ptr<View> background = scene == "Default"   ? std::shared_ptr<View>(_userBg)
                                             : scene == "RoomQMR" ? _userQmrBg
                                                                  : nullptr;
    if (!background) {
        return;
    }
    // Type 4 shows the background while OnEnterComplete hides the messages; types 1 and 3 show
    // both, and type 2 shows neither.
    SetDisplayed(background, type == 1 || type == 3 || type == 4);
}

void KaraokeViewController::OnEnterComplete(int type) {
    SetDisplayed(_messageContainer, type == 1 || type == 3);
    ShowSceneBgView(type);
}

void KaraokeViewController::GetUserBg(std::string url) {
    if (_userBg) {
        _userBg->SetImage(std::move(url));
    }
}

}  // namespace Ulvane
