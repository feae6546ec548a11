/*
 * Turns manifest JSON into checked entries plus an index by address. Parse walks the document from
 * the top and stops at the first fault, while the helpers above it fetch one member, check it and
 * report its full path through Fail. The result is built in a local object, so a bad document
 * gives an exception and not a half-filled manifest. Members it does not ask for are ignored.
 */
#include "platform/assets/AssetManifest.h"

#include "platform/assets/AssetException.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace Ulvane::Platform {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& member, std::string_view problem) {
    throw AssetException(fmt::format("manifest: {} {}", member, problem));
}

// The returned reference points into `object` and is valid only as long as the parsed document
// lives.
const Json& Member(const Json& object, const char* name, const std::string& path) {
    const auto found = object.find(name);
    if (found == object.end()) {
        Fail(path + name, "is missing");
    }
    return *found;
}

std::string Text(const Json& object, const char* name, const std::string& path) {
    const auto& value = Member(object, name, path);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(path + name, "must be a non-empty text");
    }
    return value.get<std::string>();
}

// The hash names the stored file, so it must be nothing but a hash.
std::string Hash(const Json& object, const std::string& path) {
    auto hash = Text(object, "sha256", path);
    // Lowercased before the check, which accepts only lowercase digits; the downloader later
    // compares this hash as plain text, so "AB" and "ab" must not differ.
    for (auto& digit : hash) {
        digit = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
    }
    const bool hex = hash.size() == 64 && hash.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!hex) {
        Fail(path + "sha256", "must be 64 hexadecimal digits");
    }
    return hash;
}

}  // namespace

bool AssetEntry::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

AssetManifest AssetManifest::Parse(std::string_view json) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& error) {
        throw AssetException(fmt::format("manifest: malformed JSON ({})", error.what()));
    }
    if (!root.is_object()) {
        Fail("the document", "must be an object");
    }
    AssetManifest manifest;
    manifest._package = Text(root, "package", "");
    manifest._version = Text(root, "version", "");
    const auto& entries = Member(root, "entries", "");
    if (!entries.is_array()) {
        Fail("entries", "must be an array");
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // For the third entry this is "entries[2].", ready for a member's name to be appended; the
        // object check below cuts off the final dot.
        const auto path = fmt::format("entries[{}].", index);
        const auto& item = entries[index];
        if (!item.is_object()) {
            Fail(path.substr(0, path.size() - 1), "must be an object");
        }
        AssetEntry entry;
        entry.address = Text(item, "address", path);
        entry.sha256 = Hash(item, path);
        entry.url = Text(item, "url", path);
        const auto& size = Member(item, "size", path);
        // Accepts 0 and refuses -1, 1.5 and the text "12", so the conversion below cannot lose
        // anything.
        if (!size.is_number_unsigned()) {
            Fail(path + "size", "must be a whole number of bytes");
        }
        entry.size = size.get<std::uint64_t>();
        const auto& tags = Member(item, "tags", path);
        if (!tags.is_array()) {
            Fail(path + "tags", "must be an array");
        }
        // An empty list is allowed; such an entry matches no tag, so no download by tag picks it
        // up.
        for (std::size_t tag = 0; tag < tags.size(); ++tag) {
            if (!tags[tag].is_string()) {
                Fail(fmt::format("{}tags[{}]", path, tag), "must be a text");
            }
            entry.tags.push_back(tags[tag].get<std::string>());
        }
        // The current size is the index this entry is about to get, so this must come before the
        // push_back, which also moves the address away. Only addresses must be unique: two entries
        // may share one hash.
        if (!manifest._byAddress.emplace(entry.address, manifest._entries.size()).second) {
            Fail(path + "address", "repeats an earlier address");
        }
        manifest._entries.push_back(std::move(entry));
    }
    return manifest;
}

const AssetEntry* AssetManifest::Find(std::string_view address) const {
    const auto found = _byAddress.find(std::string(address));
    // The index stores positions, not pointers, so it stays right when the manifest is moved. The
    // returned pointer does not outlive the manifest's entries.
    return found == _byAddress.end() ? nullptr : &_entries[found->second];
}

}  // namespace Ulvane::Platform
