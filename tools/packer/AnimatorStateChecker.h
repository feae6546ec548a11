#pragma once
#include <map>
#include <string>
#include <vector>

namespace Ulvane::Packer {

// Checks that the animated effects can run to their end: every animator value of a 3D gift in
// the gift catalogues ("Gift_gift_info_*") enters a state of each controller that the gift
// room's slots may give its avatars, and every controller that the entrance cars' slots may
// give carries the event "EnterAnimEnd" on each of its clips, which never loop. Otherwise a
// gift would stand still or an entrance would never close. Works on the JSON entries of all
// packages by address; returns the problems found.
class AnimatorStateChecker {
public:
    static std::vector<std::string> Check(const std::map<std::string, std::string>& json);
};

}  // namespace Ulvane::Packer
