#pragma once
#include "foundation/Model.h"
#include "ui/BaseViewControllerOf.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Ulvane {

// A screen whose presenter is made from a record of arguments, or given ready.
template <Record ArgumentsType, std::derived_from<BasePresenter> PresenterType>
class BaseArgumentsViewController : public BaseViewControllerOf<PresenterType> {
public:
    explicit BaseArgumentsViewController(std::shared_ptr<PresenterType> presenter)
        : BaseViewControllerOf<PresenterType>(std::move(presenter)) {}
    explicit BaseArgumentsViewController(ArgumentsType arguments)
        requires std::constructible_from<PresenterType, ArgumentsType>
        : BaseViewControllerOf<PresenterType>(std::make_shared<PresenterType>(std::move(arguments))) {}
};

}  // namespace Ulvane
