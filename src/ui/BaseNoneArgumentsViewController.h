#pragma once
#include "foundation/Model.h"
#include "ui/BaseArgumentsViewController.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Ulvane {

// The base of nearly every screen: a presenter made without arguments, or given ready.
template <std::derived_from<BasePresenter> PresenterType>
class BaseNoneArgumentsViewController : public BaseArgumentsViewController<EmptyModel, PresenterType> {
public:
    explicit BaseNoneArgumentsViewController(std::shared_ptr<PresenterType> presenter)
        : BaseArgumentsViewController<EmptyModel, PresenterType>(std::move(presenter)) {}
    BaseNoneArgumentsViewController()
        requires std::default_initializable<PresenterType>
        : BaseArgumentsViewController<EmptyModel, PresenterType>(std::make_shared<PresenterType>()) {}
};

}  // namespace Ulvane
