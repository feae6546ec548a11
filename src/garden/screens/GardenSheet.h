#pragma once
#include "room/panels/song/SheetViews.h"
#include "ui/BottomPopupView.h"

#include <memory>
#include <utility>

namespace Ulvane {

// A garden bottom sheet that hosts one screen, `Content`, made for one opening. The sheet
// owns the screen and destroys it after its own view. The opener (the garden main screen)
// shows it with `ShowBottomPopupView` and holds it. Main thread.
template <typename Content>
class GardenSheet : public BottomPopupView {
public:
    // `heightPx` wins over `heightPercent` when given.
    GardenSheet(float heightPercent, float heightPx)
        : BottomPopupView(SheetViews::SheetRoot(heightPercent, heightPx)) {}

    Content& Controller() { return *_content; }

    void Destroy() override {
        auto content = std::exchange(_content, nullptr);
        BottomPopupView::Destroy();
        if (content) {
            content->Destroy();
        }
    }

protected:
    // Makes the sheet, then its screen with (the sheet, `arguments`...).
    template <typename Sheet, typename... Arguments>
    static std::shared_ptr<Sheet> Make(Arguments&&... arguments) {
        auto sheet = std::make_shared<Sheet>();
        sheet->_content =
            std::make_shared<Content>(std::weak_ptr<BottomPopupView>(sheet), std::forward<Arguments>(arguments)...);
        sheet->PopupRootView()->AddSubView(sheet->_content->GetView());
        return sheet;
    }

private:
    std::shared_ptr<Content> _content;
};

}  // namespace Ulvane
