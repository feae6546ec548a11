/*
 * Keeps named texts in a map that Register fills directly and LoadFolder fills from disk through
 * Register, so both follow the same replacement rule.
 */
#include "platform/engine/Resources.h"

#include "platform/base/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ulvane::Platform {

void Resources::Register(std::string name, std::string text) {
    _texts[std::move(name)] = std::move(text);
}

std::size_t Resources::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::size_t count = 0;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    if (error) {
        Log::Error("Cannot read the resources folder {}: {}", folder, error.message());
        return 0;
    }
    for (const auto& entry : walk) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Binary mode keeps line endings as they are in the file. An empty file is registered as
        // an empty text, since copying nothing sets the fail state on text and not on file.
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file) {
            Log::Error("Cannot read the resource {}", entry.path().string());
            continue;
        }
        auto relative = entry.path().lexically_relative(folder);
        // Removes the last extension only: "ui/menu.v2.json" becomes "ui/menu.v2". Files that
        // differ just in extension share a name; the one walked later wins, though both are
        // counted.
        relative.replace_extension();
        Register(relative.generic_string(), std::move(text).str());
        ++count;
    }
    return count;
}

// Map nodes stay in place, so registering other names does not disturb a returned pointer.
const std::string* Resources::Load(std::string_view name) const {
    const auto found = _texts.find(name);
    return found != _texts.end() ? &found->second : nullptr;
}

}  // namespace Ulvane::Platform
