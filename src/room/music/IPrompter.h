#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// A question shown to the user, as long as it shows.
class IPrompt {
public:
    virtual ~IPrompt() = default;
    // True until a dismiss has started.
    virtual bool IsShowing() const = 0;
    virtual void Dismiss() = 0;
};

// Where the song stage and the works ask the user and tell them: alerts and short toasts in the
// current window. `AlertPrompter` is the real one; tests answer in place of the user.
// Main thread only.
class IPrompter {
public:
    using Action = std::function<void()>;
    virtual ~IPrompter() = default;

    // Title, text and two buttons; either button dismisses the prompt and then runs its action.
    virtual std::shared_ptr<IPrompt> Ask(std::string title, std::string text, std::string cancelText, Action onCancel,
                                         std::string okText, Action onOk) = 0;
    // The same with `text` in rich text (colour tags), for texts the module composes.
    virtual std::shared_ptr<IPrompt> AskRich(std::string title, std::string text, std::string cancelText,
                                             Action onCancel, std::string okText, Action onOk) {
        return Ask(std::move(title), std::move(text), std::move(cancelText), std::move(onCancel), std::move(okText),
                   std::move(onOk));
    }
    // A short toast; an empty text shows nothing.
    virtual void Toast(std::string text) = 0;
};

// Alerts ("layout_alertview") and toasts of the ui library.
class AlertPrompter final : public IPrompter {
public:
    std::shared_ptr<IPrompt> Ask(std::string title, std::string text, std::string cancelText, Action onCancel,
                                 std::string okText, Action onOk) override;
    std::shared_ptr<IPrompt> AskRich(std::string title, std::string text, std::string cancelText, Action onCancel,
                                     std::string okText, Action onOk) override;
    void Toast(std::string text) override;
};

}  // namespace Ulvane
