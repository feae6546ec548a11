#include "platform/toolkit/Panel.h"

#include <algorithm>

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
    bool repaint = _root->NeedsStyle() && ResolveStyles(*_root);
    if (_root->NeedsLayout() || _resized) {
        _layout.Run(*_root, _size[0], _size[1]);
        _resized = false;
        repaint = true;
    }
    _stats.updates += repaint ? 1 : 0;
    return repaint;
}

const Panel::Stats& Panel::Statistics() const {
    _stats.layoutPasses = _layout.Stats().passes;
    _stats.layoutNodes = _layout.Stats().nodes;
    return _stats;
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
    if (s.overflow == Overflow::Hidden && !inside) {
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
    const std::shared_ptr<Element> target = picked != nullptr ? picked->shared_from_this() : nullptr;
    PointerEvent event{.type = type, .pointerId = pointerId, .x = x, .y = y};
    if (type == PointerEventType::Down) {
        _pressed[pointerId] = target;
    }
    if (target) {
        Bubble(event, *target);
    }
    if (type != PointerEventType::Up) {
        return;
    }
    const auto pressed = _pressed[pointerId].lock();
    _pressed.erase(pointerId);
    if (!pressed || !target || !InTree(*pressed, *_root) || !InTree(*target, *_root)) {
        return;
    }
    // The click goes to the nearest element that contains both ends of the gesture.
    for (Element* a = target.get(); a != nullptr; a = a->Parent()) {
        for (const Element* b = pressed.get(); b != nullptr; b = b->Parent()) {
            if (a == b) {
                event.type = PointerEventType::Click;
                Bubble(event, *a);
                return;
            }
        }
    }
}

void Panel::Bubble(PointerEvent event, Element& target) {
    // The path is fixed when the event starts, and kept alive while listeners run.
    std::vector<std::shared_ptr<Element>> path;
    for (Element* e = &target; e != nullptr; e = e->Parent()) {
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
            return;
        }
    }
}

}  // namespace Ulvane::Platform
