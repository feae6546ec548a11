/*
 * Sizes a panel in density-independent units, fills it with the view of a root controller and
 * turns keyboard polling into callbacks. Set-up runs first: it works out the reference dpi from
 * shared settings, host and scale, then divides the screen's pixels by the result. Enabling relies
 * on that panel and finds or builds the controller, so the scale must be set before set-up and
 * controller classes registered before enabling. The settings, the first dpi and the list of
 * enabled windows are static, so one window's set-up influences the next.
 */
#include "ui/Window.h"

#include "foundation/HostServices.h"
#include "foundation/Model.h"
#include "ui/LayoutSource.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/StyleSheet.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

// The one resource object that every window's panel shares, loaded by the first window.
std::optional<PanelSettings>& SharedSettings() {
    static std::optional<PanelSettings> settings;
    return settings;
}

PanelSettings& LoadSharedSettings() {
    auto& settings = SharedSettings();
    if (settings) {
        return *settings;
    }
    // Default settings are put in place before loading, so a missing or unreadable resource leaves
    // them in use. Later calls then return at the check above and neither load nor log again.
    settings.emplace();
    const auto* text = Platform::Engine::Current().GetResources().Load(Window::PanelSettingResourceName);
    if (text == nullptr) {
        Platform::Log::Warning("No \"{}\" resource: panels use a reference dpi of {}", Window::PanelSettingResourceName,
                               settings->referenceDpi);
        return *settings;
    }
    try {
        // If parsing throws, the assignment never happens and the defaults stay whole.
        settings = FromJsonString<PanelSettings>(*text);
    } catch (const std::exception& error) {
        Platform::Log::Error("\"{}\" is not panel settings: {}", Window::PanelSettingResourceName, error.what());
    }
    return *settings;
}

std::map<std::string, Window::ControllerFactory, std::less<>>& ControllerClasses() {
    static std::map<std::string, Window::ControllerFactory, std::less<>> classes;
    return classes;
}

void BaseRootStyle(Platform::Element& root) {
    root.SetStyle({.flexDirection = Platform::FlexDirection::Column,
                   .flexGrow = 1.0F,
                   .justifyContent = Platform::Justify::FlexStart,
                   .backgroundColor = Platform::Color{}});
}

}  // namespace

Window::Window() = default;

Window::~Window() {
    Withdraw();
}

Window& Window::Create(std::optional<std::string> name) {
    auto& object = Platform::Engine::Current().CreateObject(name.value_or("Window"));
    // Inactive before the behaviour is added, so set-up waits for `Activate` and the caller can
    // still give a root controller, a class name or a sorting order.
    object.SetActive(false);
    return object.AddBehaviour<Window>();
}

void Window::Activate() {
    Object().SetActive(true);
}

void Window::RegisterComponent() {
    Platform::Engine::Current().Components().Register<Window>(std::string(ComponentName));
}

void Window::ReadFields(const Platform::TemplateFields& fields) {
    _layoutResource = fields.String("layout");
    _wantedSortingOrder = static_cast<float>(fields.Number("sortingOrder"));
}

void Window::RegisterControllerClass(std::string name, ControllerFactory factory) {
    // A name registered twice keeps the later factory.
    ControllerClasses()[std::move(name)] = std::move(factory);
}

void Window::ResetProcessState() {
    _scale = -1;
    _dpi = -1;
    // Windows already set up keep their own `_referenceDpi`; the next set-up loads the resource
    // afresh.
    SharedSettings().reset();
}

Platform::Element* Window::RootElement() const {
    return _panel ? &_panel->Root() : nullptr;
}

float Window::PixelsPerUnit() const {
    // Before set-up the reference is 0, and one pixel per unit is the answer instead of a division
    // by zero.
    return _referenceDpi > 0 ? _screen.dpi / _referenceDpi : 1;
}

void Window::SetSortingOrder(float order) {
    // Kept for set-up too, so that an order given before activation is not lost.
    _wantedSortingOrder = order;
    if (_panel) {
        _sortingOrder = order;
    }
}

void Window::ApplyDensityRule() {
    auto& settings = LoadSharedSettings();
    if (HostServices::IsInstalled()) {
        try {
            const float hostDpi = HostServices::Instance().GetDpi().dpi;
            if (hostDpi > 0) {
                // This makes pixels per unit come out as hostDpi / 160. With a screen dpi of 480
                // and a host dpi of 320 the reference is 240, so there are 2 pixels per unit and
                // 1080 pixels give 540 units.
                settings.referenceDpi = 160 * _screen.dpi / hostDpi;
            }
        } catch (const std::exception& error) {
            Platform::Log::Warning("Window: the host gave no dpi ({}); the panel keeps its reference dpi",
                                   error.what());
        }
    }
    // Taken once, before the scale is applied. The settings are shared and overwritten below, so
    // scaling their current value would compound: 240 at scale 1.5 gives 360, and without a host
    // dpi a second window would get 540.
    if (_dpi < 0) {
        _dpi = settings.referenceDpi;
    }
    if (_scale > 0) {
        settings.referenceDpi = _scale * _dpi;
    }
    _referenceDpi = settings.referenceDpi;
}

void Window::OnCreate() {
    // Must come first: it loads the settings dereferenced below and sets the `_referenceDpi` that
    // `PixelsPerUnit` divides by.
    ApplyDensityRule();
    const float perUnit = PixelsPerUnit();
    _panel = std::make_unique<Platform::Panel>(_screen.pixelWidth / perUnit, _screen.pixelHeight / perUnit, _measurer);
    BaseRootStyle(_panel->Root());
    _sortingOrder = _wantedSortingOrder;
    if (const auto& theme = SharedSettings()->themeStyleSheet) {
        const auto text = LayoutSource::Current().LoadSheet(*theme);
        auto parsed = text ? Platform::StyleSheet::Parse(*text, *theme) : Platform::StyleSheet::Parsed{};
        for (const auto& problem : parsed.errors) {
            Platform::Log::Error("Style sheet {}", problem);
        }
        if (parsed.sheet) {
            _panel->Root().AddStyleSheet(std::move(parsed.sheet));
        } else {
            Platform::Log::Error("Window: theme sheet '{}' not found", *theme);
        }
    }
}

void Window::Withdraw() {
    std::erase(_enabled, this);
    // Only the current window hands over. With A then B enabled, B leaving makes A current, while
    // A leaving changes nothing for B.
    if (_current == this) {
        _current = _enabled.empty() ? nullptr : _enabled.back();
    }
}

void Window::OnEnable() {
    // Removing any earlier entry keeps the window listed once and moves it to the latest place.
    std::erase(_enabled, this);
    _enabled.push_back(this);
    _current = this;
    if (!_root && !_rootClass.empty()) {
        try {
            const auto found = ControllerClasses().find(_rootClass);
            if (found != ControllerClasses().end()) {
                _root = found->second();
            }
        } catch (...) {
            _root = nullptr;  // the window stays without a root screen
        }
    }
    // The layout is used only when no class name was given; a class that is unknown or whose
    // factory throws does not fall back to it.
    if (!_root && _rootClass.empty() && !_layoutResource.empty()) {
        try {
            auto root = std::make_shared<ViewController>();
            root->SetContentView(std::make_shared<View>(View::LoadResource(_layoutResource)));
            _root = std::move(root);
        } catch (const std::exception& error) {
            Platform::Log::Error("Window: layout resource '{}' cannot be shown: {}", _layoutResource, error.what());
        }
    }
    if (_root) {
        _panel->Root().Add(_root->GetView().RootPointer());
    }
}

void Window::OnDisable() {
    // The local copy keeps the controller alive through the call, even if the call replaces the
    // window's root controller.
    if (const auto root = _root) {
        root->UnloadView();
    }
    Withdraw();
}

void Window::OnDestroy() {
    if (const auto root = _root) {
        root->Destroy();
    }
}

void Window::OnPause(bool paused) {
    if (const auto root = _root) {
        if (paused) {
            root->Pause();
        } else {
            root->Resume();
        }
    }
}

void Window::OnUpdate() {
    StepKeyboard();
}

void Window::ShowKeyboard(std::string text, int characterLimit, std::function<void(std::string)> inputDone,
                          std::function<void(std::string)> characterInput) {
    // Starting text that isn't empty therefore counts as a change at the first step.
    _lastInput.clear();
    _inputDone = std::move(inputDone);
    _characterInput = std::move(characterInput);
    _keyboard = OnScreenKeyboard::Open(std::move(text), characterLimit);
}

void Window::StepKeyboard() {
    // This copy keeps the keyboard usable after `_keyboard` is reset below.
    const auto keyboard = _keyboard;
    if (!keyboard) {
        return;
    }
    if (keyboard->IsVisible()) {
        const auto& text = keyboard->Text();
        if (text == _lastInput) {
            return;
        }
        // Remembered so that unchanged text is not handled again each frame.
        _lastInput = text;
        if (_characterInput && text.ends_with('@')) {
            // Closed before the call, which may open the next keyboard.
            const auto characterInput = _characterInput;
            // Drops the final "@" and adds the coloured one: "hi @" becomes "hi
            // <color=#FF8376>@</color>". The callback was copied first because a `ShowKeyboard`
            // inside it replaces the member while it runs.
            const auto mention = fmt::format(fmt::runtime(MentionFormat), text.substr(0, text.size() - 1));
            keyboard->Close();
            _keyboard.reset();
            characterInput(mention);
        }
        return;
    }
    // Reset before the callback, so that a keyboard opened inside it is not lost. A keyboard that
    // ends in another status than Done is dropped without a call.
    _keyboard.reset();
    if (keyboard->GetStatus() == OnScreenKeyboard::Status::Done && _inputDone) {
        // Moved out, so one confirmation is reported once and the callback can store a new one
        // through `ShowKeyboard`.
        const auto inputDone = std::exchange(_inputDone, nullptr);
        inputDone(keyboard->Text());
    }
}

}  // namespace Ulvane
