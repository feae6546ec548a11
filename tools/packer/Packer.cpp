/*
 * Packs a content folder into a tree of versioned packages. Pack gathers the made entries by
 * package name, reads the package folders, joins the made entries to them and hands each one to
 * PackOne, which checks, renders and hashes; checks across packages follow. Problems found on the
 * way go into one shared list, so that a single run can report many of them. Write is reached only
 * when that list is empty, and it fills a partial tree that takes the place of the old one at the
 * end.
 */
#include "Packer.h"

#include "AnimatorStateChecker.h"
#include "ContentChecker.h"
#include "EffectSceneGenerator.h"
#include "FigureGenerator.h"
#include "GardenDogs.h"
#include "GardenMusic.h"
#include "GardenStaticParts.h"
#include "MovieGenerator.h"
#include "PackError.h"
#include "PackageSource.h"
#include "ReadFile.h"
#include "RoomGenerator.h"
#include "SongGenerator.h"
#include "SvgRenderer.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Makes the parent folders as needed and replaces a file that is already there.
void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers, so a full disk may show only on the flush; a failed open or write has
    // left its mark on the stream by then and is caught here as well.
    if (!file.flush()) {
        throw PackError(fmt::format("{}: cannot be written", path.string()));
    }
}

// Returns 64 lowercase hex digits, two for each of the 32 digest bytes.
std::string Sha256(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw PackError("SHA-256 failed");
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// Lowercased so that "A.SVG" and "a.svg" are treated alike. The lambda takes an unsigned char
// because tolower is undefined for negative values.
std::string LowerExtension(const fs::path& file) {
    auto extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Files below `folder` by resource name: the relative path without extension, as the engine names them.
std::map<std::string, fs::path> ResourceFiles(const fs::path& folder) {
    std::map<std::string, fs::path> files;
    // An empty path means that no resources were given, which is allowed; a path that is given
    // must exist.
    if (folder.empty()) {
        return files;
    }
    if (!fs::is_directory(folder)) {
        throw PackError(fmt::format("{}: the resources folder does not exist", folder.string()));
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Below the folder, "ui/main.json" gets the name "ui/main", with forward slashes on
            // every platform.
            auto name = entry.path().lexically_relative(folder);
            name.replace_extension();
            files[name.generic_string()] = entry.path();
        }
    }
    return files;
}

// `entry` points into the entries of the PackedSource that holds this file. Moving that
// PackedSource keeps the pointer valid, because a moved vector hands over its elements in place;
// copying it, or adding entries after packing, would not.
struct PackedFile {
    const SourceEntry* entry;
    std::string bytes;
    std::string sha256;
    std::string extension;
};

// `version` is the hash of the contents, which names the manifest; the author's own
// `source.version` only forms part of the folder.
struct PackedSource {
    PackageSource source;
    std::vector<PackedFile> files;
    std::string version;
};

// The "layout" and "themeStyleSheet" members of a resource's JSON, anywhere in it, must name
// a resource layout and sheet.
void CheckResourceNames(const Json& node, const std::map<std::string, fs::path>& files, const std::string& where,
                        std::vector<std::string>& problems) {
    // Recurses through arrays and objects, so the two members are found at any depth; other values
    // end the walk.
    if (node.is_array()) {
        for (const auto& item : node) {
            CheckResourceNames(item, files, where, problems);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    for (const auto& [key, value] : node.items()) {
        const bool layout = key == "layout";
        // A "layout" that is not a string is no name, so it is searched like any other value.
        if ((layout || key == "themeStyleSheet") && value.is_string()) {
            const auto found = files.find(value.get<std::string>());
            const auto wanted = layout ? ContentChecker::Kind::Layout : ContentChecker::Kind::Sheet;
            // The kind must fit as well: a "layout" that names an existing sheet is reported just
            // like a name that no file has.
            if (found == files.end() || ContentChecker::KindOf(found->second) != wanted) {
                problems.push_back(fmt::format("{}: '{}' names {} '{}', which is not a resource", where, key,
                                               layout ? "the layout" : "the sheet", value.get<std::string>()));
            }
        } else {
            CheckResourceNames(value, files, where, problems);
        }
    }
}

// Problems of the module's resources, which ship inside the module and so can name no package picture.
void CheckResources(const ContentChecker& checker, const std::map<std::string, fs::path>& files,
                    std::vector<std::string>& problems) {
    for (const auto& [name, path] : files) {
        const auto kind = ContentChecker::KindOf(path);
        if (kind == ContentChecker::Kind::Layout) {
            // The address and sheet lists are empty on purpose, so a layout here cannot lean on an
            // entry of a package.
            const auto found = checker.CheckLayout(ReadFile(path), path.string(), {}, {});
            problems.insert(problems.end(), found.begin(), found.end());
        } else if (kind == ContentChecker::Kind::Data) {
            const auto json = Json::parse(ReadFile(path), nullptr, false);
            if (json.is_discarded()) {
                problems.push_back(fmt::format("{}: malformed JSON", path.string()));
            } else {
                CheckResourceNames(json, files, path.string(), problems);
            }
        }
    }
}

// Takes the source by value because it becomes part of the result. Findings are added to
// `problems` rather than thrown, but a file that cannot be read still throws and costs the whole
// package.
PackedSource PackOne(PackageSource source, const ContentChecker& checker, std::vector<std::string>& problems) {
    ContentChecker::Addresses addresses;
    ContentChecker::Sheets sheets;
    // The addresses and sheets are gathered in a pass of their own, so that a layout can refer to
    // an entry listed after it.
    for (const auto& entry : source.entries) {
        const auto kind = ContentChecker::KindOf(entry.file);
        addresses[entry.address] = kind;
        if (kind == ContentChecker::Kind::Sheet) {
            sheets[entry.address] = ReadFile(source.folder / entry.file);
        }
    }
    // The source moves to its final place before the loop below takes pointers to its entries.
    PackedSource packed{.source = std::move(source)};
    for (const auto& entry : packed.source.entries) {
        const fs::path path = packed.source.folder / entry.file;
        // A made entry has no file on disk, so messages name it by its address.
        const std::string where = entry.bytes ? "made " + entry.address : path.string();
        PackedFile file{.entry = &entry,
                        .bytes = entry.bytes ? *entry.bytes : ReadFile(path),
                        .extension = LowerExtension(entry.file)};
        try {
            switch (ContentChecker::KindOf(entry.file)) {
                case ContentChecker::Kind::Picture:
                    if (file.extension == ".svg") {
                        // An entry's own scale wins, and 0 falls back to the package's: with a
                        // package scale of 3, an entry without one is rendered at 3.
                        const double scale = entry.scale > 0 ? entry.scale : packed.source.scale;
                        file.bytes = SvgRenderer::Render(file.bytes, scale, where).png;
                        // The extension follows the new contents, since it is used both in the
                        // stored file's name and in the manifest's url.
                        file.extension = ".png";
                    }
                    break;
                case ContentChecker::Kind::Layout: {
                    const auto found = checker.CheckLayout(file.bytes, where, addresses, sheets);
                    problems.insert(problems.end(), found.begin(), found.end());
                    break;
                }
                case ContentChecker::Kind::Sheet: {
                    const auto found = checker.CheckSheet(file.bytes, where, addresses);
                    problems.insert(problems.end(), found.begin(), found.end());
                    break;
                }
                case ContentChecker::Kind::Data:
                    if (!Json::accept(file.bytes)) {
                        problems.push_back(fmt::format("{}: malformed JSON", where));
                    }
                    break;
                case ContentChecker::Kind::Other:
                    break;
            }
        } catch (const PackError& error) {
            // Recorded per entry, so that one bad picture does not hide the problems of the
            // entries after it. The bytes left unrendered are never written, because any problem
            // stops the pack.
            problems.emplace_back(error.what());
        }
        // Hashed after rendering: the hash covers the PNG that is stored, not the SVG it came
        // from.
        file.sha256 = Sha256(file.bytes);
        packed.files.push_back(std::move(file));
    }
    // The version follows the contents, so an unchanged package keeps it and a changed one
    // is seen as new by every client.
    std::string summary;
    // Address, tags and content hash all count, and so does the order of the entries. Changing a
    // tag or swapping two entries thus gives a new version even when no file has changed.
    for (const auto& file : packed.files) {
        summary += fmt::format("{}\n{}\n{}\n", file.entry->address, fmt::join(file.entry->tags, ","), file.sha256);
    }
    // The first 12 hex digits, which is 48 bits of the hash.
    packed.version = Sha256(summary).substr(0, 12);
    return packed;
}

// Writes the same files once for each environment. The "files" folder in the url and the one
// written below must stay the same.
void Write(const PackedSource& packed, const PackOptions& options, const fs::path& out) {
    const auto& source = packed.source;
    Json manifest = {{"package", source.name}, {"version", packed.version}, {"entries", Json::array()}};
    for (const auto& file : packed.files) {
        manifest["entries"].push_back({{"address", file.entry->address},
                                       {"tags", file.entry->tags},
                                       {"size", file.bytes.size()},
                                       {"sha256", file.sha256},
                                       {"url", fmt::format("files/{}{}", file.sha256, file.extension)}});
    }
    const std::string manifestText = manifest.dump(1);
    for (const auto& environment : options.environments) {
        // With directory "unity/assets/common/" and version "v5", this is unity/assets/common/v5,
        // then the platform, then the environment, all below `out`.
        const fs::path folder = out / (source.directory + source.version) / options.platform / environment;
        WriteFile(folder / (source.name + ".version"), packed.version);
        WriteFile(folder / fmt::format("{}_{}.json", source.name, packed.version), manifestText);
        for (const auto& file : packed.files) {
            // Files are named by their hash, so entries with equal contents and extension share
            // one file.
            WriteFile(folder / "files" / (file.sha256 + file.extension), file.bytes);
        }
    }
}

// The assets that a template names through its components, with where it names them.
void CollectTemplateReferences(const Json& node, const std::string& where,
                               std::vector<std::pair<std::string, std::string>>& found) {
    // Also ends the walk at once for a template whose JSON did not parse; PackOne has already
    // reported that.
    if (!node.is_object()) {
        return;
    }
    for (const auto& component : node.value("components", Json::array())) {
        if (!component.is_object()) {
            continue;
        }
        const auto type = component.value("type", std::string());
        for (const char* member : {"address", "controller", "from"}) {
            // A member counts only together with its component type: an "address" on anything but
            // a Model is not taken for a reference.
            const bool names = (type == "Model" && std::string_view(member) == "address") ||
                               (type == "Animator" && std::string_view(member) == "controller") ||
                               (type == "ClipPlayer" && std::string_view(member) == "from");
            // `contains` has to come first, because reading an absent key of a const object with
            // [] is undefined.
            if (names && component.contains(member) && component[member].is_string()) {
                found.emplace_back(component[member].get<std::string>(), where + " " + type);
            }
        }
        if (type == "SceneLightMapData") {
            for (const char* member : {"subExrLightMaps", "subDirLightMaps"}) {
                for (const auto& address : component.value(member, Json::array())) {
                    if (address.is_string()) {
                        found.emplace_back(address.get<std::string>(), where + " " + type);
                    }
                }
            }
        }
    }
    for (const auto& child : node.value("children", Json::array())) {
        // The place grows with the depth, so a message can read like "Package Prefabs_X/body/head
        // Model"; a child without a name shows as "?".
        CollectTemplateReferences(child, where + "/" + child.value("name", std::string("?")), found);
    }
}

// Templates are built from the default, suit and common packages: every model, controller
// and light map that a template names must be an entry of one of them.
void CheckTemplateReferences(const std::vector<PackedSource>& packages, std::vector<std::string>& problems) {
    // All addresses go into one set before any template is looked at, so a template can name an
    // entry of a package that comes later. A package that failed to pack is not in the list, so
    // references to its entries are reported too.
    std::set<std::string, std::less<>> known;
    for (const auto& packed : packages) {
        for (const auto& file : packed.files) {
            known.insert(file.entry->address);
        }
    }
    for (const auto& packed : packages) {
        for (const auto& file : packed.files) {
            // Templates are recognised by the start of their address together with the .json
            // extension.
            if (!file.entry->address.starts_with("Prefabs_") || file.extension != ".json") {
                continue;
            }
            const auto json = Json::parse(file.bytes, nullptr, false);
            std::vector<std::pair<std::string, std::string>> references;
            CollectTemplateReferences(json, packed.source.name + " " + file.entry->address, references);
            for (const auto& [address, where] : references) {
                if (!known.contains(address)) {
                    problems.push_back(fmt::format("{}: names {}, which no package holds", where, address));
                }
            }
        }
    }
}

}  // namespace

std::vector<PackedPackage> Packer::Pack(const PackOptions& options) {
    if (!fs::is_directory(options.content)) {
        throw PackError(fmt::format("{}: the content folder does not exist", options.content.string()));
    }
    // Platform and environment become folder names in the output. Dots are not allowed here, so
    // neither can be "..".
    const auto plain = [](const std::string& name) {
        return !name.empty() &&
               name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                   std::string::npos;
    };
    if (!plain(options.platform) || options.environments.empty() ||
        !std::all_of(options.environments.begin(), options.environments.end(), plain)) {
        throw PackError("the platform and environment names may hold only letters, digits, '_' and '-'");
    }
    const auto resources = ResourceFiles(options.resources);
    ContentChecker::Sheets shared;
    for (const auto& [name, path] : resources) {
        if (ContentChecker::KindOf(path) == ContentChecker::Kind::Sheet) {
            shared[name] = ReadFile(path);
        }
    }
    // The resource sheets are collected first because the checker takes them over here and is
    // const from then on.
    const ContentChecker checker(std::move(shared));

    std::vector<std::string> problems;
    CheckResources(checker, resources, problems);
    // The figures folder is no package: the avatars, their parts and catalogues are made from
    // it and join the packages that they name.
    const fs::path figures = options.content / "figures";
    // Made entries by the name of the package they belong to. A list is removed once its package
    // has taken it, so what remains at the end belongs to no package.
    std::map<std::string, std::vector<GeneratedEntry>> generated;
    if (fs::is_directory(figures)) {
        try {
            for (auto& entry : FigureGenerator::Generate(figures)) {
                // std::move is only a cast, so the package name is still intact when the list is
                // looked up.
                generated[entry.package].push_back(std::move(entry));
            }
        } catch (const PackError& error) {
            // A generator's failure is kept with the other problems, and packing goes on so that
            // the packages are checked as well.
            problems.emplace_back(error.what());
        }
    }
    // Likewise the movies folder: the gift movies are made from its descriptions.
    const fs::path movies = options.content / "movies";
    if (fs::is_directory(movies)) {
        try {
            for (auto& entry : MovieGenerator::Generate(movies)) {
                generated[entry.package].push_back(std::move(entry));
            }
        } catch (const PackError& error) {
            problems.emplace_back(error.what());
        }
    }
    // And the rooms folder: the room sceneries, the stage, its effect scenes and the stage clip.
    const fs::path rooms = options.content / "rooms";
    if (fs::is_directory(rooms)) {
        try {
            for (auto& entry : RoomGenerator::Generate(rooms)) {
                generated[entry.package].push_back(std::move(entry));
            }
            // The rooms' effect scenes, the gift room and the entrance cars, are made whole.
            for (auto& entry : EffectSceneGenerator::Generate()) {
                // These scenes are generated without any input from the rooms folder, yet only
                // when that folder exists; the same holds for the music and the dogs below.
                generated[entry.package].push_back(std::move(entry));
            }
            // The garden's music rides along: it too is made, not written.
            auto music = GardenMusic::Generate();
            generated[music.package].push_back(std::move(music));
            // So do its dogs, with the clips of their patrol.
            for (auto& entry : GardenDogs::Generate()) {
                generated[entry.package].push_back(std::move(entry));
            }
        } catch (const PackError& error) {
            problems.emplace_back(error.what());
        }
    }
    // And the songs folder: the sample songs that the sandbox serves beside the packages.
    const fs::path songs = options.content / "songs";
    std::vector<SongFile> songFiles;
    if (fs::is_directory(songs)) {
        try {
            songFiles = SongGenerator::Generate(songs);
        } catch (const PackError& error) {
            problems.emplace_back(error.what());
        }
    }
    // Clips shipped beside the module rather than in a package.
    const auto streaming = std::move(generated[StreamingAssetsPackage]);
    // These lists belong to no package folder. They are erased so that the check for leftovers
    // below does not report them; the lookup above creates the key even when nothing was made.
    generated.erase(StreamingAssetsPackage);
    const auto entranceVideos = std::move(generated[EffectSceneGenerator::EntranceVideoPackage]);
    generated.erase(EffectSceneGenerator::EntranceVideoPackage);
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(options.content)) {
        if (entry.is_directory() && entry.path() != figures && entry.path() != movies && entry.path() != rooms &&
            entry.path() != songs) {
            folders.push_back(entry.path());
        }
    }
    // A directory is listed in no fixed order. Sorting keeps the report stable, and of two
    // packages with the same address it is always the later name that is blamed.
    std::sort(folders.begin(), folders.end());
    std::vector<PackedSource> packages;
    std::set<std::string> places;
    for (const auto& folder : folders) {
        try {
            auto source = PackageSource::Read(folder);
            // The garden's plain parts are joined, so that each template costs few draws.
            GardenStaticParts::Merge(source);
            for (auto& made : generated[source.name]) {
                // PackageSource::Read has refused repeated addresses in the author's list, and
                // this does the same between that list and the made entries.
                const auto clash =
                    std::find_if(source.entries.begin(), source.entries.end(),
                                 [&](const SourceEntry& entry) { return entry.address == made.address; });
                if (clash != source.entries.end()) {
                    throw PackError(
                        fmt::format("{}: the address {} is also made from the figures", folder.string(), made.address));
                }
                // No such file exists on disk. The name is there so that the kind and extension
                // can be told from it, while the contents come from `bytes`.
                source.entries.push_back({.address = made.address,
                                          .file = made.address + made.extension,
                                          .tags = made.tags,
                                          .bytes = std::move(made.bytes)});
            }
            generated.erase(source.name);
            // Two packages may share a directory as long as their versions differ. The joined text
            // is unambiguous, since the directory ends with a slash and a version cannot hold one.
            if (!places.insert(source.directory + source.version).second) {
                throw PackError(fmt::format("{}: another package has the address {}{}", folder.string(),
                                            source.directory, source.version));
            }
            packages.push_back(PackOne(std::move(source), checker, problems));
        } catch (const PackError& error) {
            problems.emplace_back(error.what());
        }
    }
    // Empty lists are passed over, as there is nothing in them to place.
    for (const auto& [name, entries] : generated) {
        if (!entries.empty()) {
            problems.push_back(fmt::format("the figures make {} for the package {}, which does not exist",
                                           entries.front().address, name));
        }
    }
    // Runs once all packages are packed, because references cross from one package to another.
    CheckTemplateReferences(packages, problems);
    // The animator check looks across packages too, so it gets the JSON files of all of them, by
    // address.
    std::map<std::string, std::string> json;
    for (const auto& packed : packages) {
        for (const auto& file : packed.files) {
            if (file.extension == ".json") {
                json[file.entry->address] = file.bytes;
            }
        }
    }
    const auto animated = AnimatorStateChecker::Check(json);
    problems.insert(problems.end(), animated.begin(), animated.end());
    // The last point at which the pack can stop with the output untouched: up to here nothing has
    // been written.
    if (!problems.empty()) {
        throw PackError(fmt::format("{} problem{}:\n  {}", problems.size(), problems.size() == 1 ? "" : "s",
                                    fmt::join(problems, "\n  ")));
    }

    // Written beside the old tree and swapped in, so that a failed write leaves the old one whole.
    const fs::path partial = options.out.string() + ".partial";
    // A run that broke off may have left a partial tree, whose old files would otherwise end up in
    // the new one.
    fs::remove_all(partial);
    std::vector<PackedPackage> report;
    for (const auto& packed : packages) {
        Write(packed, options, partial);
        std::uint64_t bytes = 0;
        for (const auto& file : packed.files) {
            // Counted per entry, so contents shared by two entries add to the total twice although
            // they are stored once.
            bytes += file.bytes.size();
        }
        report.push_back({packed.source.name, packed.version, packed.files.size(), bytes});
    }
    for (const auto& clip : streaming) {
        // This folder sits at the top of the output, beside the packages' directories.
        WriteFile(partial / StreamingAssetsPackage / (clip.address + clip.extension), clip.bytes);
    }
    // Inside the tree that the sandbox serves, beside the packages.
    for (const auto& clip : entranceVideos) {
        WriteFile(partial / EffectSceneGenerator::EntranceVideoFolder / (clip.address + clip.extension), clip.bytes);
    }
    for (const auto& file : songFiles) {
        WriteFile(partial / "unity" / "assets" / "songs" / file.name, file.bytes);
    }
    // With no package and no clip, nothing has created this folder yet, and the rename needs it.
    fs::create_directories(partial);
    // A rename cannot replace a folder that still holds files, so the old tree has to go first; by
    // now every write has succeeded.
    fs::remove_all(options.out);
    fs::rename(partial, options.out);
    return report;
}

}  // namespace Ulvane::Packer
