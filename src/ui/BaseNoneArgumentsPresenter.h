#pragma once
#include "foundation/Model.h"
#include "ui/BasePresenterOf.h"

namespace Ulvane {

// The base of a presenter that takes no arguments, as nearly every screen's does.
class BaseNoneArgumentsPresenter : public BasePresenterOf<EmptyModel> {
public:
    BaseNoneArgumentsPresenter() : BasePresenterOf<EmptyModel>(EmptyModel{}) {}
};

}  // namespace Ulvane
