#pragma once
#include "ui/BasePresenter.h"
#include "ui/BaseViewController.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Ulvane {

// A screen bound to its presenter, which it holds from construction on and never replaces.
// Its `ViewDidLoad` observes the presenter's loading requests. Main thread only.
template <std::derived_from<BasePresenter> PresenterType>
class BaseViewControllerOf : public BaseViewController {
public:
    explicit BaseViewControllerOf(std::shared_ptr<PresenterType> presenter) : _presenter(std::move(presenter)) {}
    // A new presenter made from the arguments in dictionary form.
    explicit BaseViewControllerOf(BasePresenter::ArgumentsDictionary argumentsDict)
        requires std::constructible_from<PresenterType, BasePresenter::ArgumentsDictionary>
        : _presenter(std::make_shared<PresenterType>(std::move(argumentsDict))) {}

protected:
    // The base style, then the presenter's loading requests: true shows the overlay, false hides it.
    void ViewDidLoad() override {
        BaseViewController::ViewDidLoad();
        _presenter->ShowLoadingEvent.Observe(this, [](BaseViewControllerOf& screen, const bool& show) {
            if (show) {
                screen.ShowLoadingView();
            } else {
                screen.HideLoadingView();
            }
        });
    }

    const std::shared_ptr<PresenterType> _presenter;
};

}  // namespace Ulvane
