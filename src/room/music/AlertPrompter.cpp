/*
 * Puts questions and short messages on screen. Both kinds of question build an alert, show it at
 * once and return a handle that refers to it weakly. Either button runs through one wrapper, which
 * closes the alert before calling the caller's action. Dropping the handle does not dismiss the
 * alert.
 */
#include "room/music/IPrompter.h"

#include "platform/toolkit/Element.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/Toast.h"

namespace Ulvane {
namespace {

class AlertPrompt final : public IPrompt {
public:
    explicit AlertPrompt(std::weak_ptr<AlertView> alert) : _alert(std::move(alert)) {}
    bool IsShowing() const override {
        // Once the alert is gone the lock fails, so the prompt counts as not showing.
        const auto alert = _alert.lock();
        return alert && alert->IsShowing();
    }
    void Dismiss() override {
        if (const auto alert = _alert.lock()) {
            alert->Dismiss();
        }
    }

private:
    std::weak_ptr<AlertView> _alert;
};

// Dismisses, then acts: the action may open the next prompt.
AlertView::Action Then(IPrompter::Action action) {
    return [action = std::move(action)](AlertView& alert) {
        alert.Dismiss();
        // An empty action makes a button that just closes the alert.
        if (action) {
            // Runs from a stack copy: should the action release the alert, and this closure with
            // it, the running function survives.
            const auto run = action;
            run();
        }
    };
}

}  // namespace

std::shared_ptr<IPrompt> AlertPrompter::Ask(std::string title, std::string text, std::string cancelText,
                                            Action onCancel, std::string okText, Action onOk) {
    auto alert = AlertView::Create(std::move(title), std::move(text), std::move(cancelText), Then(std::move(onCancel)),
                                   std::move(okText), Then(std::move(onOk)));
    alert->Show();
    return std::make_shared<AlertPrompt>(alert);
}

std::shared_ptr<IPrompt> AlertPrompter::AskRich(std::string title, std::string text, std::string cancelText,
                                                Action onCancel, std::string okText, Action onOk) {
    auto alert = AlertView::Create(std::move(title), std::move(text), std::move(cancelText), Then(std::move(onCancel)),
                                   std::move(okText), Then(std::move(onOk)));
    alert->Show();
    // Without a content label the alert still shows, in its default markup.
    if (const auto& content = alert->ContentLabel()) {
        content->Root().SetStyle({.textMarkup = Platform::TextMarkup::Rich});
    }
    return std::make_shared<AlertPrompt>(alert);
}

void AlertPrompter::Toast(std::string text) {
    // The qualification is needed: inside this member a plain `Toast` names the method itself.
    Ulvane::Toast::Show(text);
}

}  // namespace Ulvane
