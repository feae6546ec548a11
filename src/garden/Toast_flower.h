#pragma once
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// The garden's flower toast (the garden package's "layout_toast_flower"): a flower and a short
// text such as "+6" over the middle of the current window, faded in and out like a toast and
// without taking touches. A shown toast keeps itself alive until it has faded. Main thread only.
class Toast_flower : public View {
public:
    static constexpr double FadeSeconds = 0.3;

    // Holds `content` for `duration` seconds between the fades; nothing without a current
    // window. A missing layout is logged.
    static void ShowFlower(std::string_view content, double duration);

    // Loads the layout; throws `Platform::AssetException` when it is missing.
    explicit Toast_flower(std::string_view content);

    void Destroy() override;

private:
    void Show(double duration);
    void Fade(float from, float to, bool destroy);

    std::shared_ptr<Platform::Element> _body;
};

}  // namespace Ulvane
