#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>

namespace Ulvane {

// The owner's start of an answer game (layout "layout_gamemode_answer"): "startanswer_button"
// tells the action once and closes the popup. Made with `Create`. Main thread only.
class AnswerView : public FullScreenPopupView {
public:
    static std::shared_ptr<AnswerView> Create(std::function<void()> okAction) {
        return FullScreenPopupView::Create<AnswerView>(std::move(okAction));
    }
    explicit AnswerView(std::function<void()> okAction) : _okAction(std::move(okAction)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    std::function<void()> _okAction;
};

}  // namespace Ulvane
