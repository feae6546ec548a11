/*
 * Sets a light's public fields from template fields, turning the kind's word into a `Type` and
 * rejecting unknown words with the field's path.
 */
#include "platform/engine/Light.h"

#include "platform/engine/TemplateError.h"
#include "platform/engine/TemplateFields.h"

namespace Ulvane::Platform {

void Light::ReadFields(const TemplateFields& fields) {
    const auto kind = fields.String("light", "directional");
    if (kind == "directional") {
        type = Type::Directional;
    } else if (kind == "point") {
        type = Type::Point;
    } else if (kind == "ambient") {
        type = Type::Ambient;
    } else {
        throw TemplateError(fields.Path() + ".light: expected \"directional\", \"point\" or \"ambient\"");
    }
    // The current values serve as fallbacks here and below, while alpha is fixed at 1.
    const auto rgb = fields.Vector3("color", {color.r, color.g, color.b});
    color = {rgb.x, rgb.y, rgb.z, 1};
    intensity = static_cast<float>(fields.Number("intensity", intensity));
    range = static_cast<float>(fields.Number("range", range));
}

}  // namespace Ulvane::Platform
