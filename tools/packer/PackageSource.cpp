/*
 * Reads a package description and refuses it at the first thing that breaks the format. The
 * helpers each check one aspect and throw a PackError that opens with the place passed to them,
 * such as the file's path followed by entries[3]. Read checks the head of the package before its
 * entries, and the caller gets either a whole source or an exception.
 */
#include "PackageSource.h"

#include "PackError.h"
#include "ReadFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;

// Texts checked here end up in paths and names, so ".." is refused although single dots are
// allowed: "v1.2" passes and "v1..2" does not. An empty text fails too.
bool IsPlain(const std::string& text, std::string_view extra = "") {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.";
    return !text.empty() && text.find("..") == std::string::npos && std::all_of(text.begin(), text.end(), [&](char c) {
        return kLetters.find(c) != std::string_view::npos || extra.find(c) != std::string_view::npos;
    });
}

// Without this, a misspelt optional member such as "scal" would be ignored and the default used in
// silence.
void OnlyMembers(const Json& object, std::initializer_list<const char*> names, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::none_of(names.begin(), names.end(), [&](const char* name) { return key == name; })) {
            throw PackError(fmt::format("{}: unknown member '{}'", where, key));
        }
    }
}

std::string Text(const Json& object, const char* name, const std::string& where) {
    const auto found = object.find(name);
    // The order matters: the text is only looked at once the member is known to exist and to be a
    // string.
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        throw PackError(fmt::format("{}: '{}' must be a non-empty text", where, name));
    }
    return found->get<std::string>();
}

// The fallback is returned unchecked, so an entry can pass 0 to mean that it has no scale of its
// own.
double Scale(const Json& object, double fallback, const std::string& where) {
    const auto found = object.find("scale");
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_number() || found->get<double>() <= 0 || found->get<double>() > 8) {
        throw PackError(fmt::format("{}: 'scale' must be a number above 0 and at most 8", where));
    }
    return found->get<double>();
}

}  // namespace

PackageSource PackageSource::Read(const std::filesystem::path& folder) {
    const auto path = folder / "package.json";
    const std::string where = path.string();
    Json root;
    try {
        root = Json::parse(ReadFile(path));
    } catch (const Json::exception& error) {
        // Only JSON errors are wrapped here; an exception of another type from ReadFile goes
        // straight to the caller.
        throw PackError(fmt::format("{}: malformed JSON ({})", where, error.what()));
    }
    if (!root.is_object()) {
        throw PackError(fmt::format("{}: must be an object", where));
    }
    OnlyMembers(root, {"package", "directory", "version", "scale", "entries"}, where);

    PackageSource source;
    source.folder = folder;
    source.name = Text(root, "package", where);
    source.directory = Text(root, "directory", where);
    source.version = Text(root, "version", where);
    source.scale = Scale(root, 2, where);
    // The last part of the path is compared, so `folder` must come without a trailing separator,
    // which would leave that part empty.
    if (source.name != folder.filename().string()) {
        throw PackError(fmt::format("{}: the package '{}' must live in a folder of its name", where, source.name));
    }
    if (!IsPlain(source.name) || !IsPlain(source.version)) {
        throw PackError(fmt::format("{}: package and version may hold only letters, digits, '_', '-' and '.'", where));
    }
    // The packer joins directory and version with no separator between them, hence the closing
    // slash. A leading slash would make the path absolute, and joining it would then discard the
    // output folder.
    if (!IsPlain(source.directory, "/") || !source.directory.ends_with('/') || source.directory.starts_with('/')) {
        throw PackError(fmt::format("{}: 'directory' must be a relative folder ending with '/'", where));
    }
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array()) {
        throw PackError(fmt::format("{}: 'entries' must be an array", where));
    }
    std::set<std::string> addresses;
    for (std::size_t index = 0; index < entries->size(); ++index) {
        const auto& item = (*entries)[index];
        const auto at = fmt::format("{}: entries[{}]", where, index);
        if (!item.is_object()) {
            throw PackError(fmt::format("{} must be an object", at));
        }
        OnlyMembers(item, {"address", "file", "tags", "scale"}, at);
        SourceEntry entry;
        entry.address = Text(item, "address", at);
        if (!IsPlain(entry.address)) {
            throw PackError(
                fmt::format("{}: address '{}' may hold only letters, digits, '_', '-' and '.'", at, entry.address));
        }
        if (!addresses.insert(entry.address).second) {
            throw PackError(fmt::format("{}: address '{}' is listed twice", at, entry.address));
        }
        // Normalized first, so that steps upwards show at the front: "a/../b.svg" becomes "b.svg"
        // and passes, while "a/../../b.svg" becomes "../b.svg" and is refused.
        entry.file = std::filesystem::path(Text(item, "file", at)).lexically_normal();
        if (entry.file.is_absolute() || entry.file.empty() || *entry.file.begin() == "..") {
            throw PackError(fmt::format("{}: file '{}' must lie inside the package folder", at, entry.file.string()));
        }
        if (!std::filesystem::is_regular_file(folder / entry.file)) {
            throw PackError(fmt::format("{}: file '{}' does not exist", at, entry.file.string()));
        }
        const auto tags = item.find("tags");
        if (tags == item.end() || !tags->is_array() || tags->empty()) {
            throw PackError(fmt::format("{}: 'tags' must be a non-empty array of texts", at));
        }
        for (const auto& tag : *tags) {
            if (!tag.is_string() || !IsPlain(tag.get<std::string>())) {
                throw PackError(fmt::format("{}: every tag must be a plain name", at));
            }
            entry.tags.push_back(tag.get<std::string>());
        }
        entry.scale = Scale(item, 0, at);
        // The listed order is kept, and it counts: the packed version is a hash taken over the
        // entries in this order.
        source.entries.push_back(std::move(entry));
    }
    return source;
}

}  // namespace Ulvane::Packer
