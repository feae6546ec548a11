/*
 * Shows the chat lines the presenter hands over, keeps the list scrolled to its end, lets old
 * lines vanish, and turns long presses and keyboard input into messages. Each `AddMessage` starts
 * a timed step that ends by reporting back to the presenter and asking for the next line, so the
 * two drive each other until the queue is empty. `_items` holds the lines oldest first, and both
 * eviction and the fade count on that order.
 */
#include "room/screens/chat/MessageViewController.h"

#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/toolkit/PointerEvent.h"
#include "platform/toolkit/ScrollElement.h"
#include "ui/Animator.h"
#include "ui/Window.h"

#include <algorithm>
#include <exception>

namespace Ulvane {
namespace {

using Platform::Log;

// One picker serves all the chat screens; it is built at first use, so it can be set before any
// screen exists.
MessageViewController::ReceiverPicker& Picker() {
    static MessageViewController::ReceiverPicker picker;
    return picker;
}

}  // namespace

void MessageViewController::SetReceiverPicker(ReceiverPicker picker) {
    Picker() = std::move(picker);
}

MessageViewController::MessageViewController(KaraokeManagers& karaokeManagers)
    : BaseNoneArgumentsViewController(std::make_shared<MessagePresenter>(karaokeManagers)),
      _karaokeManagers(karaokeManagers) {
    SetContentView(std::string(LayoutName), "Common");
}

void MessageViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    GetView().SetAbsolutePosition();
    _messageScrollView = GetView().FindViewByName<ScrollView>("message_scrollview");
    if (_messageScrollView) {
        _messageScrollView->Root().AddListener(Platform::PointerEventType::Move,
                                               [this](Platform::PointerEvent&) { OnPointerMove(); });
    }
    _presenter->MessageEvent.Observe(
        this, [](MessageViewController& screen, const MessagePresenter::Item& item) { screen.AddMessage(item); });
    _presenter->Setup();
}

void MessageViewController::AddMessage(const MessagePresenter::Item& itemModel) {
    // A line that cannot be built is skipped; the pacing below must go on, or the list stalls.
    try {
        if (itemModel && _messageScrollView) {
            while (_items.size() >= MaxItemCount) {
                // The copy keeps the line alive after it leaves `_items`; `Release` then takes its
                // listeners off the root, which stays, before the view itself goes.
                const auto oldest = _items.front();
                _items.erase(_items.begin());
                oldest->Release();
                _messageScrollView->RemoveSubView(*oldest);
                oldest->Destroy();
            }
            auto line = std::make_shared<MultiLineMessageItemView>(
                GetView().RootPointer(), *itemModel, [this](std::string text) { Mention(std::move(text)); });
            line->Bind(*itemModel);
            _messageScrollView->AddSubView(line);
            // Stored last: if the constructor or `Bind` throws, no half-filled line is left in
            // `_items`.
            _items.push_back(std::move(line));
        }
    } catch (...) {
        Log::Error("MessageViewController: a line could not be shown: {}", MessageOf(std::current_exception()));
    }
    // A line taken from the queue at the previous step's deadline counts its step from that
    // deadline, not from the later frame that showed it, so the steps keep their cadence and a
    // steady ten lines a second never builds a backlog.
    const double stepStart = _chainedDeadline.value_or(Platform::MainScheduler::Instance().LogicalNow());
    // With a deadline of 10.0 and the line shown at 10.03, the step ends at 10.1 rather than
    // 10.13. The value serves one line; left set, it would cut short the step of a later one.
    _chainedDeadline.reset();
    MainScope([this, stepStart]() -> Task<> {
        co_await NextFrame();
        ScrollToEnd();
        co_await Delay(std::max(0.0, stepStart + StepSeconds - Platform::MainScheduler::Instance().LogicalNow()));
        const double deadline = Platform::MainScheduler::Instance().LogicalNow();
        const auto waiting = _presenter->Waiting();
        // The flag must be cleared first, or `AddNextMessage` would hand nothing over. A shorter
        // queue afterwards means a line is on its way, and since delivery is posted, the deadline
        // is stored before `AddMessage` reads it.
        _presenter->AddedMessage();
        _presenter->AddNextMessage();
        if (_presenter->Waiting() < waiting) {
            _chainedDeadline = deadline;
        }
        ClearMessageDelay();
    });
}

void MessageViewController::ScrollToEnd() {
    if (_messageScrollView) {
        auto& scroll = _messageScrollView->RootElement();
        scroll.ScrollTo(0, scroll.MaxOffsetY());
    }
}

void MessageViewController::SetViewOpacity(View& view, float opacity) {
    // A line that has reached 0 stays there when the idle timer restarts, until
    // `setMessageToScroll` sets its alpha directly.
    if (view.Alpha() != 0) {
        view.SetAlpha(std::min(opacity, 1.0F));
    }
}

void MessageViewController::ClearMessageDelay() {
    _cts.reset();
    if (_messageAnimator) {
        std::exchange(_messageAnimator, nullptr)->Cancel();
    }
    for (const auto& line : _items) {
        SetViewOpacity(*line, 1);
    }
    _messageStyle = 0;
    if (_items.size() <= 2) {
        return;
    }
    _cts = std::make_unique<Platform::Lifetime>();
    _cts->Start([this]() -> Task<> {
        co_await Delay(IdleSeconds);
        if (_items.empty()) {
            co_return;
        }
        ScrollToEnd();
        co_await Delay(StepSeconds);
        // The count is signed: with three lines `count - 5` is -2 and the loop does not run, where
        // an unsigned count would wrap. With eight lines, indices 0 to 2 vanish here.
        const auto count = static_cast<int>(_items.size());
        for (int index = 0; index < count - 5; ++index) {
            SetViewOpacity(*_items[static_cast<std::size_t>(index)], 0);
        }
        // The value falls from 3 to 0 and opacities are capped at 1, which staggers the three
        // lines, oldest first: at 1.5 they stand at 0.5, 0.75 and 1. The line count is read anew
        // on each tick, as a line may arrive during the fade.
        auto fade = Animator::OfFloat(3, 0, [this](float value) {
            const auto present = static_cast<int>(_items.size());
            const auto at = [&](int index, float opacity) {
                if (index >= 0 && index < present) {
                    SetViewOpacity(*_items[static_cast<std::size_t>(index)], opacity);
                }
            };
            at(present - 5, value / 3);
            at(present - 4, value * 0.5F);
            at(present - 3, value);
        });
        fade->SetDuration(FadeSeconds);
        fade->Start(GetLifetime());
        _messageAnimator = std::move(fade);
    });
}

void MessageViewController::setMessageToScroll() {
    for (const auto& line : _items) {
        line->SetAlpha(1);
    }
}

void MessageViewController::OnPointerMove() {
    if (_messageStyle != 1) {
        _messageStyle = 1;
        // Has to come before `ClearMessageDelay`, which leaves hidden lines hidden and then starts
        // the idle wait afresh.
        setMessageToScroll();
    }
    ClearMessageDelay();
}

void MessageViewController::Mention(std::string text) {
    if (const auto scene = _karaokeManagers.Scene().lock()) {
        scene->OpenSendMessage(std::move(text));
    } else {
        ShowKeyboard(std::move(text));
    }
}

void MessageViewController::ShowKeyboard(std::string showtext) {
    auto* window = Window::Current();
    if (window == nullptr) {
        return;
    }
    window->ShowKeyboard(std::move(showtext), KeyboardLimit, GetLifetime().Bind([this](const std::string& text) {
        if (text.empty()) {
            _presenter->ShowToast("请输入数据!");
            return;
        }
        Log::Info("发送消息内容：{}", text);
        _presenter->SendUserMessage(text);
    }),
                         GetLifetime().Bind([this](std::string text) { OnCharacterInput(std::move(text)); }));
}

void MessageViewController::OnCharacterInput(std::string text) {
    const auto parent = Parent();
    const auto& picker = Picker();
    if (text.empty() || !parent || !picker) {
        // Without a picker the text typed so far comes back rather than being lost.
        if (!picker) {
            ShowKeyboard(std::move(text));
        }
        return;
    }
    // `text` is captured by copy because the choice comes later; the keyboard then reopens with
    // that text, the coloured name and a space to type on after it.
    auto popup = picker(_karaokeManagers, GetLifetime().Bind([this, text](const std::string& name) {
        ShowKeyboard(text + std::string(MentionColor) + name + "</color> ");
    }));
    if (popup) {
        parent->ShowBottomPopupView(std::move(popup));
    }
}

void MessageViewController::Destroy() {
    // Ends the pending wait before the lines go; a fade already running then finds an empty list,
    // and its index check touches nothing.
    _cts.reset();
    _items.clear();
    BaseNoneArgumentsViewController::Destroy();
}

}  // namespace Ulvane
