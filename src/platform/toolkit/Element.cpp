/*
 * Keeps a tree of interface elements in which a parent owns its children through shared pointers
 * and a child points back with a raw pointer. Changes to the tree, text, classes or styles compute
 * nothing at once: they mark elements dirty, mark the ancestors up to the first one already
 * marked, and take a new paint serial where the drawing changes. `ResolveStyles` later walks down
 * the marked branches, fills in the computed styles and tells whether something must be repainted.
 * The visibility and rectangle queries read the computed style and layout as they stand, so they
 * do not reflect changes that are still only marked.
 */
#include "platform/toolkit/Element.h"

#include "platform/base/Log.h"
#include "platform/toolkit/LayoutCache.h"
#include "platform/toolkit/StyleSheet.h"
#include "platform/toolkit/Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {

namespace {

// Serials never repeat, so that an element made at a freed address never looks unchanged.
std::uint64_t NextPaintSerial() {
    // Counts up before returning, so the first serial is 1 and 0 is never handed out.
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

std::shared_ptr<Element> Element::Create(std::string type) {
    return std::shared_ptr<Element>(new Element(std::move(type)));
}

Element::Element(std::string type)
    : _type(std::move(type)), _cache(std::make_unique<LayoutCache>()), _paintSerial(NextPaintSerial()) {}

// A child may outlive its parent when someone else still holds it, so its back pointer is cleared
// here rather than left dangling.
Element::~Element() {
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

bool Element::HasClass(std::string_view name) const {
    return std::find(_classes.begin(), _classes.end(), name) != _classes.end();
}

// Empty and duplicate names change nothing. Otherwise the descendants are cascaded again too, not
// only this element.
void Element::AddClass(std::string name) {
    if (!name.empty() && !HasClass(name)) {
        _classes.push_back(std::move(name));
        MarkSubtreeStyleDirty();
    }
}

void Element::RemoveClass(std::string_view name) {
    const auto found = std::find(_classes.begin(), _classes.end(), name);
    if (found != _classes.end()) {
        _classes.erase(found);
        MarkSubtreeStyleDirty();
    }
}

void Element::SetText(std::string text) {
    // Cleaned before the comparison, so that setting the same invalid text twice counts as
    // unchanged the second time.
    if (!Utf8Text::IsValid(text)) {
        text = Utf8Text::Sanitize(text);
    }
    if (text != _text) {
        _text = std::move(text);
        _paintSerial = NextPaintSerial();
        MarkLayoutDirty();
    }
}

void Element::Add(std::shared_ptr<Element> child) {
    Insert(_children.size(), std::move(child));
}

// Moves the child here from wherever it was; an index past the end appends. Null, the element
// itself and its own ancestors are refused, since a cycle would make the walks up and down the
// tree endless.
void Element::Insert(std::size_t index, std::shared_ptr<Element> child) {
    if (!child || child.get() == this) {
        return;
    }
    for (const Element* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == child.get()) {
            Log::Error("Element '{}' cannot become a child of its own descendant '{}'", child->_name, _name);
            return;
        }
    }
    // The index counts positions before the child is taken out. With children a, b, c, inserting a
    // at 2 lowers the index to 1, and the result is b, a, c: still in front of c.
    if (child->_parent == this) {
        const auto current = std::find(_children.begin(), _children.end(), child) - _children.begin();
        index = index > static_cast<std::size_t>(current) ? index - 1 : index;
    }
    child->RemoveFromParent();
    child->_parent = this;
    // Kept because `child` is empty after the move into the list.
    Element* added = child.get();
    _children.insert(_children.begin() + static_cast<long>(std::min(index, _children.size())), std::move(child));
    // Comes after `_parent` is set, so that the marks climb into the new ancestors.
    added->MarkSubtreeStyleDirty();
    // A new element starts dirty, so marking it alone would stop before its new parent.
    added->_layoutDirty = true;
    _paintSerial = NextPaintSerial();
    MarkLayoutDirty();
    // A subtree built elsewhere has marked only its own elements, so the wish for frames must be
    // carried up to the new ancestors.
    if (added->_wantsFrames || added->_framesBelow) {
        added->MarkFramesBelow();
    }
}

// Turning the wish off leaves the marks of the ancestors as they are, so a mark means only that
// something below may want frames.
void Element::SetWantsFrames(bool wants) {
    _wantsFrames = wants;
    if (wants) {
        MarkFramesBelow();
    }
}

// Stopping at the first marked ancestor relies on everything above it being marked as well, which
// `Insert` keeps true when subtrees are joined.
void Element::MarkFramesBelow() {
    for (Element* e = _parent; e != nullptr && !e->_framesBelow; e = e->_parent) {
        e->_framesBelow = true;
    }
}

// Returns the element so that the caller can keep it, or null when it had no parent. Dropping the
// result destroys the element if nobody else holds it.
std::shared_ptr<Element> Element::RemoveFromParent() {
    Element* parent = _parent;
    if (parent == nullptr) {
        return nullptr;
    }
    // The parent's list may hold the last reference; without this one the erase would destroy the
    // element while its method still runs.
    auto self = shared_from_this();
    parent->_children.erase(std::find(parent->_children.begin(), parent->_children.end(), self));
    _parent = nullptr;
    parent->_paintSerial = NextPaintSerial();
    parent->MarkLayoutDirty();
    // Style sheets and inherited visibility came from the old ancestors, so the whole subtree has
    // to be cascaded again.
    MarkSubtreeStyleDirty();
    return self;
}

void Element::Clear() {
    // The children are moved out first and released when the function returns, after their back
    // pointers are cleared and this element is already empty.
    auto children = std::move(_children);
    _children.clear();
    for (const auto& child : children) {
        child->_parent = nullptr;
    }
    _paintSerial = NextPaintSerial();
    MarkLayoutDirty();
}

// Searches depth first, starting with this element, so of several equal names the first in tree
// order wins.
Element* Element::FindByName(std::string_view name) {
    if (_name == name) {
        return this;
    }
    for (const auto& child : _children) {
        if (Element* found = child->FindByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Element& Element::Root() {
    Element* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return *root;
}

void Element::SetStyle(const StyleDeclarations& changes) {
    _inline.Merge(changes);
    MarkStyleDirty();
}

bool Element::SetStyleProperty(std::string_view property, std::string_view value) {
    StyleSheet::Variables variables;
    for (const Element* e = this; e != nullptr; e = e->_parent) {
        for (const auto& sheet : e->_sheets) {
            variables.insert(sheet->RootVariables().begin(), sheet->RootVariables().end());
        }
    }
    // Parsed into a copy, so a value with an error leaves the inline style as it was.
    StyleDeclarations staged = _inline;
    const std::string error = StyleSheet::ParseDeclaration(property, value, variables, staged);
    if (!error.empty()) {
        Log::Error("Style of element '{}': {}", _name, error);
        return false;
    }
    _inline = staged;
    MarkStyleDirty();
    return true;
}

void Element::ClearInlineStyle() {
    _inline = {};
    MarkStyleDirty();
}

// Only stores the text. It is parsed when styles are resolved, and its errors are logged then.
void Element::SetStyleText(std::string text) {
    _styleText = std::move(text);
    MarkStyleDirty();
}

// The pointer leads into the attribute list, so adding another attribute may invalidate it.
const std::string* Element::Attribute(std::string_view name) const {
    for (const auto& [key, value] : _attributes) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

void Element::SetAttribute(std::string name, std::string value) {
    for (auto& [key, old] : _attributes) {
        if (key == name) {
            old = std::move(value);
            return;
        }
    }
    _attributes.emplace_back(std::move(name), std::move(value));
}

void Element::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (sheet) {
        _sheets.push_back(std::move(sheet));
        // Resolving an element gathers the sheets of all its ancestors, so a new sheet concerns
        // the whole subtree.
        MarkSubtreeStyleDirty();
    }
}

bool Element::IsDisplayed() const {
    for (const Element* e = this; e != nullptr; e = e->_parent) {
        if (e->_computed.display == Display::None) {
            return false;
        }
    }
    return true;
}

// The element's own visibility is enough, because inheritance is already worked into it; a visible
// child of a hidden parent therefore counts as visible. Display has no such inheritance and is
// checked up the chain.
bool Element::IsVisible() const {
    return _computed.visibility == Visibility::Visible && IsDisplayed();
}

// Adds up layout offsets only; unlike `ScreenRect` it leaves out scale and translation.
Rect Element::WorldRect() const {
    Rect rect = _layout;
    for (const Element* e = _parent; e != nullptr; e = e->_parent) {
        rect.x += e->_layout.x;
        rect.y += e->_layout.y;
    }
    return rect;
}

// Takes a rectangle from this element's coordinates to its parent's: scale about the centre, then
// translation and layout offset. At x 10, width 100 and scaleX 2, the full width 0 to 100 becomes
// -50 to 150, then starts at -40 with width 200. Translations resolve against the element's own
// size and count as 0 when they have no value.
Rect Element::MapToParent(const Rect& rect) const {
    const Style& s = _computed;
    const float cx = _layout.width / 2, cy = _layout.height / 2;
    const float x0 = (rect.x - cx) * s.scaleX + cx, x1 = (rect.x + rect.width - cx) * s.scaleX + cx;
    const float y0 = (rect.y - cy) * s.scaleY + cy, y1 = (rect.y + rect.height - cy) * s.scaleY + cy;
    const float dx = _layout.x + s.translateX.Resolve(_layout.width).value_or(0);
    const float dy = _layout.y + s.translateY.Resolve(_layout.height).value_or(0);
    // A negative scale mirrors; the rectangle keeps a positive size.
    return {std::min(x0, x1) + dx, std::min(y0, y1) + dy, std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect Element::ScreenRect() const {
    Rect rect{0, 0, _layout.width, _layout.height};
    for (const Element* e = this; e != nullptr; e = e->_parent) {
        rect = e->MapToParent(rect);
    }
    return rect;
}

// Like `ScreenRect`, but cut by each ancestor whose overflow is not visible. The element's own
// overflow plays no part.
Rect Element::VisibleScreenRect() const {
    Rect rect = MapToParent({0, 0, _layout.width, _layout.height});
    for (const Element* e = _parent; e != nullptr; e = e->_parent) {
        if (e->_computed.overflow != Overflow::Visible) {
            const Style& s = e->_computed;
            // The cut is made in the ancestor's own coordinates, before mapping to its parent, and
            // inside its borders. With width 100 and borders of 2, a rectangle from 90 to 120
            // keeps 90 to 98; one wholly outside ends with size 0, not a negative one.
            const float left = std::max(s.borderLeftWidth, 0.0F), top = std::max(s.borderTopWidth, 0.0F);
            const float right = e->_layout.width - std::max(s.borderRightWidth, 0.0F);
            const float bottom = e->_layout.height - std::max(s.borderBottomWidth, 0.0F);
            const float x0 = std::max(rect.x, left), y0 = std::max(rect.y, top);
            const float x1 = std::min(rect.x + rect.width, right), y1 = std::min(rect.y + rect.height, bottom);
            rect = {x0, y0, std::max(x1 - x0, 0.0F), std::max(y1 - y0, 0.0F)};
        }
        rect = e->MapToParent(rect);
    }
    return rect;
}

int Element::AddListener(PointerEventType type, Listener listener) {
    const int id = _nextListener++;
    // Held by shared pointer so that the copies taken in `Dispatch` keep a listener alive after
    // its entry is removed.
    _listeners.push_back({id, type, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Element::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
}

void Element::Dispatch(PointerEvent& event) {
    // A snapshot: a listener may add or remove listeners, or destroy this element.
    std::vector<std::shared_ptr<Listener>> listeners;
    for (const auto& entry : _listeners) {
        if (entry.type == event.type) {
            listeners.push_back(entry.listener);
        }
    }
    // A listener removed by an earlier one still runs this time, and one added now waits for the
    // next event. No member may be touched from here on, as the element may be gone.
    for (const auto& listener : listeners) {
        (*listener)(event);
    }
}

// Stops at the first dirty element, which is right only while a dirty element's ancestors are all
// dirty too.
void Element::MarkLayoutDirty() {
    for (Element* e = this; e != nullptr && !e->_layoutDirty; e = e->_parent) {
        e->_layoutDirty = true;
    }
}

// Two marks: this element needs a new cascade, and its ancestors have such an element below them.
// The second lets `ResolveStyle` pass over unmarked branches.
void Element::MarkStyleDirty() {
    _styleDirty = true;
    for (Element* e = _parent; e != nullptr && !e->_styleDirtyBelow; e = e->_parent) {
        e->_styleDirtyBelow = true;
    }
}

void Element::MarkSubtreeStyleDirty() {
    MarkStyleDirty();
    for (const auto& child : _children) {
        child->MarkSubtreeStyleDirty();
    }
}

// Re-cascades what was marked, and the children of an element whose visibility changed, since
// they may inherit it.
bool Element::ResolveStyle(const Element* parent, bool parentVisibilityChanged) {
    bool changed = false;
    bool repaint = false;
    if (_styleDirty || parentVisibilityChanged) {
        std::vector<const StyleSheet*> sheets;
        std::vector<const Element*> chain;
        for (const Element* e = this; e != nullptr; e = e->_parent) {
            chain.push_back(e);
        }
        StyleSheet::Variables variables;
        // Runs from the root down, so the sheets of nearer elements come later in the list and
        // their variables replace equal names from further up.
        for (auto e = chain.rbegin(); e != chain.rend(); ++e) {
            for (const auto& sheet : (*e)->_sheets) {
                sheets.push_back(sheet.get());
                for (const auto& [name, value] : sheet->RootVariables()) {
                    variables[name] = value;
                }
            }
        }
        std::vector<std::string> errors;
        // Sheets come first, then the element's style text, and the inline style is merged last.
        StyleDeclarations declared = StyleSheet::Cascade(sheets, *this, variables, errors);
        StyleSheet::ParseDeclarations(_styleText, variables, declared, errors);
        for (const auto& error : errors) {
            Log::Error("Style of element '{}': {}", _name, error);
        }
        declared.Merge(_inline);
        Style style;
        declared.ApplyTo(style);
        // Only an undeclared visibility is inherited. The parent's computed style must be up to
        // date by now, which the walk from top to bottom ensures.
        if (!declared.visibility && parent != nullptr) {
            style.visibility = parent->_computed.visibility;
        }
        // The comparisons with `_computed` have to precede the move below, which overwrites the
        // old style.
        changed = style.visibility != _computed.visibility;
        if (!style.SameLayout(_computed)) {
            MarkLayoutDirty();
        }
        if (!(style == _computed)) {
            repaint = true;
            _paintSerial = NextPaintSerial();
        }
        _computed = std::move(style);
        _styleDirty = false;
    }
    if (_styleDirtyBelow || changed) {
        _styleDirtyBelow = false;
        for (const auto& child : _children) {
            // The call stands to the left of the || so that each child is resolved even when a
            // repaint is already known to be needed.
            repaint = child->ResolveStyle(this, changed) || repaint;
        }
    }
    return repaint;
}

// Passes the real parent, so that a call on an element inside a tree still inherits visibility
// from above.
bool ResolveStyles(Element& root) {
    return root.ResolveStyle(root.Parent(), false);
}

}  // namespace Ulvane::Platform
