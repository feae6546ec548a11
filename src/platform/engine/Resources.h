#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// Named settings resources: texts (mostly JSON) registered by the host or loaded from a
// folder, looked up by name ("ApplicationSettings", "emoji_data", a template such as
// "InitCanvas"). Main thread only.
class Resources {
public:
    // A later registration of a name replaces the earlier one.
    void Register(std::string name, std::string text);
    // Registers every regular file below `folder`, named by its path relative to the folder
    // with '/' separators and without its extension ("ui/InitCanvas.json" → "ui/InitCanvas").
    // Returns how many; an unreadable folder or file is logged as an error and skipped.
    std::size_t LoadFolder(const std::string& folder);

    // The text of `name`, or nullptr when there is none. Valid until the name is registered again.
    const std::string* Load(std::string_view name) const;
    bool Contains(std::string_view name) const { return Load(name) != nullptr; }

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace Ulvane::Platform
