/*
 * Keeps one process-wide weak reference to the toast receiver; `Current` locks it and returns null
 * once the receiver is gone.
 */
#include "ui/ToastDelegate.h"

namespace Ulvane {
namespace {

std::weak_ptr<ToastDelegate>& Installed() {
    static std::weak_ptr<ToastDelegate> toasts;
    return toasts;
}

}  // namespace

void ToastDelegate::Install(std::weak_ptr<ToastDelegate> toasts) {
    Installed() = std::move(toasts);
}

std::shared_ptr<ToastDelegate> ToastDelegate::Current() {
    return Installed().lock();
}

}  // namespace Ulvane
