#pragma once
#include "ui/FullScreenPopupView.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// A guest's mark of the song (layout "layout_gamemode_mark"): a tap on "mark_label" opens the
// keyboard for two digits; "cancel_button" submits (a mark 0 to 99 tells the action and closes
// the popup, anything else is refused with a toast) and "sure_button" closes without a mark.
// Made with `Create`. Main thread only.
class MarkView : public FullScreenPopupView {
public:
    static constexpr int MaxDigits = 2;

    static std::shared_ptr<MarkView> Create(std::function<void(int mark)> okAction) {
        return FullScreenPopupView::Create<MarkView>(std::move(okAction));
    }
    explicit MarkView(std::function<void(int mark)> okAction) : _okAction(std::move(okAction)) {}

    // The mark in `text` when it is a decimal number from 0 to 99.
    static std::optional<int> ParseMark(const std::string& text);
    void ShowKeyboard();
    void Submit();

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    std::function<void(int mark)> _okAction;
    std::shared_ptr<Label> _markLabel;
    bool _typed = false;  // the label shows a typed text, not its prompt
};

}  // namespace Ulvane
