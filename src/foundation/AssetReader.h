#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"

#include <string>
#include <string_view>

namespace Ulvane {

// How the bytes of an asset become a T: the one place where asset types plug in. Text, JSON
// trees and records are here; pictures, layouts and models add a specialisation beside their
// own type. `Read` runs on the main thread and throws when the bytes are not a T.
template <typename T>
struct AssetReader;

template <>
struct AssetReader<std::string> {
    static std::string Read(std::string_view /*address*/, std::string bytes) { return bytes; }
};

template <>
struct AssetReader<Json> {
    static Json Read(std::string_view /*address*/, const std::string& bytes) { return Json::Parse(bytes); }
};

template <Record T>
struct AssetReader<T> {
    static T Read(std::string_view /*address*/, const std::string& bytes) { return FromJsonString<T>(bytes); }
};

}  // namespace Ulvane
