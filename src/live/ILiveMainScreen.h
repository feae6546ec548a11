#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {
namespace Platform {
class IChannelEngine;
class MediaPlayer;
}  // namespace Platform

class LivebroadcastBubbleView;
class SendGiftData;

// What the live video engine needs of the live main screen, which is made above this folder
// and installed by the application. Main thread only.
class ILiveMainScreen {
public:
    virtual ~ILiveMainScreen() = default;

    // Hands the engine and its player to the room's channel manager.
    virtual void SetMediaPlayer(Platform::IChannelEngine* rtcengine, Platform::MediaPlayer* mediaplayer) = 0;
    // "{0}人" on the share button.
    virtual void UpdatePlayerCount(int playercount) = 0;
    virtual void ShowComboGift(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) = 0;
    // Without a loaded layout: no bubble, and `completed` runs at once.
    virtual void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imganame,
                               std::function<void(LivebroadcastBubbleView&)> completed) = 0;
    virtual std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() = 0;
    virtual void RemoveImageGiftView(LivebroadcastBubbleView& view) = 0;
    virtual void OpenSendMessage(std::string userInfo) = 0;
    // Destroys the screen with its child screens and managers (a screen never shown in a
    // window is not destroyed with one).
    virtual void DestroyWithChildren() = 0;
};

}  // namespace Ulvane
