#pragma once
#include "room/screens/KaraokeManagers.h"
#include "room/screens/chat/MessagePresenter.h"
#include "room/screens/chat/MultiLineMessageItemView.h"
#include "ui/Animator.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopup.h"
#include "ui/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// The room chat list and its keyboard. Lines come from the presenter one at a time, one each
// `StepSeconds` by the clock (a steady cadence, not a pause after each frame that shows one),
// and at most `MaxItemCount` stay; `IdleSeconds` after the last line or touch all but the
// newest five vanish and the next three fade over `FadeSeconds`, so that the
// newest two stay; a pointer move over the list shows every line again. The keyboard sends
// texts to the room and turns a typed "@" into a mention picked from the room's users.
// A child of a room main screen, made with the room's bundle, which must outlive it. Main
// thread only.
class MessageViewController : public BaseNoneArgumentsViewController<MessagePresenter> {
public:
    static constexpr std::string_view LayoutName = "layout_message_view_controller";
    static constexpr std::size_t MaxItemCount = 15;
    static constexpr double StepSeconds = 0.1;
    static constexpr double IdleSeconds = 5;
    static constexpr double FadeSeconds = 1.2;
    static constexpr int KeyboardLimit = 200;  // UTF-16 units
    static constexpr std::string_view MentionColor = "<color=#FF8376>";

    // The sheet that picks a room user for a mention; it calls `chosen` with the user's name
    // and closes. The room panels install it; unset, a typed "@" stays plain text.
    using ReceiverPicker =
        std::function<std::shared_ptr<BottomPopup>(KaraokeManagers&, std::function<void(std::string)> chosen)>;
    static void SetReceiverPicker(ReceiverPicker picker);

    explicit MessageViewController(KaraokeManagers& karaokeManagers);

    // Shows one more line, evicting the oldest beyond `MaxItemCount`.
    void AddMessage(const MessagePresenter::Item& itemModel);
    // Opens the window's keyboard with `showtext`; nothing without a window.
    void ShowKeyboard(std::string showtext);
    void SendUserMessage(const std::string& message) { _presenter->SendUserMessage(message); }
    // Restarts the idle timer: partly faded lines come back, hidden ones stay hidden.
    void ClearMessageDelay();
    // Every line back to full opacity, hidden ones too.
    void setMessageToScroll();  // NOLINT(readability-identifier-naming)
    // Sets a line's opacity to at most 1, unless it is hidden (exactly 0).
    static void SetViewOpacity(View& view, float opacity);

    const std::vector<std::shared_ptr<MultiLineMessageItemView>>& Items() const { return _items; }
    MessagePresenter& Presenter() const { return *_presenter; }

    void Destroy() override;

protected:
    void ViewDidLoad() override;

private:
    void OnPointerMove();
    void ScrollToEnd();
    void Mention(std::string text);
    void OnCharacterInput(std::string text);

    KaraokeManagers& _karaokeManagers;
    std::shared_ptr<ScrollView> _messageScrollView;
    std::vector<std::shared_ptr<MultiLineMessageItemView>> _items;
    std::unique_ptr<Platform::Lifetime> _cts;  // the pending fade; replaced at each restart
    std::shared_ptr<Animator> _messageAnimator;
    int _messageStyle = 0;
    // The deadline of the step that took the next line from the queue, until that line is shown.
    std::optional<double> _chainedDeadline;
};

}  // namespace Ulvane
