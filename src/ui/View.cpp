/*
 * Ties a small tree of views to the toolkit's elements and animates changes of background colour
 * and opacity. A view leaves a pointer to itself in its element's user data, which `FromElement`
 * reads back. The two animated setters write the inline style directly unless `Animate` has the
 * shared transaction open; then `Record` collects them on the view as functions of a fraction, and
 * `StartAnimation` drives that list with one animator after the action has returned.
 */
#include "ui/View.h"

#include "ui/Animator.h"
#include "ui/LayoutSource.h"
#include "ui/ViewUserData.h"

#include "platform/assets/AssetException.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

using Platform::Element;

// The one animation transaction that may be open, on the main thread.
struct Transaction {
    bool open = false;
    // Each view is listed once, at its first recorded change; one that dies before the action ends
    // is skipped.
    std::vector<std::weak_ptr<View>> touched;
};
Transaction& CurrentTransaction() {
    static Transaction transaction;
    return transaction;
}

void BaseStyle(Element& element) {
    element.SetStyle({.flexDirection = Platform::FlexDirection::Column, .backgroundColor = Platform::Color{}});
}

// Linear and not clamped: from 0.2 to 1.0 at 0.25 gives 0.2 + 0.8 * 0.25 = 0.4.
float Mix(float from, float to, float fraction) {
    return from + (to - from) * fraction;
}

}  // namespace

View::View(std::shared_ptr<Element> root) : _root(std::move(root)) {
    // A raw pointer, so it must be cleared before the view dies; `ReleaseElement` does that.
    _root->UserData() = ViewUserData{this};
}

View::View() : View(Element::Create()) {
    BaseStyle(*_root);
}

View::View(std::string_view assetPath, std::optional<std::string_view> assetBase)
    : View(LoadAsset(assetPath, assetBase)) {}

View::~View() {
    ReleaseElement();
}

std::string View::GetAssetAddress(std::string_view name, std::string_view collector) {
    return std::string(collector) + "_" + std::string(name);
}

std::shared_ptr<Element> View::LoadAsset(std::string_view name, std::optional<std::string_view> collector) {
    auto package = LayoutPackage::Default;
    std::string_view prefix = DefaultAssetCollector;
    // An empty optional equals none of the words, so it falls past the whole chain and keeps both
    // defaults. With the word "Shop" and the name "Home" the address becomes "Shop_Home", still in
    // the default package.
    if (collector == "Common") {
        package = LayoutPackage::Common;
    } else if (collector == "Live") {
        package = LayoutPackage::Live;
    } else if (collector == "Garden") {
        package = LayoutPackage::Garden;
    } else if (collector) {
        prefix = *collector;
    }
    auto root = LayoutSource::Current().LoadLayout(package, GetAssetAddress(name, prefix)).Root();
    BaseStyle(*root);
    return root;
}

std::shared_ptr<Element> View::LoadResource(std::string_view name) {
    const auto* text = Platform::Engine::Current().GetResources().Load(name);
    if (text == nullptr) {
        throw Platform::AssetException(fmt::format("no layout resource '{}'", name));
    }
    auto root = LayoutAsset::Parse(name, *text).Root();
    BaseStyle(*root);
    return root;
}

View* View::FromElement(Element& element) {
    // The pointer form of `any_cast` gives null for empty or foreign user data instead of
    // throwing.
    const auto* data = std::any_cast<ViewUserData>(&element.UserData());
    return data != nullptr ? data->Container : nullptr;
}

void View::AddSubView(std::shared_ptr<View> subView) {
    _root->ContentParent().Add(subView->_root);  // a scroll view's rows go into its content
    subView->_superView = weak_from_this();
    _subViews.push_back(std::move(subView));
}

void View::RemoveSubView(View& subView) {
    const auto found = std::find_if(_subViews.begin(), _subViews.end(),
                                    [&](const std::shared_ptr<View>& view) { return view.get() == &subView; });
    if (found == _subViews.end()) {
        return;
    }
    // A copy: the sub view may have no other owner.
    const auto keep = *found;  // NOLINT(performance-unnecessary-copy-initialization)
    _subViews.erase(found);
    keep->_root->RemoveFromParent();
    keep->_superView.reset();
}

void View::RemoveFromSuperView() {
    if (const auto super = SuperView()) {
        super->RemoveSubView(*this);
    }
}

void View::Destroy() {
    ReleaseElement();
    _root->RemoveFromParent();
    const auto subViews = _subViews;  // a sub view's Destroy may reach back here
    for (const auto& subView : subViews) {
        subView->Destroy();
    }
}

void View::ReleaseElement() {
    // A newer view may have wrapped the same element and replaced the link, so it is cleared only
    // while it still names this view.
    if (FromElement(*_root) == this) {
        _root->UserData().reset();
    }
}

// Depth first: the element itself, then each child's whole subtree before the next sibling.
Element* View::FindType(Element& element, std::string_view type) {
    if (element.Type() == type) {
        return &element;
    }
    for (const auto& child : element.Children()) {
        if (auto* found = FindType(*child, type)) {
            return found;
        }
    }
    return nullptr;
}

std::string View::Describe() const {
    return _root->Name().empty() ? _root->Type() : _root->Name();
}

void View::SetAbsolutePosition() {
    _root->SetStyle({.position = Platform::Position::Absolute,
                     .width = Platform::Length::Percent(100),
                     .height = Platform::Length::Percent(100)});
}

void View::SetRelativePosition() {
    _root->SetStyle({.position = Platform::Position::Relative, .flexGrow = 1.0F});
}

bool View::IsUserInteractionEnabled() const {
    return _root->Picking() == Platform::PickingMode::Position;
}

void View::SetUserInteractionEnabled(bool enabled) {
    _root->SetPicking(enabled ? Platform::PickingMode::Position : Platform::PickingMode::Ignore);
}

void View::SetBorderCornerRadius(float radius) {
    _root->SetStyle({.borderTopLeftRadius = radius,
                     .borderTopRightRadius = radius,
                     .borderBottomRightRadius = radius,
                     .borderBottomLeftRadius = radius});
}

void View::SetBorderColor(Platform::Color color) {
    _root->SetStyle(
        {.borderLeftColor = color, .borderTopColor = color, .borderRightColor = color, .borderBottomColor = color});
}

void View::SetBorderWidth(float width) {
    _root->SetStyle(
        {.borderLeftWidth = width, .borderTopWidth = width, .borderRightWidth = width, .borderBottomWidth = width});
}

Platform::Color View::BackgroundColor() const {
    return _root->InlineStyle().backgroundColor.value_or(Platform::Color{});
}

void View::SetBackgroundColor(Platform::Color color) {
    // Read before `Record`, which may finish a running animation: a change made midway slides from
    // the value shown then, not from that animation's end.
    const auto from = BackgroundColor();
    const bool recorded = Record([element = _root, from, color](float v) {
        element->SetStyle({.backgroundColor = Platform::Color{Mix(from.r, color.r, v), Mix(from.g, color.g, v),
                                                              Mix(from.b, color.b, v), Mix(from.a, color.a, v)}});
    });
    if (!recorded) {
        _root->SetStyle({.backgroundColor = color});
    }
}

float View::Alpha() const {
    return _root->InlineStyle().opacity.value_or(1.0F);
}

void View::SetAlpha(float alpha) {
    const float from = Alpha();
    if (!Record([element = _root, from, alpha](float v) { element->SetStyle({.opacity = Mix(from, alpha, v)}); })) {
        _root->SetStyle({.opacity = alpha});
    }
}

bool View::Record(std::function<void(float)> apply) {
    auto& transaction = CurrentTransaction();
    // Empty while the view is being constructed or when no `shared_ptr` owns it; the setter then
    // applies its value at once, even inside `Animate`.
    const auto self = weak_from_this().lock();
    if (!transaction.open || !self) {
        return false;
    }
    const bool touched = std::any_of(transaction.touched.begin(), transaction.touched.end(),
                                     [&](const std::weak_ptr<View>& view) { return view.lock() == self; });
    if (!touched) {
        // At the first change in a transaction the running animation is completed, so properties
        // not set again still reach their targets. Moving `_animator` out first leaves it null, so
        // the completion callback finds nothing to reset.
        if (auto running = std::move(_animator)) {
            running->Finish();
        }
        // Drops changes left over from an earlier action that threw before they could start.
        _animated.clear();
        transaction.touched.push_back(self);
    }
    // Setting a property twice keeps both: from alpha 1, sets to 0 and then 0.5 both run at each
    // step and the later one wins, giving 0.75 at fraction 0.5.
    _animated.push_back(std::move(apply));
    return true;
}

void View::StartAnimation(double duration) {
    auto properties = std::move(_animated);
    _animated.clear();
    // The view owns the animator, so a strong capture in its callback would form a cycle.
    std::weak_ptr<View> weak = weak_from_this();
    auto animator = Animator::OfFloat(0, 1, [properties](float fraction) {
        for (const auto& apply : properties) {
            apply(fraction);
        }
    });
    animator->SetDuration(duration).OnComplete([weak](Animator& done) {
        // Only the animator still stored may clear the field; an older one completing late must
        // not drop its successor.
        if (const auto self = weak.lock(); self && self->_animator.get() == &done) {
            self->_animator.reset();
        }
    });
    // Stored before the start, so that a completion during `Start` already finds it.
    _animator = animator;
    animator->Start();
}

void View::Animate(const std::function<void()>& action, double duration) {
    auto& transaction = CurrentTransaction();
    transaction.open = true;
    transaction.touched.clear();
    try {
        action();
    } catch (...) {
        // Closed before rethrowing; otherwise later sets outside `Animate` would be recorded and
        // not shown.
        transaction.open = false;
        transaction.touched.clear();
        throw;
    }
    transaction.open = false;
    const auto touched = std::move(transaction.touched);
    transaction.touched.clear();
    for (const auto& weak : touched) {
        if (const auto view = weak.lock()) {
            view->StartAnimation(duration);
        }
    }
}

}  // namespace Ulvane
