#pragma once
#include "stage3d/avatar/ModelType.h"
#include "stage3d/editor/ModelCategoryType.h"
#include "stage3d/editor/ModelSexType.h"

namespace Ulvane {

// What the editor shows: a category and the part type chosen in each.
struct ModelCategory {
    ModelCategoryType CategoryType = ModelCategoryType::Head;
    ModelType HeadModelType = ModelType::Face;
    ModelType DressModelType = ModelType::Suit;

    ModelType CurrentModelType() const {
        return CategoryType == ModelCategoryType::Dress ? DressModelType : HeadModelType;
    }
    void SetCurrentModelType(ModelType type) {
        if (CategoryType == ModelCategoryType::Dress) {
            DressModelType = type;
        } else if (CategoryType == ModelCategoryType::Head) {
            HeadModelType = type;
        }
    }
    // A female avatar has no beard to choose.
    ModelCategory FixSex(ModelSexType sex) const {
        auto fixed = *this;
        if (sex == ModelSexType::Female && fixed.HeadModelType == ModelType::Beard) {
            fixed.HeadModelType = ModelType::Face;
        }
        return fixed;
    }
    friend bool operator==(const ModelCategory&, const ModelCategory&) = default;
};

}  // namespace Ulvane
