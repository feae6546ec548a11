#pragma once
#include "platform/toolkit/Element.h"
#include "platform/toolkit/ListenerList.h"

#include <memory>

namespace Ulvane::Platform {

// A scroll view: a clipping element (type "ScrollView") that holds one content element and
// shows a part of it. The offset is applied as a translate of the content, so scrolling
// repaints but never lays out. Dragging past the panel's drag threshold along a scrolling axis
// takes the pointer from whatever it went down on; the wheel scrolls too. After a drag the
// content flings on, slowing down, stepped by `Panel::Step`. Main thread only.
class ScrollElement : public Element {
public:
    enum class Mode { Vertical, Horizontal, Both };
    // Speed kept after one second of a fling: 0.135 loses seven eighths of it.
    static constexpr float kDecelerationRate = 0.135F;

    static std::shared_ptr<ScrollElement> Create(Mode mode = Mode::Vertical);

    // The content, owned by the scroll view and stretched across it (along the non-scrolling
    // axis), laid out as a column for vertical scrolling and a row otherwise. Layout documents
    // add the children of a scroll view here.
    Element& Content() { return *_content; }
    Element& ContentParent() override { return *_content; }

    Mode ScrollMode() const { return _mode; }
    void SetScrollMode(Mode mode);

    // How far the content is scrolled, in layout units from its top left: 0 up to the extent
    // allowed by the last layout (past it only while an elastic drag pulls or springs back).
    float OffsetX() const { return _offset[0]; }
    float OffsetY() const { return _offset[1]; }
    float MaxOffsetX() const;
    float MaxOffsetY() const;
    // Moves to (x, y), clamped, at once; stops a fling.
    void ScrollTo(float x, float y);

    // 0 (the default) stops a drag at the ends. Above 0, a drag pulls the content past an end
    // against resistance, and it springs back with this time constant in seconds.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds);
    // Whether a drag ends in a fling; on by default.
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia);
    // True while a drag, a fling or a spring back is moving the content.
    bool IsMoving() const;

    // Told (x, y) whenever the offset changes.
    int AddOffsetListener(std::function<void(float x, float y)> listener) { return _offsetListeners.Add(listener); }
    void RemoveOffsetListener(int id) { _offsetListeners.Remove(id); }
    // Told (width, height) after a layout that changed the size of the scroll view.
    int AddGeometryListener(std::function<void(float width, float height)> listener) {
        return _geometryListeners.Add(listener);
    }
    void RemoveGeometryListener(int id) { _geometryListeners.Remove(id); }

    // Attributes: mode ("vertical", "horizontal", "both"), elasticity (seconds), inertia ("true", "false").
    void ApplyAttributes() override;

protected:
    ScrollElement(std::string type, Mode mode);
    // For subclasses that know the content's extent before the next layout does.
    void SetContentSize(float width, float height);
    // The visible size of the content: the border box less borders and padding, from the last layout.
    float ViewportSize(int axis) const;
    virtual void OffsetChanged() {}
    void Advance(double seconds) override;
    void DidLayout() override;

private:
    void ApplyMode();
    void OnPointer(PointerEvent& event);
    bool Scrolls(int axis) const;
    float MaxOffset(int axis) const;
    void SetOffset(float x, float y);

    Mode _mode;
    std::shared_ptr<Element> _content;
    float _offset[2] = {0, 0};
    float _velocity[2] = {0, 0};  // units per second, along the offset
    float _contentSize[2] = {0, 0};
    float _size[2] = {-1, -1};
    float _elasticity = 0;
    bool _inertia = true;
    bool _dragging = false;
    int _dragPointer = 0;
    float _anchor[2] = {0, 0};        // pointer where the drag began
    float _anchorOffset[2] = {0, 0};  // unclamped offset there
    double _lastMove = 0;
    ListenerList<float, float> _offsetListeners;
    ListenerList<float, float> _geometryListeners;
};

}  // namespace Ulvane::Platform
