#pragma once
#include "ui/Button.h"
#include "ui/FullScreenPopupView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ulvane {

// The lucky bag's result (layout "layout_activity_dialog_view" of the common package): the
// flowers won and, when the next bag's `seconds` are above 0, when it can be opened. Type 0 is
// the only form. The button calls `okAction` with the popup, else dismisses it. Made with
// `Create`; it keeps itself alive while shown. Main thread.
class ActivityView : public FullScreenPopupView {
public:
    using OkAction = std::function<void(ActivityView&)>;

    static std::shared_ptr<ActivityView> Create(int type, int flower, int seconds, OkAction okAction) {
        return FullScreenPopupView::Create<ActivityView>(type, flower, seconds, std::move(okAction));
    }
    ActivityView(int type, int flower, int seconds, OkAction okAction)
        : _type(type), _flower(flower), _seconds(seconds), _okAction(std::move(okAction)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    int _type;
    int _flower;
    int _seconds;
    OkAction _okAction;
    std::shared_ptr<ImageView> _iconImageView;
    std::shared_ptr<Label> _titleLabel, _subtitleLabel, _tipLabel;
    std::shared_ptr<Button> _okButton;
};

}  // namespace Ulvane
