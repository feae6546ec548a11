#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>

namespace Ulvane {

// The lamp choice of the light game (layout "layout_gamemode_choicelight"): "green_button"
// answers 2 and "red_button" 3, once, then the popup closes. A tap outside does nothing.
// Made with `Create`. Main thread only.
class LightView : public FullScreenPopupView {
public:
    using Choice = std::function<void(int operate)>;
    static std::shared_ptr<LightView> Create(Choice okAction) {
        return FullScreenPopupView::Create<LightView>(std::move(okAction));
    }
    explicit LightView(Choice okAction) : _okAction(std::move(okAction)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    Choice _okAction;
};

}  // namespace Ulvane
