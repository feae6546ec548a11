#pragma once
#include "platform/base/Lifetime.h"
#include "platform/toolkit/Painter.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ulvane {

class Package;
namespace Platform {
class Engine;
class Image;
}  // namespace Platform

// The pictures that styles name in `background-image` and that rich text's sprite sets show.
// A name is an image of the image layer (its `Name()`), or else a package picture by its
// manifest address ("GUI_seat_mic_open"), looked up in the asset packages in their table order
// (never turned into a path), decoded once and kept until the next scene load or unload. An
// address that no package holds yet draws nothing and is looked up again at the next paint.
// Sprite N of a named set S ("gift", "livebroadcastnumber") is the package picture
// "Sprite_S_N". Main thread only.
class StylePictures {
public:
    static StylePictures& Instance();

    // The pixels of `name`, or null.
    std::shared_ptr<const Platform::Image> Find(std::string_view name);
    // `Find` as a painter's picture source.
    static Platform::Painter::ImageSource Source();
    // The package address of sprite `name` of `set`, or "" when either is no plain name
    // (letters, digits, '_' and '-').
    static std::string SpriteAddress(std::string_view set, std::string_view name);

    // Installs the sprite sets' pictures as the toolkit's sprite resolver (the default set
    // stays the colour font's emoji) and empties the decoded pictures at every scene load.
    void Install(Platform::Engine& engine);
    void Clear() { _pictures.clear(); }
    // Where addresses are looked up, in order: the asset manager's packages unless set (tests
    // set their own; none restores the default). Empties the decoded pictures.
    void SetPackages(std::optional<std::vector<Package*>> packages);

private:
    StylePictures() = default;
    std::shared_ptr<const Platform::Image> FromPackages(std::string_view address) const;

    std::optional<std::vector<Package*>> _packages;

    std::unordered_map<std::string, std::shared_ptr<const Platform::Image>> _pictures;
    Platform::Lifetime _engineHooks;
};

}  // namespace Ulvane
