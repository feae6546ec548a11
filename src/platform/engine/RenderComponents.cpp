/*
 * Connects template component names to code that adds behaviours to an object and fills them from
 * the template's fields. The factories hold shared pointers to the libraries, so these live as
 * long as the registered functions do. Content that fails to load is logged and leaves the
 * behaviour in place without it, while an unknown primitive shape throws a TemplateError.
 */
#include "platform/engine/RenderComponents.h"

#include "platform/base/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Light.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/TemplateError.h"
#include "platform/engine/WorldText.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"

namespace Ulvane::Platform {

namespace {

// Starts at the object itself and stops at the first ModelInstance, even one whose model failed to
// load; its FindClip then gives null and the search goes no higher.
ModelInstance* NearestModel(SceneObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        if (auto* model = object->GetBehaviour<ModelInstance>()) {
            return model;
        }
    }
    return nullptr;
}

}  // namespace

void RenderComponents::Register(ComponentRegistry& registry, std::shared_ptr<ModelLibrary> models,
                                std::shared_ptr<AnimatorControllerLibrary> controllers) {
    registry.Register("Model", [models](SceneObject& object, const TemplateFields& fields) {
        const auto address = fields.String("address");
        // Added before loading, so after a failure the object still carries an instance, just
        // without a model.
        auto& instance = object.AddBehaviour<ModelInstance>();
        auto loaded = models->Load(address);
        if (!loaded.model) {
            Log::Error("{}: model not placed: {}", fields.Path(), loaded.error);
            return;
        }
        instance.Build(loaded.model);
    });
    registry.Register("Primitive", [](SceneObject& object, const TemplateFields& fields) {
        const auto shape = fields.String("shape", "cube");
        auto mesh = Primitives::Named(shape);
        // Checked before the renderer is added, so a bad shape leaves no half-made renderer
        // behind. The message carries the field's path to lead to the place in the template.
        if (!mesh) {
            throw TemplateError(fields.Path() + ".shape: unknown shape \"" + shape + "\"");
        }
        auto& renderer = object.AddBehaviour<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        auto& material = renderer.EditMaterial(0);
        const auto color = fields.Vector3("color", {1, 1, 1});
        material.baseColor = {color.x, color.y, color.z, static_cast<float>(fields.Number("alpha", 1))};
        // Transparency follows from alpha alone: 0.5 turns blending on, while 1, the default,
        // leaves the material's mode as it was.
        if (material.baseColor.a < 1) {
            material.alphaMode = Material::AlphaMode::Blend;
        }
        const auto emissive = fields.Vector3("emissive", {0, 0, 0});
        material.emissive = {emissive.x, emissive.y, emissive.z, 1};
        material.unlit = fields.Bool("unlit", false);
    });
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<WorldText>("WorldText");
    registry.Register("ClipPlayer", [models](SceneObject& object, const TemplateFields& fields) {
        auto& player = object.AddBehaviour<ClipPlayer>();
        player.speed = fields.Number("speed", 1);
        // A player without a clip name is valid and stays idle, with its speed already set, so
        // that code can start a clip later.
        const auto name = fields.String("clip");
        if (name.empty()) {
            return;
        }
        std::shared_ptr<const AnimationClip> clip;
        // An address in "from" goes through the shared library, so a clip can come from a model
        // that is not placed in the scene. If that model lacks the clip, the search does not fall
        // back to the nearest one.
        if (const auto from = fields.String("from"); !from.empty()) {
            auto loaded = models->Load(from);
            if (!loaded.model) {
                Log::Error("{}: clip \"{}\" not played: {}", fields.Path(), name, loaded.error);
                return;
            }
            // The clip has its own shared pointer and is held past the end of this block, where
            // loaded goes away.
            clip = loaded.model->FindClip(name);
        } else if (const auto* model = NearestModel(&object)) {
            // Finds only what is built by now: a "Model" on the same object has to be added before
            // this component.
            clip = model->FindClip(name);
        }
        if (!clip) {
            Log::Error("{}: no clip named \"{}\"", fields.Path(), name);
            return;
        }
        player.Play(std::move(clip), fields.Bool("loop", true));
    });
    // Without a controller library the name "Animator" is not registered here at all, so this has
    // to stay behind the other registrations.
    if (!controllers) {
        return;
    }
    registry.Register("Animator", [controllers](SceneObject& object, const TemplateFields& fields) {
        auto& animator = object.AddBehaviour<Animator>();
        animator.speed = fields.Number("speed", 1);
        const auto address = fields.String("controller");
        // An animator without an address is no error; it keeps its speed and waits for a
        // controller.
        if (address.empty()) {
            return;
        }
        auto loaded = controllers->Load(address);
        if (!loaded.controller) {
            Log::Error("{}: animator without controller: {}", fields.Path(), loaded.error);
            return;
        }
        animator.SetController(std::move(loaded.controller));
    });
}

}  // namespace Ulvane::Platform
