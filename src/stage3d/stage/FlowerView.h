#pragma once
#include "ui/ImageView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

class Package;
class Window;

// A small celebration over the current window: a packaged picture that rises from the
// middle while it grows, stays a second and shrinks away, then calls back. The shown view keeps
// itself alive until it has destroyed itself. Main thread only.
class FlowerView : public View {
public:
    static constexpr int MarginBottom = 120;  // the picture's starting bottom margin, layout units
    static constexpr int Distance = 340;      // how far it rises, layout units
    static constexpr double ShowSeconds = 1.4;
    static constexpr double StaySeconds = 1;
    static constexpr double HideSeconds = 0.4;

    // The layout "layout_flower_view" showing the picture "GUI_" + `path` of `package` (the
    // default package when null); throws `Platform::AssetException` when the layout is missing.
    explicit FlowerView(const std::string& path, Package* package = nullptr);

    // In the current window; without one `onComplete` runs at once.
    void Show(std::function<void()> onComplete);
    void ShowInWindow(Window& window, std::function<void()> onComplete);
    void DoShowAnimation(std::function<void()> onComplete);
    void DoHideAnimation(std::function<void()> onComplete);

    std::shared_ptr<ImageView> IconImageView;

    void Destroy() override;
};

}  // namespace Ulvane
