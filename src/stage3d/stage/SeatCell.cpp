/*
 * Drives a chair's halo through the base colour of one child renderer's material. One-off effects
 * paint the colour at once, while the select effect only raises a flag that the per-frame update
 * reads to repaint the chair. Once raised, the flag keeps the blink going until the reset clears
 * it and restores white, so a colour painted meanwhile is replaced at the next update.
 */
#include "stage3d/stage/SeatCell.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

namespace Ulvane {

using namespace Platform;

namespace {
constexpr Color White{1, 1, 1, 1};
}

MeshRenderer* SeatCell::ZhuanyiRenderer() const {
    auto* child = Object().FindChild("Bones_zhuanyi/zhuanyi_D");
    return child != nullptr ? child->GetBehaviour<MeshRenderer>() : nullptr;
}

void SeatCell::SetColor(Color color) {
    // The renderer is looked up anew on each call, and a chair without it is skipped silently.
    if (auto* renderer = ZhuanyiRenderer()) {
        renderer->EditMaterial().baseColor = color;
    }
}

void SeatCell::ShowEff(EffType efftype, bool isShow) {
    switch (efftype) {
        case EffType::turn:
            SetColor(isShow ? choiceCol : White);
            break;
        case EffType::select:
            bChoice = true;
            break;
        case EffType::all:
            SetColor(choiceCol);
            break;
    }
}

void SeatCell::ResetAllEff() {
    bChoice = false;
    SetColor(White);
}

void SeatCell::OnUpdate() {
    if (!bChoice || pingPongTime <= 0) {
        return;
    }
    // A triangle wave over the game time: halo colour, white, halo colour, once a period.
    const double period = 2.0 * pingPongTime;
    // With pingPongTime 0.5 the period is 1 s: at 1.25 s the remainder is 0.25, so p is 0.25 and
    // lerpValue 0.5, halfway to white; at 1.5 s it is 1, fully white.
    const double p = pingPongTime - std::abs(std::fmod(Object().GetEngine().Time(), period) - pingPongTime);
    lerpValue = std::clamp(static_cast<float>(p / pingPongTime), 0.0f, 1.0f);
    SetColor({choiceCol.r + (1 - choiceCol.r) * lerpValue, choiceCol.g + (1 - choiceCol.g) * lerpValue,
              choiceCol.b + (1 - choiceCol.b) * lerpValue, choiceCol.a + (1 - choiceCol.a) * lerpValue});
}

void SeatCell::ReadFields(const TemplateFields& fields) {
    if (fields.Has("choiceCol")) {
        const auto color = fields.Vector3("choiceCol");
        choiceCol = {color.x, color.y, color.z, 1};
    }
    pingPongTime = static_cast<float>(fields.Number("pingPongTime", pingPongTime));
}

}  // namespace Ulvane
