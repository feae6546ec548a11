#pragma once
#include "garden/api/GardenDataResponse.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Ulvane {

class GardenTemplates;

// One field of the world: a ground slot (lock or empty field) and an overlay slot (notice
// board, tap indicator or flower), both children of the block. Each load empties its slots at
// once and fills them when its template arrives; an arrival for a slot that was emptied or
// loaded again since is destroyed without its follow-up. Main thread only.
class GardenBlock : public Platform::Behaviour {
public:
    // Not owned; must outlive the block. Set by the scene manager before any load.
    void SetTemplates(GardenTemplates* templates) { _templates = templates; }

    void LoadSpace(const FlowerFields& field);
    void LoadIndicateClick();
    // The lock over a closed field; a tap on it is a tap on `field`.
    void LoadLock(const FlowerFields& field);
    void LoadNoticeBoard(const FlowerFields& field);
    // `callback` runs with the placed model, only if it is still the overlay's.
    void LoadFlower(const FlowerFields& field, const std::string& rosename,
                    std::function<void(Platform::SceneObject&)> callback);
    // The harvest effect belongs to no slot and goes after 2 s.
    void LoadGetRose(int flowertype, bool isclear);

    void ClearModel();
    void ClearLoadModel();
    void ClearSpaceModel();

    Platform::SceneObject* SpaceModel() const { return _spaceModelObj.Get(); }
    Platform::SceneObject* LoadModel() const { return _loadModelObj.Get(); }

private:
    enum class Slot { Space, Load, None };
    using Placed = std::function<void(Platform::SceneObject&)>;
    void Load(Slot slot, std::string address, glm::vec3 position, glm::vec3 rotation, Placed then);
    std::uint64_t& GenerationOf(Slot slot);

    GardenTemplates* _templates = nullptr;
    Platform::Ref<Platform::SceneObject> _spaceModelObj;
    Platform::Ref<Platform::SceneObject> _loadModelObj;
    std::uint64_t _spaceGeneration = 0;
    std::uint64_t _loadGeneration = 0;
    std::uint64_t _noSlot = 0;
};

}  // namespace Ulvane
