/*
 * Prepares the engine and the shared UI services in one pass, then reads the emoji names from a
 * JSON resource. Set-up can run again after an unload: the unload only kills the tweens, and the
 * emoji names stay in memory for the next round.
 */
#include "ui/UIComponent.h"

#include "foundation/Json.h"
#include "ui/ImageCache.h"
#include "ui/LoadingView.h"
#include "ui/StylePictures.h"
#include "ui/Toast.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TweenRunner.h"

namespace Ulvane {

UIComponent& UIComponent::Instance() {
    static UIComponent* const instance = new UIComponent();  // never destroyed, like every service
    return *instance;
}

void UIComponent::DoSetup() {
    auto& engine = Platform::Engine::Current();
    engine.Tweens().SetAutoPlay(false);
    ImageCache::Instance().ClearOnSceneLoads(engine);
    StylePictures::Instance().Install(engine);
    // Names read by an earlier set-up are reused; a set left empty by a missing resource is tried
    // again here.
    if (_emojiSet.empty()) {
        LoadEmojiSet();
    }
    (void)EmojiRegex();
    Toast::Install();
    LoadingView::Install();
}

void UIComponent::DoUnload() {
    Platform::Engine::Current().Tweens().KillAll();
}

void UIComponent::LoadEmojiSet() {
    const auto* text = Platform::Engine::Current().GetResources().Load(EmojiDataResourceName);
    if (text == nullptr) {
        Platform::Log::Warning("No \"{}\" resource: emoji are shown as text", EmojiDataResourceName);
        return;
    }
    const auto json = Json::Parse(*text);
    const auto root = json.Root();
    if (root.GetKind() != JsonNode::Kind::Array) {
        root.Fail("Expected an array of emoji names.");
    }
    // Filled apart from the member, so a bad element that throws midway leaves `_emojiSet`
    // untouched. Repeated names collapse into one.
    std::set<std::string> names;
    for (std::size_t index = 0; index < root.Size(); ++index) {
        std::string name;
        root.Element(index).Read(name);
        names.insert(std::move(name));
    }
    _emojiSet = std::move(names);
}

}  // namespace Ulvane
