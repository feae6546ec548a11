#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

class Button;
class Label;

// The general confirmation box (the layout "layout_alertview" of the common package): a title,
// a text and one or two buttons. Without an ok text only the left button shows, across the
// whole width. A button with an action calls it with the alert, and the action dismisses the
// alert itself; a button without one dismisses. Once `Dismiss` has been called both buttons
// ignore taps, so a double tap during the fade runs nothing twice. Made with `Create`.
// Main thread only.
class AlertView : public FullScreenPopupView {
public:
    using Action = std::function<void(AlertView& alert)>;

    static std::shared_ptr<AlertView> Create(std::string title, std::string content, std::string cancelText,
                                             Action cancelAction, std::optional<std::string> okText = std::nullopt,
                                             Action okAction = {}, bool isGarden = false) {
        return FullScreenPopupView::Create<AlertView>(std::move(title), std::move(content), std::move(cancelText),
                                                      std::move(cancelAction), std::move(okText), std::move(okAction),
                                                      isGarden);
    }

    // Public for `std::make_shared`; use `Create`.
    AlertView(std::string title, std::string content, std::string cancelText, Action cancelAction,
              std::optional<std::string> okText, Action okAction, bool isGarden);
    ~AlertView() override;

    // Null when the layout lacks the name (logged as an error).
    const std::shared_ptr<Label>& TitleLabel() const { return _titleLabel; }
    const std::shared_ptr<Label>& ContentLabel() const { return _contentLabel; }
    const std::shared_ptr<Button>& LeftButton() const { return _leftButton; }
    const std::shared_ptr<Button>& RightButton() const { return _rightButton; }
    const std::shared_ptr<View>& ButtonSeprator() const { return _buttonSeprator; }

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    void Tapped(const Action& action);

    std::string _title, _content, _cancelText;
    std::optional<std::string> _okText;
    Action _cancelAction, _okAction;
    std::shared_ptr<Label> _titleLabel, _contentLabel;
    std::shared_ptr<Button> _leftButton, _rightButton;
    std::shared_ptr<View> _buttonSeprator;
};

}  // namespace Ulvane
