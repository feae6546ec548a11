#include "platform/toolkit/Panel.h"

#include "platform/toolkit/TextFieldElement.h"

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {
namespace {

// Maps a point from the parent's box into `element`'s own box: undoes its position, its
// translate and its scale about the centre. False when a zero scale leaves no such point.
bool ToLocal(const Element& element, float& x, float& y) {
    const Style& s = element.ComputedStyle();
    const Rect& r = element.LayoutRect();
    x -= r.x + s.translateX.Resolve(r.width).value_or(0);
    y -= r.y + s.translateY.Resolve(r.height).value_or(0);
    if (s.scaleX == 0 || s.scaleY == 0) {
        return false;
    }
    x = (x - r.width / 2) / s.scaleX + r.width / 2;
    y = (y - r.height / 2) / s.scaleY + r.height / 2;
    return true;
}

bool InTree(const Element& element, const Element& root) {
    const Element* top = &element;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    return top == &root;
}

// A listener may send further events (or destroy the panel's elements) while the rebuilt
// tree settles, so a few passes are allowed and the rest waits for the next frame.
constexpr int kUpdatePasses = 4;

}  // namespace

Panel::Panel(float width, float height, const TextMeasurer* measurer)
    : _root(Element::Create()), _size{width, height}, _layout(measurer) {}

void Panel::SetSize(float width, float height) {
    if (width != _size[0] || height != _size[1]) {
        _size[0] = width;
        _size[1] = height;
        _resized = true;
    }
}

bool Panel::Update() {
    bool repaint = false;
    for (int pass = 0; pass < kUpdatePasses; ++pass) {
        repaint = (_root->NeedsStyle() && ResolveStyles(*_root)) || repaint;
        if (!_root->NeedsLayout() && !_resized) {
            break;
        }
        _layout.Run(*_root, _size[0], _size[1]);
        _resized = false;
        repaint = true;
        ForFramed(*_root, true, 0);
    }
    _stats.updates += repaint ? 1 : 0;
    return repaint;
}

const Panel::Stats& Panel::Statistics() const {
    _stats.layoutPasses = _layout.Stats().passes;
    _stats.layoutNodes = _layout.Stats().nodes;
    return _stats;
}

void Panel::Step(double seconds) {
    ForFramed(*_root, false, seconds);
}

void Panel::ForFramed(Element& element, bool layout, double seconds) {
    // Held while the hooks run: a hook may take elements out of the tree.
    const auto self = element.shared_from_this();
    if (element._wantsFrames) {
        if (layout) {
            element.DidLayout();
        } else {
            element.Advance(seconds);
        }
    }
    if (!element._framesBelow) {
        return;
    }
    const auto children = element._children;
    bool below = false;
    for (const auto& child : children) {
        if (child->_parent == &element) {
            ForFramed(*child, layout, seconds);
            below = below || child->_wantsFrames || child->_framesBelow;
        }
    }
    element._framesBelow = below;
}

Element* Panel::Pick(float x, float y) {
    return PickIn(*_root, x, y);
}

Element* Panel::PickIn(Element& element, float x, float y) {
    const Style& s = element.ComputedStyle();
    if (s.display == Display::None || !ToLocal(element, x, y)) {
        return nullptr;
    }
    const Rect& r = element.LayoutRect();
    const bool inside = x >= 0 && y >= 0 && x < r.width && y < r.height;
    if (s.overflow != Overflow::Visible && !inside) {
        return nullptr;
    }
    // Later children are drawn on top, so they are asked first.
    const auto children = element.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Element* hit = PickIn(**child, x, y)) {
            return hit;
        }
    }
    if (inside && s.visibility == Visibility::Visible && element.Picking() == PickingMode::Position) {
        return &element;
    }
    return nullptr;
}

void Panel::SendPointer(PointerEventType type, float x, float y, int pointerId) {
    Update();
    Element* picked = Pick(x, y);
    const std::shared_ptr<Element> under = picked != nullptr ? picked->shared_from_this() : nullptr;
    PointerEvent event{.type = type, .pointerId = pointerId, .x = x, .y = y, .startX = x, .startY = y};
    auto found = _gestures.find(pointerId);
    if (type == PointerEventType::Down) {
        if (found != _gestures.end()) {
            // A second Down without an Up: the old gesture ends without a click.
            const auto old = found->second.captured.lock();
            _gestures.erase(found);
            if (old && InTree(*old, *_root)) {
                Bubble({.type = PointerEventType::Cancel, .pointerId = pointerId, .x = x, .y = y}, *old);
            }
        }
        _gestures[pointerId] = {.pressed = under, .captured = under, .startX = x, .startY = y, .lastX = x, .lastY = y};
        if (under) {
            TakeCapture(event, Bubble(event, *under));
        }
        return;
    }
    if (found == _gestures.end() || type == PointerEventType::Click) {
        if (under) {
            Bubble(event, *under);
        }
        return;
    }
    Gesture& gesture = found->second;
    event.startX = gesture.startX;
    event.startY = gesture.startY;
    event.deltaX = x - gesture.lastX;
    event.deltaY = y - gesture.lastY;
    gesture.lastX = x;
    gesture.lastY = y;
    if (std::hypot(x - gesture.startX, y - gesture.startY) > kDragThreshold) {
        gesture.dragging = true;
    }
    event.dragging = gesture.dragging;
    event.pressed = type == PointerEventType::Move;
    auto captured = gesture.captured.lock();
    if (captured && !InTree(*captured, *_root)) {
        captured = nullptr;
    }
    if (type == PointerEventType::Move) {
        if (captured) {
            TakeCapture(event, Bubble(event, *captured));
        }
        return;
    }
    // Up: the gesture ends before listeners run, since they may start another.
    const bool clicks = !gesture.dragging && !gesture.taken;
    const auto pressed = gesture.pressed.lock();
    _gestures.erase(found);
    if (captured) {
        Bubble(event, *captured);
    }
    if (clicks && pressed && under && InTree(*pressed, *_root) && InTree(*under, *_root)) {
        Click(event, *pressed, *under);
    }
}

void Panel::SendWheel(float x, float y, float deltaX, float deltaY) {
    Update();
    if (Element* picked = Pick(x, y)) {
        Bubble({.type = PointerEventType::Wheel, .x = x, .y = y, .deltaX = deltaX, .deltaY = deltaY}, *picked);
    }
}

void Panel::TakeCapture(const PointerEvent& event, const std::shared_ptr<Element>& taker) {
    const auto found = _gestures.find(event.pointerId);
    if (!taker || found == _gestures.end() || !InTree(*taker, *_root)) {
        return;
    }
    Gesture& gesture = found->second;
    const auto old = gesture.captured.lock();
    gesture.captured = taker;
    gesture.taken = true;
    if (old && old != taker && InTree(*old, *_root)) {
        // The old holder and its ancestors below the taker learn that the gesture is gone.
        PointerEvent cancel{.type = PointerEventType::Cancel,
                            .pointerId = event.pointerId,
                            .x = event.x,
                            .y = event.y,
                            .startX = event.startX,
                            .startY = event.startY};
        Bubble(cancel, *old, taker.get());
    }
}

void Panel::Click(PointerEvent event, Element& pressed, Element& released) {
    // The click goes to the nearest element that contains both ends of the gesture.
    for (Element* a = &released; a != nullptr; a = a->Parent()) {
        for (const Element* b = &pressed; b != nullptr; b = b->Parent()) {
            if (a != b) {
                continue;
            }
            const auto target = a->shared_from_this();
            event.type = PointerEventType::Click;
            Bubble(event, *target);
            for (Element* e = target.get(); e != nullptr; e = e->Parent()) {
                if (auto* field = dynamic_cast<TextFieldElement*>(e); field != nullptr && InTree(*field, *_root)) {
                    SetFocus(field);
                    break;
                }
            }
            return;
        }
    }
}

std::shared_ptr<Element> Panel::Bubble(PointerEvent event, Element& target, const Element* stopAt) {
    // The path is fixed when the event starts, and kept alive while listeners run.
    std::vector<std::shared_ptr<Element>> path;
    for (Element* e = &target; e != nullptr && e != stopAt; e = e->Parent()) {
        path.push_back(e->shared_from_this());
    }
    event.target = &target;
    for (const auto& element : path) {
        // Local coordinates from the panel down to this element.
        std::vector<const Element*> chain;
        for (const Element* e = element.get(); e != nullptr; e = e->Parent()) {
            chain.push_back(e);
        }
        float lx = event.x;
        float ly = event.y;
        for (auto e = chain.rbegin(); e != chain.rend(); ++e) {
            ToLocal(**e, lx, ly);
        }
        event.localX = lx;
        event.localY = ly;
        event.currentTarget = element.get();
        element->Dispatch(event);
        if (event.propagationStopped) {
            break;
        }
    }
    // The taker is on the path, so it is still alive here even if a listener removed it.
    for (const auto& element : path) {
        if (element.get() == event.capturer) {
            return element;
        }
    }
    return nullptr;
}

TextFieldElement* Panel::Focused() const {
    // A field taken out of the tree no longer has the focus.
    const auto focus = _focus.lock();
    return focus && InTree(*focus, *_root) ? static_cast<TextFieldElement*>(focus.get()) : nullptr;
}

void Panel::SetFocus(TextFieldElement* field) {
    if (field == Focused()) {
        return;
    }
    _focus = field != nullptr ? std::weak_ptr<Element>(field->shared_from_this()) : std::weak_ptr<Element>();
    const auto listener = _focusListener;
    if (listener) {
        listener(field);
    }
}

void Panel::SetFocusListener(std::function<void(TextFieldElement*)> listener) {
    _focusListener = std::move(listener);
}

}  // namespace Ulvane::Platform
