#pragma once
#include "foundation/Model.h"
#include "ui/BasePresenter.h"

#include <utility>

namespace Ulvane {

// A presenter made with a record of arguments, kept typed and in dictionary form.
template <Record ArgumentsType>
class BasePresenterOf : public BasePresenter {
public:
    explicit BasePresenterOf(ArgumentsType arguments)
        : BasePresenter(ToDictionary(arguments)), _arguments(std::move(arguments)) {}

    const ArgumentsType& Arguments() const { return _arguments; }

private:
    ArgumentsType _arguments;
};

}  // namespace Ulvane
