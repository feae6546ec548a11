#pragma once
#include <string>

namespace Ulvane {

// How an avatar completes and pairs part names. Texts compare exactly, letter case counting.
struct AvatarNames {
    // The suit's full name: a name holding "_" is full already; a short one gets the sex's
    // variant suffix ("_1_1_1", "_1_1_2", "_1_0_1", "_1_0_2" or "_1_0_3").
    static std::string GetModelSuitName(const std::string& sex, const std::string& suit);
    // The face's full name: a name holding "_" is full already; a short one gets "_", the sex
    // digit (1 male, 0 otherwise), "_" and the variant digit of the suit's full name.
    static std::string GetModelFaceName(const std::string& sex, const std::string& face, const std::string& suit);
    // The face that fits `suit`: the face's base name with the sex digit and the suit's fourth
    // field. A suit of fewer than four fields shows a toast and keeps the face.
    static std::string GetFaceBySuit(const std::string& sex, const std::string& face, const std::string& suit);
    // The hair worn with `suit`: a few suits bring their own; otherwise `hair`.
    static std::string GetHairBySuit(const std::string& suit, const std::string& hair, const std::string& sex);
};

}  // namespace Ulvane
