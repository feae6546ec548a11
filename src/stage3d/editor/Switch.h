#pragma once
#include "platform/base/Lifetime.h"
#include "platform/render/Color.h"
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace Ulvane {

// A two-option switch over a layout element with the children "content_container",
// "left_button", "right_button" and "select_background". Taps move the selection with a
// 0.3 s slide and report the new index; setting the index moves it at once, silently.
class Switch : public View {
public:
    explicit Switch(std::shared_ptr<Platform::Element> root);

    int SelectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int index);
    // Called with the new index after a tap that changed it.
    std::function<void(int index)> ValueChanged;

    void SetStyle(float cornerRadius, Platform::Color backgroundColor, Platform::Color selectBackgroundColor,
                  Platform::Color fontColor, float fontSize);

    std::shared_ptr<View> ContentContainer;
    std::shared_ptr<Button> LeftButton;
    std::shared_ptr<Button> RightButton;
    std::shared_ptr<View> SelectBackground;

private:
    void Choose(int index);
    void Place(float percent);

    int _selectedIndex = 0;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
