/*
 * Gives tests one male and one female Character3DData as inline constants, so the files that
 * include it share the same two objects.
 */
#pragma once
#include "foundation/Character3DData.h"

namespace Ulvane::Testing {

// Two dressed avatars made only of parts that the packed content has.
inline const Character3DData Him{.sex = "male",
                                 .face = "face1",
                                 .hair = "hair1",
                                 .eyebrow = "eyebrow1",
                                 .beard = "",
                                 .accessories = "",
                                 .suit = "suit3_1_1_2"};
// Sex, face, hair and suit differ from Him's, so only these can tell the two avatars apart; the
// eyebrow is the same in both.
inline const Character3DData Her{.sex = "female",
                                 .face = "face2",
                                 .hair = "hair2",
                                 .eyebrow = "eyebrow1",
                                 .beard = "",
                                 .accessories = "",
                                 .suit = "suit2_1_0_1"};

}  // namespace Ulvane::Testing
