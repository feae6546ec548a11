/*
 * Checks rotation conversions and parent-child arithmetic against values worked out by hand,
 * comparing vectors component by component within 1e-4. One test uses the static Euler conversions
 * alone; the other gives a parent an offset, a turn and a scale, then reads and writes world
 * values through its child.
 */
#include "EngineFixture.h"

namespace Ulvane::Platform::Testing {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    // Z 90 takes +x to +y; X 90 then takes +y to +z; Y 90 takes +z to +x.
    const auto rotation = Transform::FromEuler({90, 90, 90});
    ExpectNear(rotation * glm::vec3(1, 0, 0), {1, 0, 0});
    ExpectNear(Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::FromEuler({-90, 0, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});

    for (const glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(350, 181, 5), glm::vec3(0, 0, 0)}) {
        ExpectNear(Transform::ToEuler(Transform::FromEuler(angles)), angles);
    }
    // Read-back angles lie in [0, 360); at x = 90 the turn is kept, as y alone.
    ExpectNear(Transform::ToEuler(Transform::FromEuler({-10, 370, 0})), {350, 10, 0});
    const auto gimbal = Transform::FromEuler({90, 30, 20});
    // At x = 90 the y and z turns share an axis, so {90, 30, 20} need not come back as the same
    // numbers. The rotations are compared by their effect on a vector instead.
    const auto back = Transform::FromEuler(Transform::ToEuler(gimbal));
    ExpectNear(back * glm::vec3(1, 2, 3), gimbal * glm::vec3(1, 2, 3));
}

TEST_F(TransformTest, WorldValuesGoThroughTheParentChain) {
    auto& parent = engine->CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    parent.GetTransform().SetLocalPosition({0, 1, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved up by 1.
    ExpectNear(child.GetTransform().Position(), {2, 1, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(parent.GetTransform().InverseTransformPoint({2, 1, 0}), {0, 0, 1});
    child.GetTransform().SetPosition({0, 1, 4});
    // Undoing the parent in reverse order: (0, 1, 4) less the offset is (0, 0, 4), turned back it
    // is (-4, 0, 0), and halved (-2, 0, 0).
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
    child.GetTransform().SetEulerAngles({0, 0, 0});
    // The parent's 90 degrees have to be cancelled by -90, which reads back as 270.
    ExpectNear(child.GetTransform().LocalEulerAngles(), {0, 270, 0});
}

}  // namespace
}  // namespace Ulvane::Platform::Testing
