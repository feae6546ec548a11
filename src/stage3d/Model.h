#pragma once
#include "foundation/Character3DData.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "stage3d/ModelItem.h"

namespace Ulvane {

// The parts one sex may wear, per editor category, in the order the editor shows them.
struct Model {
    List<ModelItem> face;
    List<ModelItem> hair;
    List<ModelItem> eyebrow;
    List<ModelItem> beard;
    List<ModelItem> accessories;
    List<ModelItem> suit;
    Character3DData default_model;  // put on when the editor has no outfit to show
};
ULVANE_RECORD(Model, face, hair, eyebrow, beard, accessories, suit, default_model)

}  // namespace Ulvane
