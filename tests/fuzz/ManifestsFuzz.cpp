// Feeds arbitrary bytes to the readers of downloaded packages: the asset manifest, layouts
// and their style sheets, and pictures.
//   build/dev/tests/fuzz/fuzz_manifests -max_total_time=60
#include "platform/assets/AssetManifest.h"
#include "platform/base/Log.h"
#include "platform/render/Image.h"
#include "platform/toolkit/LayoutDocument.h"
#include "platform/toolkit/StyleSheet.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using namespace Ulvane::Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetConsoleLevel(LogLevel::Error), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)AssetManifest::Parse(text);
    } catch (const std::exception&) {
        // A manifest that cannot be read is refused by throwing.
    }
    // A layout may pull in itself as its style sheet.
    const LayoutDocument::SheetSource sheets = [text](std::string_view) { return std::optional<std::string>(text); };
    (void)LayoutDocument::Parse(text, "fuzz", sheets);
    (void)StyleSheet::Parse(text);
    (void)Image::Decode(std::span<const std::uint8_t>(data, size));
    return 0;
}
