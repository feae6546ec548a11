#pragma once
#include "platform/engine/Behaviour.h"
#include "ui/PanelSettings.h"
#include "ui/ScreenMetrics.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

namespace Platform {
class Element;
class Panel;
class TextMeasurer;
}  // namespace Platform

namespace Platform {
class TemplateFields;
}

class OnScreenKeyboard;
class ViewController;

// A behaviour that shows one root screen on a panel of its scene object. At its first
// activation it applies the density rule and makes the panel; when enabled it becomes
// `Current` and puts its root controller's view into the panel; it hands pause, resume,
// unload and destroy to the root controller only, and reads the on-screen keyboard once a
// frame. Made by `Create`, or by a template as the component "Window" with the members
// "layout" (a module resource layout shown when no root controller is given) and
// "sortingOrder"; the scene object owns it. Main thread only.
class Window : public Platform::Behaviour {
public:
    static constexpr std::string_view PanelSettingResourceName = "PanelSettings";
    // The component type name under which templates place a window.
    static constexpr std::string_view ComponentName = "Window";
    // How a typed "@" is handed to the mention picker.
    static constexpr std::string_view MentionFormat = "{}<color=#FF8376>@</color>";

    // A new inactive scene object (named `name`, "Window" by default) carrying a window.
    static Window& Create(std::optional<std::string> name = std::nullopt);
    // Makes the scene object active: the first time sets the window up, then it is enabled.
    void Activate();

    // Registers the component "Window" with the current engine's templates.
    static void RegisterComponent();
    // Reads a template's "layout" and "sortingOrder" before the window is set up.
    void ReadFields(const Platform::TemplateFields& fields);

    std::shared_ptr<ViewController> RootViewController() const { return _root; }
    void SetRootViewController(std::shared_ptr<ViewController> controller) { _root = std::move(controller); }
    // When no root controller is set at enabling, one is made from the class registered under
    // this name; failures leave the window without one.
    const std::string& RootViewControllerClass() const { return _rootClass; }
    void SetRootViewControllerClass(std::string name) { _rootClass = std::move(name); }
    using ControllerFactory = std::function<std::shared_ptr<ViewController>()>;
    static void RegisterControllerClass(std::string name, ControllerFactory factory);

    // The window most recently enabled among those still enabled; null when none is. An overlay
    // window that goes away hands the popups back to the screen under it.
    static Window* Current() { return _current; }
    static void SetCurrent(Window* window) { _current = window; }

    // The panel and its root element; null before set-up.
    Platform::Panel* Document() const { return _panel.get(); }
    Platform::Element* RootElement() const;
    // The panel's reference dpi as the density rule left it, and pixels per layout unit.
    float ReferenceDpi() const { return _referenceDpi; }
    float PixelsPerUnit() const;
    // Higher orders are drawn and hit over lower ones; 0 before set-up. An order set before
    // set-up takes effect there.
    float SortingOrder() const { return _panel ? _sortingOrder : 0; }
    void SetSortingOrder(float order);

    // Opens the on-screen keyboard with `text` (at most `characterLimit` units; 0: no limit).
    // `inputDone` is told the text once the user confirms. With `characterInput` set, typing
    // "@" at the end closes the keyboard and tells it the text before, followed by a coloured
    // "@" (`MentionFormat`); without it "@" is ordinary text.
    void ShowKeyboard(std::string text, int characterLimit, std::function<void(std::string)> inputDone,
                      std::function<void(std::string)> characterInput);

    // Process-wide: the device screen (the host sets it before the first window), the text
    // measurer for the panels (not owned; null measures text as empty), the render-resolution
    // factor that the boot scene sets (used when above 0) and the first window's dpi.
    static void SetScreen(ScreenMetrics screen) { _screen = screen; }
    static const ScreenMetrics& Screen() { return _screen; }
    static void SetTextMeasurer(const Platform::TextMeasurer* measurer) { _measurer = measurer; }
    static const Platform::TextMeasurer* Measurer() { return _measurer; }
    static float Scale() { return _scale; }
    static void SetScale(float scale) { _scale = scale; }
    static float Dpi() { return _dpi; }
    // Forgets `Scale`, `Dpi` and the shared panel settings, as at a new start of the process.
    static void ResetProcessState();

    Window();
    ~Window() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnUpdate() override;

private:
    void ApplyDensityRule();
    void StepKeyboard();

    std::unique_ptr<Platform::Panel> _panel;
    std::shared_ptr<ViewController> _root;
    std::string _rootClass;
    std::string _layoutResource;
    float _wantedSortingOrder = 0;
    float _referenceDpi = 0;
    float _sortingOrder = 0;
    std::shared_ptr<OnScreenKeyboard> _keyboard;
    std::function<void(std::string)> _inputDone;
    std::function<void(std::string)> _characterInput;
    std::string _lastInput;

    static inline Window* _current = nullptr;
    static inline std::vector<Window*> _enabled;  // in the order of enabling
    // Takes this window out of the enabled ones; `Current` falls back to the latest left.
    void Withdraw();
    static inline float _scale = -1;
    static inline float _dpi = -1;
    static inline ScreenMetrics _screen;
    static inline const Platform::TextMeasurer* _measurer = nullptr;
};

}  // namespace Ulvane
