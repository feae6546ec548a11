#pragma once
#include "ui/BaseNoneArgumentsPresenter.h"

namespace Ulvane {

// The seed list reads the scene's flowers directly; its presenter holds nothing.
class GardenChoiceFlowerPresenter : public BaseNoneArgumentsPresenter {};

}  // namespace Ulvane
