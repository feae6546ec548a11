/*
 * Reads the windows' panels as a list of layers, bottom first, and turns screen positions into
 * each panel's own units. Queries walk the element trees from the bottom layer up, while hit
 * testing and the search for a focused field go from the top down. Taps and drags all pass through
 * `Send`, which picks a layer with `HitAt` on the press and holds to it through the caller's
 * `pressed` value until the release. A `Shown` or `Hit` carries a layer index, so it has meaning
 * only for the probe that made it.
 */
#include "desktop/ScreenProbe.h"

#include "ui/OnScreenKeyboard.h"
#include "ui/Window.h"

#include "garden/GardenSceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/KeyboardBar.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/SpriteSets.h"
#include "platform/toolkit/TextFieldElement.h"
#include "platform/toolkit/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ulvane {
namespace {

// Shared by `Type` and `Press`, where any text that isn't empty means failure.
constexpr const char* kNothingOpen = "no keyboard is open and no text field has the focus";

// An element counts as within itself; a null element is within nothing.
bool Within(const Platform::Element* element, const Platform::Element* ancestor) {
    for (; element != nullptr; element = element->Parent()) {
        if (element == ancestor) {
            return true;
        }
    }
    return false;
}

// A field's value is returned as typed, tags included; only other elements' text goes through the
// rich-text step.
std::string ShownText(const Platform::Element& element) {
    if (const auto* field = dynamic_cast<const Platform::TextFieldElement*>(&element)) {
        return field->Value();
    }
    return element.Text().empty() ? std::string() : Platform::SpriteSets::ShownText(element.Text());
}

std::string Describe(const Platform::Element* element) {
    if (element == nullptr) {
        return "nothing";
    }
    if (!element->Name().empty()) {
        return fmt::format("'{}'", element->Name());
    }
    // The nearest named ancestor says where an unnamed element belongs.
    for (const auto* above = element->Parent(); above != nullptr; above = above->Parent()) {
        if (!above->Name().empty()) {
            return fmt::format("an unnamed {} in '{}'", element->Type(), above->Name());
        }
    }
    return fmt::format("an unnamed {}", element->Type());
}

}  // namespace

// The scale between the two units is a ratio of device pixels. With 2 pixels per screen unit and 4
// per panel unit it is 0.5, so screen x 100 is panel x 50, and both are pixel 200.
ScreenProbe ScreenProbe::OfWindows(float screenScale) {
    auto windows = Platform::Engine::Current().FindBehaviours<Window>();
    std::erase_if(windows,
                  [](Window* window) { return !window->IsActiveAndEnabled() || window->Document() == nullptr; });
    // By sorting order, equal ones in the order they were made.
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t index = 0; index < windows.size(); ++index) {
        order.emplace_back(windows[index]->SortingOrder(), index);
    }
    // Pairs compare by sorting order first and then by index, which makes the result stable for
    // equal orders although `std::sort` itself isn't.
    std::sort(order.begin(), order.end());
    std::vector<Layer> layers;
    for (const auto& [sorting, index] : order) {
        auto* window = windows[index];
        layers.push_back({.panel = window->Document(),
                          .unitsPerScreenUnit = screenScale / window->PixelsPerUnit(),
                          .pixelsPerUnit = window->PixelsPerUnit()});
    }
    ScreenProbe probe(std::move(layers));
    probe._screenScale = screenScale;
    return probe;
}

std::vector<ScreenProbe::Shown> ScreenProbe::Visible() const {
    std::vector<Shown> shown;
    for (std::size_t index = 0; index < _layers.size(); ++index) {
        const auto& layer = _layers[index];
        // Brings the layout up to date first, as the sizes and boxes read below come from it.
        layer.panel->Update();
        const float perUnit = layer.unitsPerScreenUnit;
        const auto& size = layer.panel->Root().LayoutRect();
        // Depth first, in drawing order; a hidden parent may hold a visible child.
        std::vector<Platform::Element*> stack{&layer.panel->Root()};
        while (!stack.empty()) {
            auto* element = stack.back();
            stack.pop_back();
            // An element that isn't displayed takes its whole subtree with it, because its
            // children are never pushed. One that is merely invisible is skipped further down,
            // after its children are on the stack.
            if (!element->IsDisplayed()) {
                continue;
            }
            const auto& children = element->Children();
            // Pushed last to first, so that the first child is popped, and listed, first.
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                stack.push_back(child->get());
            }
            // What shows: moved by every translate and scale, cut by the clipping boxes above.
            const auto world = element->VisibleScreenRect();
            const bool onScreen = world.width > 0 && world.height > 0 && world.x < size.width &&
                                  world.y < size.height && world.x + world.width > 0 && world.y + world.height > 0;
            if (!element->IsVisible() || !onScreen) {
                continue;
            }
            shown.push_back(
                {.name = element->Name(),
                 .text = ShownText(*element),
                 .rect = {world.x / perUnit, world.y / perUnit, world.width / perUnit, world.height / perUnit},
                 .element = element,
                 .layer = index});
        }
    }
    return shown;
}

std::optional<ScreenProbe::Shown> ScreenProbe::FindByName(std::string_view name, int index) const {
    for (auto& shown : Visible()) {
        // The count goes down only on a name that matches. With index 1 the first match lowers it
        // to 0 and the second is returned.
        if (shown.name == name && index-- == 0) {
            return shown;
        }
    }
    return std::nullopt;
}

std::optional<ScreenProbe::Shown> ScreenProbe::FindText(std::string_view text) const {
    // A button reading "点歌" wins over a hint that mentions it.
    std::optional<Shown> partial;
    // The search can't stop at the first partial match, since an exact one may still follow, even
    // in a higher layer.
    for (auto& shown : Visible()) {
        if (shown.text == text) {
            return shown;
        }
        if (!partial && shown.text.find(text) != std::string::npos) {
            partial = shown;
        }
    }
    return partial;
}

std::optional<ScreenProbe::Hit> ScreenProbe::HitAt(float x, float y) const {
    // Tests before it decrements, so the unsigned index ends cleanly at 0 and an empty list is
    // never entered.
    for (std::size_t index = _layers.size(); index-- > 0;) {
        auto& panel = *_layers[index].panel;
        panel.Update();
        const float perUnit = _layers[index].unitsPerScreenUnit;
        auto* element = panel.Pick(x * perUnit, y * perUnit);
        // A bare root lets the pointer through to the layers below, as an empty overlay does.
        if (element != nullptr && element != &panel.Root()) {
            return Hit{.layer = index, .element = element};
        }
    }
    return std::nullopt;
}

std::string ScreenProbe::Tap(const Shown& shown) const {
    const float x = shown.rect.x + shown.rect.width / 2;
    const float y = shown.rect.y + shown.rect.height / 2;
    const auto hit = HitAt(x, y);
    const auto* target = shown.element;
    // Landing on a descendant counts, as with the label inside a button. An element that ignores
    // picking can't be hit itself, so for it a hit on one of its ancestors counts instead.
    const bool reaches = hit && hit->layer == shown.layer &&
                         (Within(hit->element, target) ||
                          (target->Picking() == Platform::PickingMode::Ignore && Within(target, hit->element)));
    if (!reaches) {
        return fmt::format("{} at ({:.0f}, {:.0f}) is covered: the pointer lands on {}{}", Describe(target), x, y,
                           Describe(hit ? hit->element : nullptr),
                           hit && hit->layer != shown.layer ? fmt::format(" of the window above it") : "");
    }
    TapAt(x, y);
    return "";
}

// Both calls share `pressed`, so the release goes to the layer that took the press even if the
// press opened something above it.
void ScreenProbe::TapAt(float x, float y) const {
    std::optional<std::size_t> pressed;
    Send(Pointer::Down, x, y, pressed);
    Send(Pointer::Up, x, y, pressed);
}

// The tenth step has part 1, so the pointer has already moved to the end point before the release.
// From x 0 to 50 the moves land on 5, 10 and so on up to 50.
void ScreenProbe::Drag(float fromX, float fromY, float toX, float toY) const {
    constexpr int kSteps = 10;
    std::optional<std::size_t> pressed;
    Send(Pointer::Down, fromX, fromY, pressed);
    for (int step = 1; step <= kSteps; ++step) {
        const float part = static_cast<float>(step) / kSteps;
        Send(Pointer::Move, fromX + (toX - fromX) * part, fromY + (toY - fromY) * part, pressed);
    }
    Send(Pointer::Up, toX, toY, pressed);
}

void ScreenProbe::Send(Pointer type, float x, float y, std::optional<std::size_t>& pressed) const {
    std::optional<std::size_t> layer = pressed;
    // Must come before the range check below: `WorldLayer` is the largest `size_t` and would be
    // dropped there as a layer that is gone.
    if (layer == WorldLayer) {
        // A press that no element took is the 3D world's; its release there is a tap.
        if (type == Pointer::Up) {
            pressed.reset();
            TapWorld(x, y);
        }
        return;
    }
    // With no press held, the layer under the pointer takes the event. Over no layer, only a press
    // has an effect; moves and releases are ignored.
    if (!layer) {
        const auto hit = HitAt(x, y);
        if (!hit) {
            if (type == Pointer::Down) {
                pressed = WorldLayer;
            }
            return;
        }
        layer = hit->layer;
    }
    // `pressed` outlives a single probe, and a later one may have fewer layers; the gesture then
    // ends without a release being sent.
    if (*layer >= _layers.size()) {
        pressed.reset();
        return;
    }
    const auto& target = _layers[*layer];
    const float perUnit = target.unitsPerScreenUnit;
    const auto event = type == Pointer::Down   ? Platform::PointerEventType::Down
                       : type == Pointer::Move ? Platform::PointerEventType::Move
                                               : Platform::PointerEventType::Up;
    if (type == Pointer::Down) {
        pressed = layer;
    } else if (type == Pointer::Up) {
        pressed.reset();
    }
    target.panel->SendPointer(event, x * perUnit, y * perUnit);
}

// The garden takes device pixels along with the screen's pixel size, hence the scaling. Without a
// garden the tap does nothing. A probe built straight from layers keeps a scale of 1.
void ScreenProbe::TapWorld(float x, float y) const {
    auto* garden = GardenSceneManager::Instane;
    if (garden == nullptr) {
        return;
    }
    const auto& screen = Window::Screen();
    garden->TapScreen({x * _screenScale, y * _screenScale}, {screen.pixelWidth, screen.pixelHeight});
}

// Appended last, the bar is the top layer for hit testing, and the indexes of the layers below
// stay as they were. Only its address is kept, so the bar must outlive the probe.
void ScreenProbe::AddKeyboardBar(Platform::KeyboardBar& bar, float pixelsPerUnit) {
    if (bar.IsOpen()) {
        _layers.push_back({.panel = &bar.GetPanel(), .unitsPerScreenUnit = 1, .pixelsPerUnit = pixelsPerUnit});
        _keyboardBar = &bar;
    }
}

// The first taker wins: the open bar, then a visible on-screen keyboard, then the topmost layer
// with a focused field. The text always goes in before the confirming key, so that the
// confirmation covers it.
std::string ScreenProbe::Type(const std::string& text, bool confirm) const {
    if (_keyboardBar != nullptr && _keyboardBar->IsOpen()) {
        _keyboardBar->InsertText(text);
        if (confirm) {
            _keyboardBar->PressKey(Platform::Key::Enter);
        }
        return "";
    }
    if (const auto keyboard = OnScreenKeyboard::Current(); keyboard && keyboard->IsVisible()) {
        keyboard->SetText(keyboard->Text() + text);
        if (confirm) {
            keyboard->Submit();
        }
        return "";
    }
    for (std::size_t index = _layers.size(); index-- > 0;) {
        if (auto* field = _layers[index].panel->Focused()) {
            field->InsertText(text);
            if (confirm) {
                field->PressKey(Platform::TextFieldElement::EditKey::Enter);
            }
            return "";
        }
    }
    return kNothingOpen;
}

// Searches in the same order as `Type`. A key that the keyboard or the field has no use for is
// swallowed and still reported as success; the error is only for having nowhere to send it.
std::string ScreenProbe::Press(Platform::Key key) const {
    if (_keyboardBar != nullptr && _keyboardBar->IsOpen()) {
        _keyboardBar->PressKey(key);
        return "";
    }
    if (const auto keyboard = OnScreenKeyboard::Current(); keyboard && keyboard->IsVisible()) {
        if (key == Platform::Key::Enter) {
            keyboard->Submit();
        } else if (key == Platform::Key::Escape) {
            keyboard->Cancel();
        } else if (key == Platform::Key::Backspace) {
            const std::string& text = keyboard->Text();
            // Cuts at the start of the last code point rather than the last byte: "a点" is 4 bytes
            // long and becomes "a".
            keyboard->SetText(text.substr(0, Platform::Utf8Text::Previous(text, text.size())));
        }
        return "";
    }
    const auto edit = Platform::TextFieldElement::EditKeyOf(key);
    for (std::size_t index = _layers.size(); index-- > 0;) {
        if (auto* field = _layers[index].panel->Focused()) {
            if (edit) {
                field->PressKey(*edit);
            }
            return "";
        }
    }
    return kNothingOpen;
}

// The deltas are distances in screen units and are scaled like the position. A wheel turn over no
// layer is dropped and doesn't reach the garden.
void ScreenProbe::Wheel(float x, float y, float deltaX, float deltaY) const {
    if (const auto hit = HitAt(x, y)) {
        const auto& layer = _layers[hit->layer];
        const float perUnit = layer.unitsPerScreenUnit;
        layer.panel->SendWheel(x * perUnit, y * perUnit, deltaX * perUnit, deltaY * perUnit);
    }
}

}  // namespace Ulvane
