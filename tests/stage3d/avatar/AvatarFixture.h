/*
 * Lets avatar tests run without real assets or real time. The test base sets up a manual clock, an
 * engine and fake assets, and installs the assets globally so that the avatar code finds them. A
 * request for an object is recorded, waits for a frame or a gate, and then either fails or builds
 * a scene object chosen by its address. Tests move all this along by stepping frames, and can hold
 * or fail single requests by address.
 */
#pragma once
#include "platform/base/Clock.h"
#include "platform/base/Future.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/render/Material.h"
#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/avatar/Character3D.h"
#include "stage3d/avatar/Character3DStateMachineBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane::Testing {

using Platform::SceneObject;

// Avatar assets made in code: a small figure with the holders, props and skeleton the avatar
// expects, suits and faces with their own skeleton copy, and materials. Templates arrive a
// frame later, or when their gate opens.
class FakeAvatarAssets : public AvatarAssets {
public:
    explicit FakeAvatarAssets(Platform::Engine& engine) : _engine(engine) {}

    // Filled before any wait, so held and failing requests are listed too. An entry is the address
    // behind `suit:` or `default:`.
    std::vector<std::string> requested;
    std::map<std::string, std::shared_ptr<const Platform::AnimatorController>> controllers;

    // The next request for `address` fails.
    void FailNext(const std::string& address) { _failing.insert(address); }

    // Holds the next request for `address` until `Open(address)`.
    void Gate(const std::string& address) { _gates[address].emplace_back(); }
    // Opens the oldest gate of the address. The gate is taken off the list before it is completed,
    // so the list is already right if completing it runs the waiting request at once.
    void Open(const std::string& address) {
        auto& gates = _gates[address];
        ASSERT_FALSE(gates.empty());
        auto gate = gates.front();
        gates.erase(gates.begin());
        gate.SetValue();
    }

    Platform::Task<Platform::Ref<SceneObject>> Instantiate(Source source, std::string address) override {
        requested.push_back((source == Source::Suit ? "suit:" : "default:") + address);
        auto& gates = _gates[address];
        // One request at a time waits at an address. With one gate and two requests, the first is
        // held and the second, finding `_waiting` set, goes on after a frame; this lets a test
        // finish a later request before an earlier one.
        if (!gates.empty() && !_waiting[address]) {
            _waiting[address] = true;
            // The future is fetched before the wait, since `Open` removes the gate from the list.
            const auto future = gates.front().GetFuture();
            co_await future;
            _waiting[address] = false;
        } else {
            co_await Platform::NextFrame();
        }
        // Checked after the wait, so a held request can still be made to fail before its gate
        // opens. Erasing the mark uses it up, and the next request for the address goes through to
        // `Build`.
        if (_failing.erase(address) > 0) {
            throw std::runtime_error("no asset \"" + address + "\"");
        }
        co_return Platform::Ref<SceneObject>(Build(address));
    }

    std::shared_ptr<const Platform::Material> LoadMaterial(const std::string& address) override {
        if (address.find("missing") != std::string::npos) {
            return nullptr;
        }
        // The same address gives the same object each time, so a test can compare a renderer's
        // material with what `Material` returns. That one gives null for an address not loaded
        // yet.
        auto& material = _materials[address];
        if (!material) {
            material = std::make_shared<Platform::Material>();
        }
        return material;
    }
    std::shared_ptr<const Platform::Material> Material(const std::string& address) { return _materials[address]; }

    std::shared_ptr<const Platform::AnimatorController> LoadController(const std::string& address) override {
        const auto found = controllers.find(address);
        return found != controllers.end() ? found->second : nullptr;
    }

    // The figure of `sex`: root "Bip001" or "Bip002", holders and props, stand-in parts.
    SceneObject& Figure(const std::string& sex, const std::string& name) {
        auto& root = _engine.CreateObject(name);
        root.AddBehaviour<Platform::Animator>();
        Skeleton(root, sex == "male" ? "Bip001" : "Bip002");
        root.CreateChild("suit_placeholder");
        root.CreateChild("face_placeholder");
        root.CreateChild("ring");
        auto& character = root.AddBehaviour<Character3D>();
        std::vector<std::string> male;
        std::vector<std::string> female;
        for (int index = 0; index < 9; ++index) {
            male.push_back("male_" + std::to_string(index));
            female.push_back("female_" + std::to_string(index));
        }
        character.SetControllers(std::move(male), std::move(female));
        return root;
    }

    // Bones Pelvis/Spine/Chest/Neck/Head and the hands, holders included for a figure.
    static void Skeleton(SceneObject& parent, const std::string& rootName, bool holders = true) {
        auto& root = parent.CreateChild(rootName);
        auto& chest = root.CreateChild("Pelvis").CreateChild("Spine").CreateChild("Chest");
        auto& head = chest.CreateChild("Neck").CreateChild("Head");
        auto& left = chest.CreateChild("L_UpperArm").CreateChild("L_Forearm").CreateChild("L_Hand");
        auto& right = chest.CreateChild("R_UpperArm").CreateChild("R_Forearm").CreateChild("R_Hand");
        if (!holders) {
            return;
        }
        auto& hair = head.CreateChild("Hair");
        // `hair1` is the start of `hair10`, so matching by prefix could pick the wrong one.
        // `hair5` is put under the head props instead of here.
        for (const auto* name : {"hair1", "hair2", "hair10"}) {
            hair.CreateChild(name).SetActive(false);
        }
        auto& accessories = head.CreateChild("Accessories");
        accessories.CreateChild("glasses").SetActive(false);
        auto& headProps = head.CreateChild("HeadProps");
        headProps.CreateChild("huangguan_02").SetActive(false);
        headProps.CreateChild("hair5").SetActive(false);
        auto& neck = chest.CreateChild("NeckProps");
        neck.CreateChild("xianglian_01").SetActive(false);
        auto& tie = neck.CreateChild("lingdai_01");
        tie.SetActive(false);
        tie.CreateChild("lingdaijia_01").SetActive(false);
        auto& leftProps = left.CreateChild("LeftHandProps");
        leftProps.SetActive(false);
        auto& box = leftProps.CreateChild("shoushihe_01");
        box.SetActive(false);
        // A second object named `lingdaijia_01`, the first being under the tie. It isn't switched
        // off itself but sits inside a box that is, so a search by name alone can find the wrong
        // one.
        box.CreateChild("lingdaijia_01");
        leftProps.CreateChild("yingguangbang_01").SetActive(false);
        auto& rightProps = right.CreateChild("RightHandProps");
        rightProps.SetActive(false);
        rightProps.CreateChild("huatong_01").SetActive(false);
        rightProps.CreateChild("jiubei_1").SetActive(false);
        rightProps.CreateChild("cake").SetActive(false);
    }

private:
    // The order of the checks counts: an address with `broken` in it gives the empty part even if
    // it starts with `Suit_`. An address that matches nothing throws, as a request marked to fail
    // does.
    SceneObject* Build(const std::string& address) {
        if (address == "Prefabs_male" || address == "Prefabs_female") {
            return &Figure(address == "Prefabs_male" ? "male" : "female", address);
        }
        if (address.find("broken") != std::string::npos) {
            // A part whose model does not load: the template still builds, empty.
            return &_engine.Templates().InstantiateText(
                R"({"name": "part", "components": [{"type": "Model", "address": "Models_broken"}]})", nullptr, address);
        }
        const bool suit = address.starts_with("Suit_");
        const bool face = address.starts_with("Prefabs_face");
        if (!suit && !face) {
            throw std::runtime_error("no asset \"" + address + "\"");
        }
        // Suits "…_1_1_v" and faces "…_1_v" are male.
        const bool male = suit ? address.find("_1_1_") != std::string::npos
                               : address.find("_1_") != std::string::npos &&
                                     address.find("_1_") == address.find('_', std::string("Prefabs_").size());
        // For a face, `_1_` has to begin at the first underscore after `Prefabs_`: in
        // `Prefabs_face_1_2` both are at position 12, so it is male, while in `Prefabs_face_2_1_3`
        // they are at 14 and 12, so it is female.
        const std::string rootName = male ? "Bip001" : "Bip002";
        auto& part = _engine.CreateObject(address);
        auto& mesh = part.CreateChild(suit ? "body" : "head");
        Skeleton(part, rootName, false);
        auto* copy = part.FindChild(rootName);
        auto& skin = mesh.AddBehaviour<Platform::SkinnedMeshRenderer>();
        // The last bone is null, so code that walks the bones of a skin has to cope with one.
        // There is one matrix for each of the three bones.
        skin.SetBones({copy->FindChild("Pelvis"), copy->FindChild("Pelvis/Spine/Chest/Neck/Head"), nullptr},
                      std::vector<glm::mat4>(3, glm::mat4(1.0f)));
        if (face) {
            skin.SetMaterials({std::make_shared<Platform::Material>()});
            auto& brow = mesh.CreateChild("eyebrow").AddBehaviour<Platform::SkinnedMeshRenderer>();
            brow.SetBones({copy->FindChild("Pelvis/Spine/Chest/Neck/Head")}, {glm::mat4(1.0f)});
            brow.SetMaterials({std::make_shared<Platform::Material>()});
        }
        return &part;
    }

    Platform::Engine& _engine;
    std::map<std::string, std::vector<Platform::Completion<void>>> _gates;
    std::map<std::string, bool> _waiting;
    std::set<std::string> _failing;
    std::map<std::string, std::shared_ptr<Platform::Material>> _materials;
};

// A fresh engine on a manual clock with the fake assets installed.
class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        assets = std::make_unique<FakeAvatarAssets>(*engine);
        AvatarAssets::Install(assets.get());
    }
    void TearDown() override {
        // Uninstalled first, so that the global entry doesn't point at the assets once they are
        // destroyed.
        AvatarAssets::Install(nullptr);
        engine.reset();
        assets.reset();
        Platform::MainScheduler::Instance().Reset();
    }
    void Step(double seconds = 1.0 / 30) {
        // Time moves before the frame runs, so the frame sees the step as elapsed. At the default
        // length, 30 steps make a second.
        clock.Advance(seconds);
        engine->Frame();
    }
    void Steps(int count) {
        for (int index = 0; index < count; ++index) {
            Step();
        }
    }
    // A controller whose states carry the avatar's state behaviour; `json` holds
    // "parameters", "states" and "transitions".
    static std::shared_ptr<const Platform::AnimatorController> Controller(const std::string& json) {
        // The clip lookup fails for any name, so the controllers have to do without clips. The one
        // behaviour known by name gets a factory that makes a new object at each call.
        Platform::AnimatorController::Lookups lookups{
            .clip = [](std::string_view, std::string_view,
                       std::string& error) -> std::shared_ptr<const Platform::AnimationClip> {
                error = "no clips here";
                return nullptr;
            },
            .behaviour = [](std::string_view type) -> Platform::StateBehaviourFactory {
                if (type == Character3DStateMachineBehaviour::TypeName) {
                    return [] { return std::make_shared<Character3DStateMachineBehaviour>(); };
                }
                return nullptr;
            }};
        auto loaded = Platform::AnimatorController::Parse(json, "test", lookups);
        EXPECT_TRUE(loaded.controller) << loaded.error;
        return loaded.controller;
    }

    Platform::ManualClock clock;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<FakeAvatarAssets> assets;
};

}  // namespace Ulvane::Testing
