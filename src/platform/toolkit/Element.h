#pragma once
#include "platform/base/LiveCounter.h"
#include "platform/render/Geometry.h"
#include "platform/toolkit/PointerEvent.h"
#include "platform/toolkit/Style.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

class StyleSheet;

// Whether pointer events can land on the element itself (its children decide for themselves).
enum class PickingMode { Position, Ignore };

// One node of the retained UI tree. A parent owns its children; the parent link is weak.
// Changes mark the element dirty, and `Panel::Update` restyles and lays out only then.
// Widgets with behaviour (scroll views, lists, sliders, text fields) derive from it.
// Main thread only. Listeners may remove or destroy any element, this one included.
class Element : public std::enable_shared_from_this<Element> {
public:
    using Listener = std::function<void(PointerEvent&)>;

    // `type` is the kind of element ("Box", "Label", "Button", ...): the tag of a
    // layout document, matched by type selectors; the toolkit gives it no behaviour.
    static std::shared_ptr<Element> Create(std::string type = "Box");
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element();

    const std::string& Type() const { return _type; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Classes in the order added; selectors match them.
    const std::vector<std::string>& Classes() const { return _classes; }
    bool HasClass(std::string_view name) const;
    void AddClass(std::string name);
    void RemoveClass(std::string_view name);

    // Text drawn inside the element and measured for its content size. UTF-8: invalid bytes
    // and NULs are replaced with U+FFFD when set.
    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    // Tree. `Add` and `Insert` first take `child` out of its old parent. Index past the end appends.
    Element* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<Element>>& Children() const { return _children; }
    void Add(std::shared_ptr<Element> child);
    void Insert(std::size_t index, std::shared_ptr<Element> child);
    // Detaches this element; the returned pointer is its owner from now on (null without a parent).
    std::shared_ptr<Element> RemoveFromParent();
    void Clear();
    // Where layout documents and views add children: the element itself, or the inner element
    // of a widget that arranges its children itself (a scroll view's content).
    virtual Element& ContentParent() { return *this; }
    // The first element of this subtree (itself included) with that name, depth first; or null.
    Element* FindByName(std::string_view name);
    // The top of the tree this element is in.
    Element& Root();

    // Inline style: merged over the sheet rules. `SetStyle` overrides the members that
    // `changes` sets; `SetStyleProperty` parses one CSS declaration and logs an error for bad
    // input (the old value stays).
    const StyleDeclarations& InlineStyle() const { return _inline; }
    void SetStyle(const StyleDeclarations& changes);
    bool SetStyleProperty(std::string_view property, std::string_view value);
    void ClearInlineStyle();
    // CSS declarations as in a `style` attribute ("width: 50%; color: var(--accent)"), resolved
    // at each restyle against the variables then in scope, between the sheet rules and the
    // typed inline style. Bad declarations are skipped with an error log.
    const std::string& StyleText() const { return _styleText; }
    void SetStyleText(std::string text);
    // Sheets whose rules apply to this subtree; later sheets win over earlier ones.
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    const std::vector<std::shared_ptr<const StyleSheet>>& StyleSheets() const { return _sheets; }
    // The style as of the last `Panel::Update` (or `ResolveStyles`).
    const Style& ComputedStyle() const { return _computed; }

    PickingMode Picking() const { return _picking; }
    void SetPicking(PickingMode mode) { _picking = mode; }

    // Effective visibility: own or inherited "visible", and no `display: none` on the way up.
    bool IsDisplayed() const;
    bool IsVisible() const;

    // Border box relative to the parent's border box, from the last layout.
    const Rect& LayoutRect() const { return _layout; }
    // The same relative to the top of the tree, as laid out: translate and scale ignored.
    Rect WorldRect() const;
    // Where the border box shows relative to the top of the tree: moved and sized by the
    // translate and scale of the element and of every ancestor, as painting and picking do.
    Rect ScreenRect() const;
    // The part of `ScreenRect` that the `overflow: hidden` ancestors leave showing (their
    // padding boxes, as painted); empty (zero width or height) when clipped away.
    Rect VisibleScreenRect() const;
    // `rect`, in this element's own box, moved into its parent's box: position, translate,
    // then scale about the element's centre.
    Rect MapToParent(const Rect& rect) const;

    // Listeners for one event type, in the order added; the id removes one.
    int AddListener(PointerEventType type, Listener listener);
    void RemoveListener(int id);

    // Attributes of the layout document other than name, class, style and picking-mode, for
    // the widgets that read them (a slider's range); null when absent.
    const std::string* Attribute(std::string_view name) const;
    void SetAttribute(std::string name, std::string value);
    // Called by `LayoutDocument` once every attribute is set, so that a widget reads its own;
    // a bad value is logged as an error and leaves the default.
    virtual void ApplyAttributes() {}

    // Free for the owner (the view layer names its wrapper here).
    std::any& UserData() { return _userData; }

    // Grows whenever what the element itself draws may have changed: its computed style, its
    // text or the order of its children. Painters compare it to repaint only what changed.
    std::uint64_t PaintSerial() const { return _paintSerial; }

    // Dirty state, for the panel and the layout engine.
    bool NeedsLayout() const { return _layoutDirty; }
    bool NeedsStyle() const { return _styleDirty || _styleDirtyBelow; }
    void MarkLayoutDirty();
    void MarkStyleDirty();

protected:
    explicit Element(std::string type);
    // A widget that moves by itself or follows its own size asks for frames: while set,
    // `Panel::Step` calls `Advance` and every layout pass of its panel calls `DidLayout`.
    void SetWantsFrames(bool wants);
    virtual void Advance(double /*seconds*/) {}
    virtual void DidLayout() {}

private:
    friend class FlexLayout;
    friend class Panel;
    friend bool ResolveStyles(Element&);
    struct LayoutCache;

    void MarkSubtreeStyleDirty();
    void MarkFramesBelow();
    bool ResolveStyle(const Element* parent, bool parentVisibilityChanged);
    void Dispatch(PointerEvent& event);

    std::string _type;
    std::string _name;
    LiveCounter<LiveKind::Element> _counted;
    std::string _text;
    std::vector<std::string> _classes;
    Element* _parent = nullptr;
    std::vector<std::shared_ptr<Element>> _children;
    StyleDeclarations _inline;
    std::string _styleText;
    std::vector<std::pair<std::string, std::string>> _attributes;
    std::vector<std::shared_ptr<const StyleSheet>> _sheets;
    Style _computed;
    PickingMode _picking = PickingMode::Position;
    Rect _layout;
    std::unique_ptr<LayoutCache> _cache;
    struct Entry {
        int id;
        PointerEventType type;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> _listeners;
    int _nextListener = 1;
    std::any _userData;
    std::uint64_t _paintSerial = 0;
    bool _styleDirty = true;
    bool _styleDirtyBelow = false;
    bool _layoutDirty = true;
    bool _wantsFrames = false;
    bool _framesBelow = false;  // a descendant may want frames; cleared lazily by the panel
};

// Restyles every element of the tree under `root` that was marked dirty; true when a computed
// style changed (something must be repainted). A change that alters layout marks it dirty.
bool ResolveStyles(Element& root);

}  // namespace Ulvane::Platform
