#pragma once
#include "GlbWriter.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Ulvane::Packer {

// A room's lights as the renderer evaluates them per pixel (the ambient term, then Lambert
// with a squared fade to each point light's range), so that what never moves carries its
// light in its vertex colours and is drawn unlit: software drawing then spends nothing on the
// lights over most of the screen. Whatever moves (avatars, chairs) keeps the lights.
class RoomLighting {
public:
    struct Light {
        bool point = false;
        glm::vec3 place{0.0f};   // a point light's position; else the way the light travels
        glm::vec3 colour{1.0f};  // times its intensity
        float range = 10;
    };
    glm::vec3 ambient{0.0f};
    std::vector<Light> lights;  // the renderer's first four at most

    // A lit surface of `colour` at `position` facing `normal`, in the room's (left-handed) axes.
    glm::vec3 Lit(glm::vec3 colour, glm::vec3 position, glm::vec3 normal) const;
    // Gives every vertex of `primitive`, in a model file's axes placed in the room, its lit colour.
    void Bake(GlbDocument::Primitive& primitive, glm::vec3 colour) const;

    // Models in the room's place, their light baked in, with one unlit material.
    // The floor: a square of `half` a side about the origin, finer where the camera looks.
    std::string Floor(glm::vec3 colour, float half) const;
    // A stage: an elliptic cylinder standing on the floor, its top and side.
    std::string Stage(glm::vec3 centre, glm::vec2 radii, float height, glm::vec3 colour) const;
    // A wall facing the hall (−z), of `size` about `centre`.
    std::string Wall(glm::vec3 centre, glm::vec2 size, glm::vec3 colour) const;

    // A member of the audience where it stands, with its glowing stick.
    struct Fan {
        glm::vec3 position{0.0f};
        float turn = 0;  // degrees about y
        float scale = 1;
        glm::vec3 clothes{1.0f};
        glm::vec3 glow{1.0f};
        float stick = 1.05f;  // the stick's height on the figure
    };
    // The given fans as one mesh: a fan seen small needs few faces, and one draw for many
    // spares the per-draw cost that dominates such small figures.
    std::string Audience(const std::vector<Fan>& fans) const;
};

}  // namespace Ulvane::Packer
