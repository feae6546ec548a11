#include "ui/Button.h"

namespace Ulvane {

Button::~Button() {
    if (_clickListener != 0) {
        Root().RemoveListener(_clickListener);
    }
}

void Button::SetOnClickListener(std::function<void(Button&)> onClick) {
    if (_clickListener != 0) {
        Root().RemoveListener(_clickListener);
        _clickListener = 0;
    }
    if (!onClick) {
        return;
    }
    _clickListener = Root().AddListener(Platform::PointerEventType::Click,
                                        [weak = weak_from_this(), onClick](Platform::PointerEvent&) {
                                            // The handler may drop the button.
                                            if (const auto self = weak.lock()) {
                                                const auto call = onClick;
                                                call(static_cast<Button&>(*self));
                                            }
                                        });
}

int Button::AddClickedHandler(std::function<void()> handler) {
    return Root().AddListener(Platform::PointerEventType::Click,
                              [handler = std::move(handler)](Platform::PointerEvent&) { handler(); });
}

void Button::RemoveClickedHandler(int id) {
    Root().RemoveListener(id);
}

}  // namespace Ulvane
