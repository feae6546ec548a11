// The displays of the 3D room main screen that the room drives: combo offer, keyboard, gift
// marquee, entrance welcome, stage backgrounds and sharing.
#include "room/screens/Karaoke.h"
#include "room/screens/main/KaraokeViewController.h"
#include "room/screens/main/RoomShare.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"

#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "ui/Window.h"

#include <utility>

namespace Ulvane {

using Platform::Log;

void KaraokeViewController::ShowKeyBoard(std::string userInfo) {
    if (_messageViewController.showKeyboard) {
        _messageViewController.showKeyboard(std::move(userInfo));
    }
}

void KaraokeViewController::ShowComboGift(std::optional<ComboGiftOffer> offer, bool isshow) {
    _comboGiftData = std::move(offer);
    SetDisplayed(_comboGift, isshow);
}

void KaraokeViewController::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                                          std::function<void(LivebroadcastBubbleView&)> completed) {
    auto bubble = std::make_shared<LivebroadcastBubbleView>(std::move(sendGiftData), std::move(imgname), false);
    if (!_imageGiftContainer || Window::Current() == nullptr) {
        if (completed) {
            completed(*bubble);
        }
        return;
    }
    const auto below = static_cast<float>(GetImageGiftViews().size());
    bubble->Root().SetStyle({.position = Platform::Position::Absolute,
                             .left = Platform::Length::Px(0),
                             .top = Platform::Length::Px(50 * below)});
    std::weak_ptr<void> alive = GetLifetime().Token();
    bubble->Show([this, alive, completed = std::move(completed)](LivebroadcastBubbleView& shown) {
        if (!alive.expired()) {
            RemoveImageGiftView(shown);
        }
        if (completed) {
            completed(shown);
        }
    });
    // The bubble shows itself on the window; it belongs in the gift column.
    _imageGiftContainer->AddSubView(bubble);
}

void KaraokeViewController::RemoveImageGiftView(LivebroadcastBubbleView& bubble) {
    bubble.Release();
    if (_imageGiftContainer && bubble.SuperView() == _imageGiftContainer) {
        _imageGiftContainer->RemoveSubView(bubble);
    }
    ShowComboGift(std::nullopt, false);
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> KaraokeViewController::GetImageGiftViews() const {
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> bubbles;
    if (_imageGiftContainer) {
        for (const auto& sub : _imageGiftContainer->SubViews()) {
            if (sub->SuperView() != _imageGiftContainer) {
                continue;
            }
            if (auto bubble = std::dynamic_pointer_cast<LivebroadcastBubbleView>(sub)) {
                bubbles.push_back(std::move(bubble));
            }
        }
    }
    return bubbles;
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
    if (const int room = _marquee->ClickTarget(Managers().GetRoomInfoManager().RoomId()); room != 0) {
        Log::Info("跳转场景");
        Karaoke::SwitchKaraokeScene(room);
    }
}

void KaraokeViewController::ShowRcVideo(bool isShow, std::string name, bool isRcShow) {
    SetDisplayed(_rcVideoDisplay, isShow);
    SetDisplayed(_rcTextContainer, isShow && isRcShow);
    if (isShow && isRcShow) {
        PlayRcText(name);
    }
}

void KaraokeViewController::PlayRcText(const std::string& name) {
    if (_rcText) {
        _rcText->Play("【" + _presenter->RoomName.Value() + "】歌厅热烈欢迎【" + name + "】闪耀登场！", {});
    }
}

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

void KaraokeViewController::ShowShareView() {
    RoomShare::ShowShareView(*_presenter, GetLifetime().Token(), [this](std::string path) {
        _sharePath = std::move(path);
        SetDisplayed(_shareView, true);
    });
}

}  // namespace Ulvane
