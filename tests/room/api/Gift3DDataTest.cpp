/*
 * Checks that a gift definition keeps its free-form animation_config through reading and writing,
 * that this object also reads as a typed configuration, and that incomplete configurations are
 * refused.
 */
#include "room/api/Gift3DData.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

TEST(Gift3DDataTest, EffectConfigurationsReadFromTheFreeFormMember) {
    constexpr std::string_view definition =
        R"({"id":9,"name":"火箭","sprite":"rocket","icon":"rocket","animation_type":1,"animation_time":null,)"
        R"("animation_config":{"gift_model_blend":0.5,"prop":{"name":"rocket","materials":["m1"],"pick":"hand/rocket",)"
        R"("place":"hand/rocket"},"state":{"send":{"male":3,"female":4},"recv":{"male":5,"female":6}},"sextype":null,)"
        R"("position":{"x":1.25,"y":0.0,"z":-2.5},"cameraindex":2},"UnityAnimationConfig":null,)"
        R"("SvgaAnimationConfig":null,"ImageAnimationConfig":null})";
    auto gift = FromJsonString<Gift3DData>(definition);
    // Compared as text, so the member order and the explicit nulls of the definition must match
    // what is written.
    EXPECT_EQ(ToJsonString(gift), definition);

    const auto unity = FromJsonObject<Gift3DDataAnimationUnity>(*gift.animation_config);
    EXPECT_EQ(unity.gift_model_blend, 0.5F);
    EXPECT_EQ(unity.prop->pick, "hand/rocket");
    EXPECT_EQ(unity.state.recv.female, 6);
    EXPECT_EQ(unity.position->z, -2.5F);
    gift.UnityAnimationConfig = unity;
    // Lists compare by identity, so the read-back configuration is compared as text.
    EXPECT_EQ(ToJsonString(*FromJsonString<Gift3DData>(ToJsonString(gift)).UnityAnimationConfig), ToJsonString(unity));

    EXPECT_EQ(FromJsonString<Gift3DDataAnimationSvga>(R"({"file":"rose.svga"})").file, "rose.svga");
    // An empty file name still counts as present; only a missing one is refused.
    EXPECT_EQ(FromJsonString<Gift3DDataAnimationImage>(R"({"file":""})").file, "");

    // A configuration that lacks a required member does not read; the catalogue then keeps none.
    EXPECT_THROW(FromJsonString<Gift3DDataAnimationSvga>(R"({"sextype":3})"), ModelConvertExecption);
    // state is missing as a whole here; in the next text only recv.female is, which shows that the
    // rule reaches into nested records.
    EXPECT_THROW(FromJsonString<Gift3DDataAnimationUnity>(R"({"gift_model_blend":1.0})"), ModelConvertExecption);
    EXPECT_THROW(FromJsonString<Gift3DDataAnimationUnity>(
                     R"({"gift_model_blend":1.0,"state":{"send":{"male":1,"female":2},"recv":{"male":1}}})"),
                 ModelConvertExecption);
}

}  // namespace
}  // namespace Ulvane
