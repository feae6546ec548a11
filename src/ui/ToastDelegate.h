#pragma once
#include <exception>
#include <memory>
#include <string>

namespace Ulvane {

// Where presenters send their toasts until the toast view exists: the screen framework
// installs one for the process. It is process-wide rather than per screen, because a
// presenter's task may finish, and report, after its screen has closed. Main thread.
class ToastDelegate {
public:
    // The short toast's hold, in seconds.
    static constexpr double ShortDuration = 1.5;

    virtual ~ToastDelegate() = default;
    virtual void ShowToast(const std::string& text, double seconds) = 0;
    // A failure; what it shows is the toast view's choice.
    virtual void ShowToast(const std::exception_ptr& error, double seconds) = 0;

    // Held weakly: toasts go nowhere once the installed delegate is gone.
    static void Install(std::weak_ptr<ToastDelegate> toasts);
    static std::shared_ptr<ToastDelegate> Current();
};

}  // namespace Ulvane
