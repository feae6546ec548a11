#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/render/Color.h"

namespace Ulvane::Platform {

class TemplateFields;

// A light of the scene. Directional lights shine along their object's +z, point lights from
// its position and fade out at `range`; ambient lights add their colour everywhere (with
// none, the scene renderer's ambient colour holds). Cameras use the first
// `Renderer3D::MaxLights` directional and point lights that are active and enabled.
class Light : public Behaviour {
public:
    enum class Type { Directional, Point, Ambient };

    Type type = Type::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // world units

    // Template fields: "light" ("directional"/"point"/"ambient"), "color" ([r, g, b]),
    // "intensity", "range".
    void ReadFields(const TemplateFields& fields);
};

}  // namespace Ulvane::Platform
