/*
 * Builds a record for each chair found in the current karaoke room from what its scene objects
 * hold at that moment. ShownChairs goes through the seats in order, and the helpers turn materials
 * into a digit or a colour text. Without a karaoke instance or a room the list is empty; a missing
 * chair is left out, so a record's place in the list need not match its seat.
 */
#include "desktop/DriverChairs.h"

#include "room/screens/Karaoke.h"

#include "stage3d/stage/DrawLotsController.h"
#include "stage3d/stage/IPlayerSlot.h"
#include "stage3d/stage/RoomObject3D.h"
#include "stage3d/stage/SeatCell.h"

#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Ulvane {
namespace {

using Platform::MeshRenderer;
using Platform::SceneObject;

// Accepts null and returns null when the part, its renderer or its materials are missing, so
// callers can pass on a FindChild result unchecked. Only the first material counts, and the caller
// does not own it.
const Platform::Material* MaterialOf(const SceneObject* part) {
    const auto* renderer = part != nullptr ? part->GetBehaviour<MeshRenderer>() : nullptr;
    if (renderer == nullptr || renderer->Materials().empty()) {
        return nullptr;
    }
    return renderer->Materials().front().get();
}

// The digit whose atlas cell the plate's material shows; -1 for none.
int DigitOf(const SceneObject* plate) {
    const auto* material = MaterialOf(plate);
    if (material == nullptr) {
        return -1;
    }
    // Reverses GetNumberOffset by trying the digits in turn. The tolerance of 0.01 on both axes
    // spares the floats an exact match.
    for (int digit = 0; digit <= 9; ++digit) {
        const auto cell = RoomObject3D::GetNumberOffset(digit);
        if (std::abs(cell.x - material->textureOffset.x) < 0.01f &&
            std::abs(cell.y - material->textureOffset.y) < 0.01f) {
            return digit;
        }
    }
    return -1;
}

// Clamped before scaling, so that no channel needs more than two hex digits: 0.5 gives 127.5,
// rounded to 128 or "80", and 1.2 gives "ff". Alpha is dropped.
std::string Hex(const Platform::Color& colour) {
    const auto byte = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(colour.r), byte(colour.g), byte(colour.b));
}

}  // namespace

std::vector<ChairShown> ShownChairs() {
    std::vector<ChairShown> chairs;
    auto* karaoke = Karaoke::Instance();
    auto* room = karaoke != nullptr ? karaoke->GetRoomObject3D() : nullptr;
    if (room == nullptr) {
        return chairs;
    }
    const auto* draw = room->GetDrawlotsController();
    for (int seat = 1; seat <= RoomObject3D::SeatMax; ++seat) {
        const auto* chair = room->Chair(seat);
        if (chair == nullptr) {
            continue;
        }
        ChairShown shown{.seat = seat};
        const auto* tint = MaterialOf(chair->FindChild("Bones_zhuanyi/zhuanyi_D"));
        shown.colour = tint != nullptr ? Hex(tint->baseColor) : "";
        const auto* animator = chair->GetBehaviour<Platform::Animator>();
        const auto state = animator != nullptr ? animator->GetCurrentState() : std::nullopt;
        if (state && state->IsName("Up")) {
            const auto* bone = chair->FindChild("Bones_zhuanyi/Bone001");
            const auto* first = bone != nullptr ? bone->FindChild("shuzi1") : nullptr;
            const auto* second = bone != nullptr ? bone->FindChild("shuzi2") : nullptr;
            const int tens = DigitOf(first);
            const int ones = second != nullptr && second->ActiveSelf() ? DigitOf(second) : -1;
            // Plates showing 1 and 2 give 12. If the second plate is missing, inactive or
            // unreadable, the first stands alone, so 7 stays 7; an unreadable first plate gives
            // -1.
            shown.mark = ones >= 0 && tens >= 0 ? tens * 10 + ones : tens;
        }
        // Seats count from 1 and the controller's cells from 0. Without a controller, `drawn` is
        // false whatever the cell holds.
        const auto* cell = draw != nullptr ? draw->Cell(seat - 1) : chair->GetBehaviour<SeatCell>();
        shown.drawn = draw != nullptr && draw->DrawEnd() && cell != nullptr && cell->bChoice;
        auto* model = chair->FindChild("model");
        // A chair counts as occupied when it shows somebody, not merely a slot switched on.
        const auto* slot = model != nullptr ? FindPlayerSlot(model) : nullptr;
        shown.occupied = model != nullptr && model->ActiveInHierarchy() && slot != nullptr && slot->Model().has_value();
        chairs.push_back(std::move(shown));
    }
    return chairs;
}

}  // namespace Ulvane
