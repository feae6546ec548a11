/*
 * Fills a field's two slots with models that arrive asynchronously. Every public load goes through
 * the private `Load`, which waits for the template, places the model under the block and then runs
 * the follow-up. Each slot has a generation counter, raised by every clear and every load, and an
 * arrival whose number is out of date is destroyed.
 */
#include "garden/GardenBlock.h"

#include "garden/BlockData.h"
#include "garden/GardenGrowth.h"
#include "garden/GardenTemplates.h"
#include "platform/base/Log.h"
#include "platform/base/Task.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Wait.h"
#include "platform/engine/WorldText.h"

namespace Ulvane {
namespace {

// Depth first, the object itself before its children; gives the first match, or null when the tree
// has none.
template <typename T>
T* FindInTree(Platform::SceneObject& object) {
    if (auto* found = object.GetBehaviour<T>()) {
        return found;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* found = FindInTree<T>(object.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

void SetField(Platform::SceneObject& model, const FlowerFields& field) {
    if (auto* data = FindInTree<BlockData>(model)) {
        data->flowerField = field;
    }
}

}  // namespace

// Returns a reference so that `Load` can raise the counter in place. `Slot::None` gets a counter
// too, but its value is never compared.
std::uint64_t& GardenBlock::GenerationOf(Slot slot) {
    return slot == Slot::Space ? _spaceGeneration : slot == Slot::Load ? _loadGeneration : _noSlot;
}

void GardenBlock::Load(Slot slot, std::string address, glm::vec3 position, glm::vec3 rotation, Placed then) {
    if (_templates == nullptr) {
        Platform::Log::Error("garden block {} has no templates", Object().Name());
        return;
    }
    const auto generation = ++GenerationOf(slot);
    StartRoutine([this, slot, generation, address = std::move(address), position, rotation,
                  then = std::move(then)]() -> Platform::Task<> {
        auto placed = co_await _templates->Instantiate(address);
        if (!placed) {
            co_return;
        }
        // On a new block `LoadSpace` raises the overlay counter to 1 by clearing and to 2 by
        // loading the tap indicator. If `LoadFlower` follows before that arrives, the counter goes
        // to 3 and then 4, so the indicator comes back with 2, differs from 4 and is destroyed.
        if (slot != Slot::None && generation != GenerationOf(slot)) {
            placed->Destroy();
            co_return;
        }
        placed->SetParent(&Object(), false);
        placed->GetTransform().SetLocalPosition(position);
        placed->GetTransform().SetLocalEulerAngles(rotation);
        // The slot is filled before the follow-up runs, so `SpaceModel` or `LoadModel` already
        // gives the new model there.
        if (slot == Slot::Space) {
            _spaceModelObj = placed;
        } else if (slot == Slot::Load) {
            _loadModelObj = placed;
        }
        if (then) {
            then(*placed.Get());
        }
    });
}

void GardenBlock::LoadSpace(const FlowerFields& field) {
    ClearSpaceModel();
    Load(Slot::Space, "Prefabs_HY_space", {0, 0, 0}, {0, 0, 0},
         [field](Platform::SceneObject& model) { SetField(model, field); });
    LoadIndicateClick();
}

void GardenBlock::LoadIndicateClick() {
    ClearLoadModel();
    Load(Slot::Load, "Prefabs_HY_prompt_01", {0, 0, 0}, {0, -50, -90}, {});
}

// Replaces the ground only; an overlay already shown stays.
void GardenBlock::LoadLock(const FlowerFields& field) {
    ClearSpaceModel();
    Load(Slot::Space, "Prefabs_HY_lock", {0, 0, 0}, {0, 0, 0},
         [field](Platform::SceneObject& model) { SetField(model, field); });
}

void GardenBlock::LoadNoticeBoard(const FlowerFields& field) {
    ClearLoadModel();
    Load(Slot::Load, "Prefabs_HY_pai", {1.18F, 0, -0.49F}, {-5, -40, -100}, [field](Platform::SceneObject& model) {
        SetField(model, field);
        if (auto* text = FindInTree<Platform::WorldText>(model)) {
            text->SetText(field.name, GardenGrowth::BoardTextStyle());
        }
    });
}

// Empties the ground slot as well, so a flower stands without the empty-field model under it. The
// field is stored on the model before `callback` sees it.
void GardenBlock::LoadFlower(const FlowerFields& field, const std::string& rosename, Placed callback) {
    ClearModel();
    Load(Slot::Load, "Prefabs_" + rosename, {0, 0, 0}, {90, 0, 0},
         [field, callback = std::move(callback)](Platform::SceneObject& model) {
             SetField(model, field);
             if (callback) {
                 callback(model);
             }
         });
}

// With `isclear` false the models stay and the effect plays over them. As it has no slot, a later
// clear neither cancels nor removes it.
void GardenBlock::LoadGetRose(int flowertype, bool isclear) {
    if (isclear) {
        ClearModel();
    }
    Load(Slot::None, GardenGrowth::HarvestEffectAddress(flowertype), {0, 0, 10}, {0, 0, 0},
         [this](Platform::SceneObject& effect) {
             // Held by reference object and tested after the wait, since the effect may be
             // destroyed within those two seconds.
             StartRoutine([effect = effect.GetRef()]() -> Platform::Task<> {
                 co_await Platform::Wait::Seconds(2);
                 if (effect) {
                     effect->Destroy();
                 }
             });
         });
}

void GardenBlock::ClearModel() {
    ClearLoadModel();
    ClearSpaceModel();
}

void GardenBlock::ClearLoadModel() {
    // Raised even when the slot is empty, because a load may still be on its way and must not fill
    // the slot after the clear.
    ++_loadGeneration;
    if (_loadModelObj) {
        _loadModelObj->Destroy();
    }
    _loadModelObj = {};
}

void GardenBlock::ClearSpaceModel() {
    ++_spaceGeneration;
    if (_spaceModelObj) {
        _spaceModelObj->Destroy();
    }
    _spaceModelObj = {};
}

}  // namespace Ulvane
