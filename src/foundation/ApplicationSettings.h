#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// The settings resource that names the application class to create.
struct ApplicationSettings {
    static constexpr std::string_view FileName = "ApplicationSettings";
    static constexpr std::string_view DefaultAppClassName = "Application";

    std::string AppClassName = std::string(DefaultAppClassName);

    // Reads {"AppClassName": "..."}; a missing or null member keeps the default. Throws
    // ModelConvertExecption for malformed text or a member of the wrong type.
    static ApplicationSettings Read(std::string_view text);
};

}  // namespace Ulvane
