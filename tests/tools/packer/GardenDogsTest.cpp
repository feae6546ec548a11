/*
 * Checks the generated garden dogs: that their models carry the expected clips, that the clips
 * pose the same parts, and that the animator controller finds and loops them as intended. Made
 * generates the entries anew for each test and Load parses a model from one of them. Find and
 * Pitch then turn a clip, a leg and a time into an angle, so gaits can be compared in degrees.
 */
#include "GardenDogs.h"
#include "platform/engine/AnimatorController.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Model.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <set>

namespace Ulvane::Packer {
namespace {

using Platform::AnimationClip;
using Platform::Model;

std::map<std::string, GeneratedEntry> Made() {
    std::map<std::string, GeneratedEntry> made;
    for (auto& entry : GardenDogs::Generate()) {
        EXPECT_EQ(entry.package, "GardenPackage");
        // Keyed by address alone, which is enough because the check above expects a single
        // package.
        made[entry.address] = std::move(entry);
    }
    return made;
}

// A failed load is recorded but does not stop the test, so callers must check the returned pointer
// before using it.
std::shared_ptr<const Model> Load(const GeneratedEntry& entry) {
    auto loaded =
        Model::Load({reinterpret_cast<const std::uint8_t*>(entry.bytes.data()), entry.bytes.size()}, entry.address);
    EXPECT_NE(loaded.model, nullptr) << entry.address << ": " << loaded.error;
    return loaded.model;
}

// Compares the end of the target path, so a bare leg name matches wherever the leg sits in the
// hierarchy. The first match wins, and the pointer is valid while the clip lives.
const AnimationClip::Channel* Find(const AnimationClip& clip, std::string_view target,
                                   AnimationClip::Channel::Property property) {
    for (const auto& channel : clip.channels) {
        if (channel.target.ends_with(target) && channel.property == property) {
            return &channel;
        }
    }
    return nullptr;
}

// The leg's turn about x at `time`, in degrees.
float Pitch(const AnimationClip& clip, std::string_view leg, float time) {
    const auto* channel = Find(clip, leg, AnimationClip::Channel::Property::Rotation);
    if (channel == nullptr) {
        // A missing channel has to be recorded as a failure, because the returned 0 could
        // otherwise satisfy a comparison between two legs.
        ADD_FAILURE() << clip.name << " does not move " << leg;
        return 0;
    }
    const auto value = channel->Sample(time);
    // The sample stores its parts as x, y, z, w, while this constructor takes w first. The angle
    // comes back in radians and is converted.
    return glm::degrees(glm::pitch(glm::quat(value.w, value.x, value.y, value.z)));
}

TEST(GardenDogs, EachModelCarriesTheTenClipsPosingEveryPart) {
    const auto made = Made();
    for (const auto* address : {"Models_dog_1", "Models_dog_2"}) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(made.contains(address));
        const auto model = Load(made.at(address));
        ASSERT_NE(model, nullptr);
        std::set<std::string> paths;
        for (const auto& node : model->nodes) {
            paths.insert(node.path);
        }
        std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
        for (const auto& clip : model->clips) {
            clips[clip->name] = clip;
        }
        // The map holds one clip per name, so this compares the number of distinct names with the
        // list. It must match before the names are looked up.
        ASSERT_EQ(clips.size(), GardenDogs::ClipNames().size());
        std::set<std::string> posedByFirst;
        for (const auto* name : GardenDogs::ClipNames()) {
            ASSERT_TRUE(clips.contains(name)) << name;
            const auto& clip = *clips.at(name);
            EXPECT_GT(clip.duration, 0.1f) << name;
            std::set<std::string> posed;
            for (const auto& channel : clip.channels) {
                EXPECT_TRUE(paths.contains(channel.target)) << name << ": " << channel.target;
                // The suffix keeps a part's turn apart from its other movement: a rotated "body"
                // gives "body@r", and a property other than rotation gives "body@t".
                posed.insert(channel.target +
                             (channel.property == AnimationClip::Channel::Property::Rotation ? "@r" : "@t"));
            }
            // Switching clips blends nothing: a part one clip moves, the next must put back.
            if (posedByFirst.empty()) {
                // The first clip's set becomes the reference. Comparing whole sets catches both a
                // part that a later clip forgets and one that it adds.
                posedByFirst = posed;
                EXPECT_GE(posed.size(), 7U);
            }
            EXPECT_EQ(posed, posedByFirst) << name;
        }
        // The walk swings diagonal legs together and the pairs against each other.
        const auto& walk = *clips.at("golden_move_walk");
        // The sign matters here: the leg must start further round than it ends, as from 25 down to
        // -25 degrees, a difference of 50.
        EXPECT_GT(Pitch(walk, "leg_front_left", 0) - Pitch(walk, "leg_front_left", 0.3f), 40);
        EXPECT_NEAR(Pitch(walk, "leg_front_left", 0.1f), Pitch(walk, "leg_back_right", 0.1f), 0.01);
        EXPECT_NEAR(Pitch(walk, "leg_front_left", 0.1f), -Pitch(walk, "leg_front_right", 0.1f), 0.01);
        // Digging scratches with the front paws while the back legs stand still.
        const auto& dig = *clips.at("golden_dig_idle");
        // Either direction of the scratch is accepted, hence the absolute value.
        EXPECT_GT(std::abs(Pitch(dig, "leg_front_left", 0.1f) - Pitch(dig, "leg_front_left", 0.3f)), 40);
        EXPECT_NEAR(Pitch(dig, "leg_back_left", 0.1f), Pitch(dig, "leg_back_left", 0.3f), 0.01);
    }
}

TEST(GardenDogs, TheControllerPlaysEachClipByItsNameAndLoopsOnlyTheSteadyOnes) {
    const auto made = Made();
    ASSERT_TRUE(made.contains(GardenDogs::Controller));
    const auto model = Load(made.at("Models_dog_1"));
    ASSERT_NE(model, nullptr);
    Platform::AnimatorController::Lookups lookups;
    // Stands in for the asset lookup during parsing and serves clips from the loaded model. An
    // unknown name is reported through the error text together with a null clip.
    lookups.clip = [&](std::string_view address, std::string_view name,
                       std::string& error) -> std::shared_ptr<const AnimationClip> {
        EXPECT_EQ(address, "Models_dog_1");
        for (const auto& clip : model->clips) {
            if (clip->name == name) {
                return clip;
            }
        }
        error = "no clip";
        return nullptr;
    };
    const auto loaded = Platform::AnimatorController::Parse(made.at(GardenDogs::Controller).bytes, "dog", lookups);
    ASSERT_NE(loaded.controller, nullptr) << loaded.error;
    const auto& controller = *loaded.controller;
    ASSERT_EQ(controller.states.size(), GardenDogs::ClipNames().size());
    for (const auto* name : GardenDogs::ClipNames()) {
        const auto index = controller.FindState(name);
        // A negative index means there is no such state, so it must be ruled out before the cast
        // below.
        ASSERT_GE(index, 0) << name;
        const auto& state = controller.states[static_cast<std::size_t>(index)];
        ASSERT_NE(state.clip, nullptr) << name;
        EXPECT_EQ(state.clip->name, name);
        const std::string_view text = name;
        // Looping is expected for names ending in "_idle" and for the walk: "golden_dig_idle" must
        // loop, and a clip outside both cases must not.
        EXPECT_EQ(state.loop, text.ends_with("_idle") || text == "golden_move_walk") << name;
    }
}

}  // namespace
}  // namespace Ulvane::Packer
