#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/render/Color.h"

namespace Ulvane::Platform {
class MeshRenderer;
class TemplateFields;
}  // namespace Ulvane::Platform

namespace Ulvane {

// Paints one swivel chair of the seat games: the draw's halo and the blink of the drawn chair,
// through the material colour of its renderer "Bones_zhuanyi/zhuanyi_D".
class SeatCell : public Platform::Behaviour {
public:
    enum class EffType { turn = 0, select = 1, all = 2 };

    Platform::Color choiceCol{0, 1, 0, 1};  // the halo colour
    float pingPongTime = 0.5f;              // half the blink period, in seconds
    float lerpValue = 0;                    // blink phase, 0 to 1
    bool bChoice = false;                   // the chair blinks

    void ShowEff(EffType efftype, bool isShow);
    void ResetAllEff();
    // The chair's renderer, or nullptr when the chair lacks it.
    Platform::MeshRenderer* ZhuanyiRenderer() const;

    // Template fields: "choiceCol" ([r, g, b]), "pingPongTime".
    void ReadFields(const Platform::TemplateFields& fields);

protected:
    void OnUpdate() override;

private:
    void SetColor(Platform::Color color);
};

}  // namespace Ulvane
