/*
 * Shows a gift bubble that slides in, counts repeated sends and hides once they stop. Show starts
 * the slide, ShowCombonumber raises the count and pops the number, and both end in DelayHideUI,
 * which sets the timer for Hide; Hide reports to the stored completion, then shrinks and destroys
 * the bubble. Two flags keep these from colliding: a running pop holds the timer back, and once
 * hiding has begun further sends are ignored. The tweens capture the bubble by raw pointer and are
 * started with its lifetime.
 */
#include "stage3d/overlay/LivebroadcastBubbleView.h"

#include "foundation/AssetsManager.h"
#include "platform/toolkit/Element.h"
#include "stage3d/overlay/GiftBubbleParts.h"
#include "ui/Animator.h"
#include "ui/Window.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

constexpr const char* SignTag = R"(<sprite="livebroadcastnumber" name=x">)";
constexpr const char* DigitTag = R"(<sprite="livebroadcastnumber" name="{}">)";

}  // namespace

LivebroadcastBubbleView::LivebroadcastBubbleView(std::shared_ptr<SendGiftData> sendGiftData, std::string icon,
                                                 bool isLive, BubblePictures pictures)
    : View("layout_cp_bubble_item", "Common"), SenderData(std::move(sendGiftData)), _pictures(pictures) {
    BubbleContainer = FindViewByName<View>("bubble_container");
    UserIconImageView = FindViewByName<ImageView>("user_icon");
    UserIconCpImageView = FindViewByName<ImageView>("user_icon_cp");
    CpLevelImageView = FindViewByName<ImageView>("cp_level");
    Container = FindViewByName<View>("container");
    UserNameLabel = FindViewByName<Label>("user_name_label");
    GiftNameLabel = FindViewByName<Label>("gift_name_label");
    NumberLabel = FindViewByName<Label>("number");
    GiftIconImageView = FindViewByName<ImageView>("gift_icon");
    NumberLabel->SetText("");

    const auto& message = SenderData->GiftSendInfo;
    SenderId = message.sender.id;
    // Without gift info the id is 0, and IsMyselfSendGift then matches only a gift id of 0.
    GiftId = SenderData->GiftInfo ? SenderData->GiftInfo->id : 0;
    ReceiveId = message.receiver.id;
    GiftBubbleParts::Fill(message, icon,
                          _pictures.gift != nullptr ? *_pictures.gift : AssetsManager::Instance().GiftPackage(),
                          *UserIconImageView, *UserNameLabel, *GiftNameLabel, *GiftIconImageView);
    // Both the flag and the data are needed, as the icon is read through cp_info; if either is
    // absent, both views are hidden.
    if (message.is_cp && message.cp_info) {
        UserIconCpImageView->SetImage(message.cp_info->icon);
        CpLevelImageView->SetAssetImage(GetAssetAddress(fmt::format("cp_v{}", message.cp_grade), "Cp"), nullptr,
                                        &Common());
    } else {
        UserIconCpImageView->Root().SetStyleProperty("display", "none");
        CpLevelImageView->Root().SetStyleProperty("display", "none");
    }
    if (isLive) {
        UserNameLabel->Root().SetStyleProperty("top", "-5px");
        GiftNameLabel->Root().SetStyleProperty("top", "10px");
    }
    SetAbsolutePosition();
    SetUserInteractionEnabled(false);
}

void LivebroadcastBubbleView::Show(Completion onComplete) {
    auto* window = Window::Current();
    if (window == nullptr || window->RootElement() == nullptr) {
        if (onComplete) {
            onComplete(*this);
        }
        return;
    }
    // The first send counts as 1 and shows no number; the next one makes it 2, the first count
    // displayed.
    CurrComboNumber = 1;
    Container->Root().SetStyle({.translateX = Platform::Length::Percent(-100)});
    window->RootElement()->Add(RootPointer());  // last child: in front
    Animator::OfFloat(
        -100, 0, [this](float value) { Container->Root().SetStyle({.translateX = Platform::Length::Percent(value)}); })
        ->SetDuration(0.5)
        .OnComplete([this, onComplete = std::move(onComplete)](Animator&) {
            // A send can arrive during the slide: a pop begun at 0.4 s ends at 0.7 s, after the
            // slide's 0.5 s, and a timer set now would run while the number still grows.
            if (_popping) {
                _onHide = onComplete;  // the pop's end starts the timer
            } else {
                DelayHideUI(onComplete);
            }
        })
        .Start(_lifetime);
}

void LivebroadcastBubbleView::ShowCombonumber(Completion onComplete) {
    if (_hiding) {
        return;  // gone from the screen's list already; a new send starts a new bubble
    }
    CurrComboNumber += 1;
    // Matches ComboText, which has no text for a count below 2.
    if (CurrComboNumber < 2) {
        return;
    }
    // No hide while the counter pops: the pop's end starts the wait again.
    _delay.Cancel();
    _popping = true;
    ShowNumber(ComboText(CurrComboNumber));
    Animator::OfFloat(0, 1, [this](float value) { NumberLabel->Root().SetStyle({.scaleX = value, .scaleY = value}); })
        ->SetDuration(0.3)
        .OnComplete([this, onComplete = std::move(onComplete)](Animator&) {
            _popping = false;
            DelayHideUI(onComplete);
        })
        .Start(_lifetime);
}

// A send belongs to this bubble only if sender, gift and receiver all match.
bool LivebroadcastBubbleView::IsMyselfSendGift(int sendid, int giftid, int receiveid) const {
    return sendid == SenderId && giftid == GiftId && receiveid == ReceiveId;
}

void LivebroadcastBubbleView::DelayHideUI(Completion onComplete) {
    // Each call replaces the stored completion, so Hide reports to the latest one.
    _onHide = std::move(onComplete);
    _delay = Platform::Timer::After(DelayClearImage, [this] { Hide(); });
}

void LivebroadcastBubbleView::Hide() {
    if (_hiding) {
        return;
    }
    // Set before the callback, so a Hide called from inside it returns at once.
    _hiding = true;
    _delay.Cancel();
    // Kept through the shrink: the screens drop their reference in the callback.
    auto self = std::static_pointer_cast<LivebroadcastBubbleView>(shared_from_this());
    // The screens take the bubble out of their list here, and the queue moves on.
    if (const auto onHide = _onHide) {
        onHide(*this);
    }
    Animator::OfFloat(1, 0, [this](float value) { Container->Root().SetStyle({.scaleX = value, .scaleY = value}); })
        ->SetDuration(0.5)
        .OnComplete([self](Animator&) {
            self->Release();
            self->Destroy();
        })
        .Start(_lifetime);
}

void LivebroadcastBubbleView::Release() {
    _delay.Cancel();
    if (UserIconImageView) {
        UserIconImageView->SetImage(nullptr);
    }
    if (GiftIconImageView) {
        GiftIconImageView->SetImage(nullptr);
    }
}

Package& LivebroadcastBubbleView::Common() const {
    return _pictures.common != nullptr ? *_pictures.common : AssetsManager::Instance().CommonPackage();
}

// Builds the sign tag and one tag per digit, without leading zeros: 7 gives x 7, 42 gives x 4 2,
// 305 gives x 3 0 5. Zeros after the first digit stay. From 1000 up the digits come from the
// decimal string, since the three remainders of 1005 are 0, 0 and 5 and would show only 5.
std::string LivebroadcastBubbleView::ComboText(int count) {
    if (count < 2) {
        return "";
    }
    const int h = count / 100 % 10;
    const int t = count / 10 % 10;
    const int u = count % 10;
    std::string text = SignTag;
    if (count >= 1000) {
        // Every digit, not only the last three.
        for (const char digit : std::to_string(count)) {
            text += fmt::format(DigitTag, digit);
        }
    } else if (h != 0) {
        text += fmt::format(DigitTag, h) + fmt::format(DigitTag, t) + fmt::format(DigitTag, u);
    } else if (t != 0) {
        text += fmt::format(DigitTag, t) + fmt::format(DigitTag, u);
    } else {
        text += fmt::format(DigitTag, u);
    }
    return text;
}

// Collects the value of each name attribute in order, so the text for 12 yields x, 1 and 2. A
// value without a closing quote ends the scan.
std::vector<std::string> LivebroadcastBubbleView::ComboSprites(const std::string& text) {
    std::vector<std::string> names;
    for (auto at = text.find("name="); at != std::string::npos; at = text.find("name=", at)) {
        at += 5;
        // The opening quote is optional, because SignTag has none and DigitTag has one.
        if (at < text.size() && text[at] == '"') {
            ++at;
        }
        const auto end = text.find('"', at);
        if (end == std::string::npos) {
            break;
        }
        names.push_back(text.substr(at, end - at));
        // Searching on from the closing quote moves past this value, so the loop always advances.
        at = end;
    }
    return names;
}

void LivebroadcastBubbleView::ShowNumber(const std::string& text) {
    // The sprite tags are the counter's text; the toolkit shows them as pictures of the set.
    auto& element = NumberLabel->Root();
    // Removes the pictures of the previous count; otherwise the new digits would be added behind
    // them.
    element.Clear();
    for (const auto& name : ComboSprites(text)) {
        auto digit = std::make_shared<ImageView>(Platform::Element::Create("Box"));
        digit->Root().AddClass(name == "x" ? "bubble-number-sign" : "bubble-number-digit");
        // For a count of 12 the names end in x, 1 and 2, all taken from the common package.
        digit->SetAssetImage("GUI_livebroadcastnumber_" + name, nullptr, &Common());
        NumberLabel->AddSubView(digit);
    }
    _numberText = text;
}

}  // namespace Ulvane
