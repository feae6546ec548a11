// ulvane-packer --content DIR --out DIR [--resources DIR] [--platform NAME] [--environment NAME]...
// Packs the asset packages into the tree the content server serves; fails, naming every
// problem, on a broken layout or sheet, a missing file or a dangling reference.
// ulvane-packer preview FILE --out PICTURE.png [--time SECONDS] [--clip NAME]
// Draws one model or movie frame as the module shows it, to check a file before it ships.
#include "PackError.h"
#include "Packer.h"
#include "Preview.h"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    using namespace Ulvane::Packer;
    constexpr std::string_view kUsage =
        "usage: ulvane-packer --content DIR --out DIR [--resources DIR] [--platform NAME] [--environment NAME]...\n"
        "  --environment  may repeat; without it Dev, TestServer, Online and Release are all written\n"
        "   or: ulvane-packer preview FILE --out PICTURE.png [--time SECONDS] [--clip NAME]\n";
    if (argc > 1 && std::string_view(argv[1]) == "preview") {
        return Preview::Main({argv + 2, static_cast<std::size_t>(argc - 2)});
    }
    PackOptions options;
    std::vector<std::string> environments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            fmt::print(stderr, "ulvane-packer: {} needs a value\n{}", option, kUsage);
            return 2;
        }
        const char* value = argv[++i];
        if (option == "--content") {
            options.content = value;
        } else if (option == "--out") {
            options.out = value;
        } else if (option == "--resources") {
            options.resources = value;
        } else if (option == "--platform") {
            options.platform = value;
        } else if (option == "--environment") {
            environments.emplace_back(value);
        } else {
            fmt::print(stderr, "ulvane-packer: unknown option {}\n{}", option, kUsage);
            return 2;
        }
    }
    if (options.content.empty() || options.out.empty()) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }
    if (!environments.empty()) {
        options.environments = environments;
    }
    try {
        for (const auto& package : Packer::Pack(options)) {
            fmt::print("{} {}: {} entries, {} bytes\n", package.name, package.version, package.entries, package.bytes);
        }
    } catch (const PackError& error) {
        fmt::print(stderr, "ulvane-packer: {}\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "ulvane-packer: {}\n", error.what());
        return 1;
    }
    return 0;
}
