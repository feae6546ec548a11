#pragma once
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// What an animator reports about the state it plays: a copy, valid after the animator changes.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    int fullPathHash = 0;  // `AnimatorController::Hash` of the name; equal for the same state of any animator
    // Seconds played divided by `length`; keeps growing past 1 (2.5: a third pass half done),
    // looping or not.
    double normalizedTime = 0;
    double length = 1;  // seconds of one pass: the clip's duration, or 1 without a clip
    double speed = 1;   // the state's own speed
    bool loop = true;

    bool IsName(std::string_view other) const { return name == other; }
    bool IsTag(std::string_view other) const { return tag == other; }
};

}  // namespace Ulvane::Platform
