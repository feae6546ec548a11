#include "ui/BasePresenter.h"

#include "ui/ToastDelegate.h"

namespace Ulvane {

void BasePresenter::ShowToast(std::string message) {
    if (message.empty()) {
        return;
    }
    Platform::MainScheduler::Instance().Post([message = std::move(message)] {
        if (const auto toasts = ToastDelegate::Current()) {
            toasts->ShowToast(message, ToastDelegate::ShortDuration);
        }
    });
}

void BasePresenter::ShowToast(std::exception_ptr error) {
    if (!error) {
        return;
    }
    Platform::MainScheduler::Instance().Post([error = std::move(error)] {
        if (const auto toasts = ToastDelegate::Current()) {
            toasts->ShowToast(error, ToastDelegate::ShortDuration);
        }
    });
}

}  // namespace Ulvane
