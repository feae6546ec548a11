#pragma once
#include "ui/BaseNoneArgumentsPresenter.h"

namespace Ulvane {

// The garden main screen's presenter: the screen sends its own loads, so it holds nothing.
class GardenPresenter : public BaseNoneArgumentsPresenter {};

}  // namespace Ulvane
