/*
 * Turns short part names into full ones and picks the face and hair that go with a suit. The
 * suit's full name is the base for the rest: its underscore-separated fields carry the variant
 * that selects the face, so a suit has to be completed before GetFaceBySuit reads it.
 */
#include "stage3d/avatar/AvatarNames.h"

#include "platform/base/Log.h"
#include "ui/Toast.h"

#include <array>
#include <string_view>
#include <vector>

namespace Ulvane {

namespace {

bool OneOf(std::string_view text, std::initializer_list<std::string_view> names) {
    for (const auto name : names) {
        if (text == name) {
            return true;
        }
    }
    return false;
}

// Empty fields are kept, and a text without the separator comes back as one part, so the result is
// never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

std::string SexDigit(const std::string& sex) {
    return sex == "male" ? "1" : "0";
}

}  // namespace

std::string AvatarNames::GetModelSuitName(const std::string& sex, const std::string& suit) {
    if (suit.find('_') != std::string::npos) {
        return suit;
    }
    // Male "suit3" becomes "suit3_1_1_2" and male "suit5" becomes "suit5_1_1_1".
    if (sex == "male") {
        return suit + (OneOf(suit, {"suit3", "suit4"}) ? "_1_1_2" : "_1_1_1");
    }
    // From here on, any sex text other than "male" gets a female suffix.
    if (OneOf(suit, {"suit1", "suit2"})) {
        return suit + "_1_0_1";
    }
    if (OneOf(suit, {"suit3", "suit4", "suit5", "suit6", "suit7", "suit10", "suit11", "suit12", "suit13", "suit14"})) {
        return suit + "_1_0_2";
    }
    return suit + "_1_0_3";
}

std::string AvatarNames::GetModelFaceName(const std::string& sex, const std::string& face, const std::string& suit) {
    if (face.find('_') != std::string::npos) {
        return face;
    }
    // For a female, "face1" with "suit3" completes the suit to "suit3_1_0_2", takes the 2 and
    // gives "face1_0_2". One character after the last underscore is read; 1 stands in when nothing
    // follows it.
    const auto full = GetModelSuitName(sex, suit);
    const auto last = full.rfind('_');
    const auto variant =
        last == std::string::npos || last + 1 >= full.size() ? std::string("1") : full.substr(last + 1, 1);
    return face + "_" + SexDigit(sex) + "_" + variant;
}

std::string AvatarNames::GetFaceBySuit(const std::string& sex, const std::string& face, const std::string& suit) {
    // Male "face1_1_1" with "suit3_1_1_2" is cut to "face1" and becomes "face1_1_2".
    const auto base = face.substr(0, face.find('_'));
    const auto parts = Split(suit, '_');
    if (parts.size() < 4) {
        Toast::Show("服装错误 " + suit);
        return face;
    }
    return base + "_" + SexDigit(sex) + "_" + parts[3];
}

std::string AvatarNames::GetHairBySuit(const std::string& suit, const std::string& hair, const std::string& sex) {
    if (suit.empty()) {
        return hair;
    }
    // Cutting at the first underscore lets "suit54" and "suit54_1_0_3" pick the same hair.
    const auto series = suit.substr(0, suit.find('_'));
    if (sex == "female") {
        if (OneOf(series, {"suit54", "suit55", "suit58"})) {
            return "hair10";
        }
        if (OneOf(series, {"suit53", "suit60"})) {
            return "hair11";
        }
    } else if (sex == "male") {
        if (series == "suit57") {
            return "hair8";
        }
        if (series == "suit59") {
            return "hair7";
        }
    }
    return hair;
}

}  // namespace Ulvane
