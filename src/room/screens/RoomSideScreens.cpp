/*
 * Paints the room's card once with a canvas, keeps it as a texture, and switches both screens
 * between it and the video's picture. `Attach` comes first: it looks up the two screens and makes
 * the card, and until then `ShowVideo` and `ShowCard` do nothing. Both go through `Show`, which
 * writes the chosen texture into the material of each screen it can still reach, while
 * `_showsCard` records the choice.
 */
#include "room/screens/RoomSideScreens.h"

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <vector>

namespace Ulvane {
namespace {

using Platform::Color;

// `at` runs from 0, giving `from`, to 1, giving `to`; the result is opaque whatever the two alphas
// were.
constexpr Color Mix(Color from, Color to, float at) {
    return {from.r + (to.r - from.r) * at, from.g + (to.g - from.g) * at, from.b + (to.b - from.b) * at, 1};
}

void Centred(Platform::Canvas& canvas, const std::string& text, float size, Platform::FontWeight weight, Color color,
             float top, int maxLines) {
    // The text box is 490 - 2 * 36 = 418 wide and starts at 36, which puts its middle on the
    // card's.
    constexpr float margin = 36;
    Platform::TextStyle style{.font = {.size = size, .weight = weight},
                              .color = color,
                              .align = Platform::TextAlign::Center,
                              .width = RoomSideScreens::CardWidth - 2 * margin,
                              .maxLines = maxLines};
    Platform::TextLayout(text, style).Draw(canvas, margin, top);
}

}  // namespace

std::shared_ptr<const Platform::Image> RoomSideScreens::DrawCard(const std::string& name, const std::string& notice) {
    Platform::Canvas canvas(CardWidth, CardHeight);
    // A warm plum ground that darkens downwards, in bands too fine to see.
    constexpr Color top{0.46f, 0.14f, 0.32f, 1}, bottom{0.14f, 0.05f, 0.16f, 1};
    constexpr int bands = 56;
    // Each band is 280 / 56 = 5 pixels high but drawn one pixel taller, and the next one paints
    // over the overlap, so no seam shows. Dividing by 55 lets the last band reach `bottom`
    // exactly; band 11 starts at y 55 with 11 / 55 = 0.2 of the way.
    for (int band = 0; band < bands; ++band) {
        const float y = static_cast<float>(CardHeight * band) / bands;
        canvas.ClearArea({0, y, CardWidth, static_cast<float>(CardHeight) / bands + 1},
                         Mix(top, bottom, static_cast<float>(band) / (bands - 1)));
    }
    constexpr Color coral{1.0f, 0.333f, 0.263f, 1};
    canvas.StrokeRoundedRect({10, 10, CardWidth - 20, CardHeight - 20}, Platform::CornerRadii::All(18), 3,
                             {coral.r, coral.g, coral.b, 0.8f});
    Centred(canvas, "♪", 34, Platform::FontWeight::Bold, {1.0f, 0.82f, 0.36f, 1}, 16, 1);
    Centred(canvas, name.empty() ? "K歌房" : name, 54, Platform::FontWeight::Bold, {1, 1, 1, 1}, 62, 1);
    Centred(canvas, notice, 28, Platform::FontWeight::Normal, {1, 1, 1, 0.85f}, 146, 1);
    // The room's main action, as on its buttons.
    constexpr float pillWidth = 200, pillHeight = 52;
    // (490 - 200) / 2 = 145. The pill goes down before its label, which it would otherwise cover.
    const float pillX = (CardWidth - pillWidth) / 2;
    canvas.FillRoundedRect({pillX, 202, pillWidth, pillHeight}, Platform::CornerRadii::All(pillHeight / 2), coral);
    Centred(canvas, "点歌开唱", 26, Platform::FontWeight::Bold, {1, 1, 1, 1}, 210, 1);
    const auto pixels = canvas.Pixels();
    return Platform::Image::FromPixels(CardWidth, CardHeight, std::vector<std::uint32_t>(pixels.begin(), pixels.end()));
}

void RoomSideScreens::Attach(Platform::SceneObject& scenery, const std::string& name, const std::string& notice) {
    _left = scenery.FindChild("screen_left/screen");
    _right = scenery.FindChild("screen_right/screen");
    _card = std::make_shared<const Platform::Texture>(DrawCard(name, notice));
    ShowCard();
}

// The player sits on the left screen and its one target texture serves both; without a player the
// screens stay as they are.
void RoomSideScreens::ShowVideo() {
    auto* left = _left.Get();
    auto* player = left != nullptr ? left->GetBehaviour<Platform::VideoPlayer>() : nullptr;
    if (player != nullptr) {
        _showsCard = false;
        Show(player->TargetTexture());
    }
}

void RoomSideScreens::ShowCard() {
    if (_card && (_left || _right)) {
        _showsCard = true;
        Show(_card);
    }
}

void RoomSideScreens::Show(const std::shared_ptr<const Platform::Texture>& texture) {
    for (const auto& screen : {_left, _right}) {
        auto* object = screen.Get();
        if (auto* renderer = object != nullptr ? object->GetBehaviour<Platform::MeshRenderer>() : nullptr) {
            auto& material = renderer->EditMaterial();
            material.baseTexture = texture;
            // Unlit, the picture keeps its own brightness whatever the room's lights do.
            material.unlit = true;
        }
    }
}

}  // namespace Ulvane
