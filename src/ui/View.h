#pragma once
#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

template <typename T>
class AnimatorOf;

// A screen's handle on one element of the toolkit tree, and a small tree of its own over it:
// a super view, sub views, style shortcuts and typed lookup of named elements. Views are made
// with `std::make_shared` (`AddSubView` and the lookups hand out `shared_ptr`s); a view owns
// its sub views and its element handle, while the element tree owns the elements. The super
// view is held weakly. Main thread only.
class View : public std::enable_shared_from_this<View> {
public:
    // The package word of layouts that name none.
    static constexpr std::string_view DefaultAssetCollector = "GUI";

    // Wraps `root` and names this view in its user data (replacing what was there).
    explicit View(std::shared_ptr<Platform::Element> root);
    // A new empty element: transparent, column direction.
    View();
    // The layout `assetPath` under the package word `assetBase` (see `LoadAsset`). Throws
    // `Platform::AssetException` when the layout is missing or broken.
    View(std::string_view assetPath, std::optional<std::string_view> assetBase);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    // Loads the layout `name` and returns its top element, transparent and in column direction.
    // The word picks package and address: "Common", "Live" and "Garden" their packages with
    // "GUI_" + name; none the default package with "GUI_" + name; any other word W the default
    // package with W + "_" + name. Throws `Platform::AssetException` for a missing layout.
    static std::shared_ptr<Platform::Element> LoadAsset(std::string_view name,
                                                        std::optional<std::string_view> collector);
    static std::string GetAssetAddress(std::string_view name, std::string_view collector);
    // Loads the layout shipped inside the module as the engine resource `name` (readable before
    // any download), styled as `LoadAsset` styles its top element. Throws
    // `Platform::AssetException` when there is no such resource or it is not a layout.
    static std::shared_ptr<Platform::Element> LoadResource(std::string_view name);

    // The view that wraps `element`, or null.
    static View* FromElement(Platform::Element& element);

    Platform::Element& Root() const { return *_root; }
    const std::shared_ptr<Platform::Element>& RootPointer() const { return _root; }

    // The tree. `AddSubView` appends the sub view's element as the last child of this one's
    // (of its content, for a scroll view);
    // a view that already has a super view moves, and stays listed in the old one's `SubViews`.
    void AddSubView(std::shared_ptr<View> subView);
    // The same for a view held by a `shared_ptr` elsewhere (a screen's view).
    void AddSubView(View& subView) { AddSubView(subView.shared_from_this()); }
    // Only for views in `SubViews`: takes it out, detaches its element and clears its super view.
    void RemoveSubView(View& subView);
    void RemoveFromSuperView();
    std::shared_ptr<View> SuperView() const { return _superView.lock(); }
    // Views added and wrappers made by the lookups, in that order.
    const std::vector<std::shared_ptr<View>>& SubViews() const { return _subViews; }

    // Wraps the first element named `name` below (or at) `Root` in a new T, listed in
    // `SubViews` but without a super view; each call makes a new wrapper. Null when there is no
    // such element or T cannot wrap its kind; both are logged as errors, since a screen whose
    // layout lacks a name it uses is broken.
    template <typename T>
    std::shared_ptr<T> FindViewByName(std::string_view name) {
        auto* element = _root->FindByName(name);
        if (element == nullptr) {
            Platform::Log::Error("View: no element named '{}' in '{}'", name, Describe());
            return nullptr;
        }
        return Wrap<T>(*element);
    }
    // The same for the first element of `elementType` ("Slider", "ScrollView"), whatever its name.
    template <typename T>
    std::shared_ptr<T> FindViewByType(std::string_view elementType) {
        auto* element = FindType(*_root, elementType);
        if (element == nullptr) {
            Platform::Log::Error("View: no element of type '{}' in '{}'", elementType, Describe());
            return nullptr;
        }
        return Wrap<T>(*element);
    }

    // Clears the element's link to this view, detaches it from the tree, then destroys every
    // sub view in order. `SubViews` and the super view are left as they are.
    virtual void Destroy();

    // Style shortcuts on the element's inline style.
    void SetAbsolutePosition();  // absolute, 100 % by 100 %: fills the parent above the flow
    void SetRelativePosition();  // relative, flex grow 1
    bool IsUserInteractionEnabled() const;
    void SetUserInteractionEnabled(bool enabled);  // false lets pointer events through
    void SetBorderCornerRadius(float radius);
    void SetBorderColor(Platform::Color color);
    void SetBorderWidth(float width);
    // Inline background colour (transparent when unset) and opacity (1 when unset). Inside
    // `Animate` a set is animated from the current value instead of applied.
    Platform::Color BackgroundColor() const;
    void SetBackgroundColor(Platform::Color color);
    float Alpha() const;
    void SetAlpha(float alpha);

    // Runs `action` as one animation: every background colour or opacity it sets slides from
    // the current value over `duration` seconds (the animator's ease); a view's running
    // animation is first completed. Needs the engine's tweens.
    static void Animate(const std::function<void()>& action, double duration);

    // Free for the owner.
    std::any& Tag() { return _tag; }

    // Whether a view of this class can wrap `element`; any element for a plain view.
    static bool Accepts(const Platform::Element& /*element*/) { return true; }

private:
    template <typename T>
    std::shared_ptr<T> Wrap(Platform::Element& element) {
        if (!T::Accepts(element)) {
            Platform::Log::Error("View: '{}' in '{}' is a {}, which this view cannot wrap", element.Name(), Describe(),
                                 element.Type());
            return nullptr;
        }
        auto view = std::make_shared<T>(element.shared_from_this());
        _subViews.push_back(view);
        return view;
    }
    static Platform::Element* FindType(Platform::Element& element, std::string_view type);
    std::string Describe() const;
    void ReleaseElement();
    // Records one animated change during `Animate`; false outside a transaction.
    bool Record(std::function<void(float)> apply);
    void StartAnimation(double duration);

    std::shared_ptr<Platform::Element> _root;
    std::weak_ptr<View> _superView;
    std::vector<std::shared_ptr<View>> _subViews;
    std::any _tag;
    std::shared_ptr<AnimatorOf<float>> _animator;
    std::vector<std::function<void(float)>> _animated;
};

}  // namespace Ulvane
