/*
 * Converts between world space and the pixels of a view, and keeps the queue of extra captures.
 * Both conversions use the same view and projection matrices, left-handed with clip depth from -1
 * to 1, so they undo each other only when given the same view size. Planes, aspect and field of
 * view are forced into usable ranges when a matrix is built; the public fields keep what was set.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateError.h"
#include "platform/engine/TemplateFields.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Ulvane::Platform {

glm::mat4 Camera::ViewMatrix() const {
    const auto& transform = GetTransform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The pose leaves out scale, so a scaled object does not distort the view.
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    aspect = aspect > 0 ? aspect : 1.0f;
    const float nearest = std::max(nearPlane, 0.0001f);
    // Keeps the far plane beyond the near one; equal planes would divide by zero in the
    // projection.
    const float farthest = std::max(farPlane, nearest * 1.001f);
    if (projection == Projection::Orthographic) {
        // A size of 5 with an aspect of 2 shows 10 units of height and 20 of width.
        const float height = orthographicSize;
        return glm::orthoLH_NO(-height * aspect, height * aspect, -height, height, nearest, farthest);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearest, farthest);
}

Ray Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 viewSize) const {
    const float width = std::max(viewSize.x, 1.0f), height = std::max(viewSize.y, 1.0f);
    // Pixels count downwards and clip space upwards, hence the flipped y: in a view of 800 by 600,
    // the point (200, 150) becomes (-0.5, 0.5).
    const glm::vec2 ndc(point.x / width * 2 - 1, 1 - point.y / height * 2);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(width / height) * ViewMatrix());
    auto unproject = [&](float z) {
        const glm::vec4 world = inverse * glm::vec4(ndc, z, 1.0f);
        // Dividing by w undoes the perspective.
        return glm::vec3(world) / world.w;
    };
    const auto nearPoint = unproject(-1), farPoint = unproject(1);
    // The origin lies on the near plane, not at the camera's position.
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 viewSize) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(viewSize.x / std::max(viewSize.y, 1.0f)) * view;
    // In perspective, w is 0 for a point level with the camera; it is given the view's centre
    // instead of a division by zero.
    const glm::vec3 ndc = clip.w != 0 ? glm::vec3(clip) / clip.w : glm::vec3(0.0f);
    // A negative z means the point is behind the camera, where perspective mirrors x and y, so
    // check z before using them.
    return {(ndc.x + 1) / 2 * viewSize.x, (1 - ndc.y) / 2 * viewSize.y, view.z};
}

void Camera::ReadFields(const TemplateFields& fields) {
    const auto kind = fields.String("projection", "perspective");
    if (kind != "perspective" && kind != "orthographic") {
        throw TemplateError(fields.Path() + ".projection: expected \"perspective\" or \"orthographic\"");
    }
    projection = kind == "orthographic" ? Projection::Orthographic : Projection::Perspective;
    fieldOfView = static_cast<float>(fields.Number("fieldOfView", fieldOfView));
    orthographicSize = static_cast<float>(fields.Number("orthographicSize", orthographicSize));
    nearPlane = static_cast<float>(fields.Number("near", nearPlane));
    farPlane = static_cast<float>(fields.Number("far", farPlane));
    depth = fields.Number("depth", depth);
    const double mask = fields.Number("cullingMask", cullingMask);
    // The range is tested before the cast, which is undefined for values that do not fit. A mask
    // of 5.5 becomes 5, differs and is refused.
    if (mask < 0 || mask > 0xFFFFFFFF || mask != static_cast<double>(static_cast<std::uint32_t>(mask))) {
        throw TemplateError(fields.Path() + ".cullingMask: expected a whole number of 32 bits");
    }
    cullingMask = static_cast<std::uint32_t>(mask);
    const auto clearing = fields.String("clear", "color");
    clear = clearing == "depth" ? Clear::DepthOnly : clearing == "nothing" ? Clear::Nothing : Clear::Color;
    const auto color = fields.Vector3("clearColor", {clearColor.r, clearColor.g, clearColor.b});
    clearColor = {color.x, color.y, color.z, 1};
}

void Camera::RenderOnce(std::shared_ptr<RenderTexture> captureTarget, std::function<void()> drawn) {
    if (captureTarget) {
        _captures.push_back({std::move(captureTarget), std::move(drawn)});
    }
}

}  // namespace Ulvane::Platform
