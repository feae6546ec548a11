/*
 * Loads a controller's view on demand and drops it again on `Destroy`, so one controller can load
 * more than once. `GetView` is the way in: it runs `LoadView`, which picks the source and calls
 * `ViewDidLoad`. Routines go through the current window, not the controller.
 */
#include "ui/ViewController.h"

#include "ui/View.h"
#include "ui/Window.h"

#include <stdexcept>

namespace Ulvane {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

View& ViewController::GetView() {
    _viewDestroyed = false;
    if (!_view) {
        LoadView();
    }
    // `LoadView` stores a view before its hook runs, so this is reached only when a `ViewDidLoad`
    // override destroys that view again.
    if (!_view) {
        throw std::runtime_error("Load View Failed");
    }
    return *_view;
}

void ViewController::LoadView() {
    if (_contentView) {
        _view = _contentView;
    } else if (_layoutName) {
        _view = std::make_shared<View>(*_layoutName, _packageWord);
    } else {
        _view = std::make_shared<View>();
    }
    ViewDidLoad();
}

void ViewController::SetContentView(std::string assetPath, std::optional<std::string> assetBase) {
    _layoutName = std::move(assetPath);
    _packageWord = std::move(assetBase);
}

void ViewController::SetContentView(std::shared_ptr<View> contentView) {
    _contentView = std::move(contentView);
}

void ViewController::UnloadView() {
    ViewDidUnload();
}

void ViewController::Destroy() {
    _viewDestroyed = true;
    // Moved out first, so code run by the view's own `Destroy` already sees no loaded view.
    if (const auto view = std::move(_view)) {
        view->Destroy();
    }
}

void ViewController::ViewDidLoad() {
    _view->Root().SetStyle({.flexDirection = Platform::FlexDirection::Column,
                            .flexGrow = 1.0F,
                            .justifyContent = Platform::Justify::FlexStart,
                            .backgroundColor = Platform::Color{}});
}

Platform::Behaviour* ViewController::CurrentWindowBehaviour() {
    return Window::Current();
}

void ViewController::StopRoutine(Platform::RoutineId id) {
    if (auto* behaviour = CurrentWindowBehaviour()) {
        behaviour->StopRoutine(id);
    }
}

}  // namespace Ulvane
