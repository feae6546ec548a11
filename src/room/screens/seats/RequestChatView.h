#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>

namespace Ulvane {

// Asks the user to confirm an application for guest seat `index` (layout "layout_request_chat"
// of the common package). Each button answers (index, apply) once and closes the popup; a tap
// outside closes it without an answer. Made with `Create`. Main thread only.
class RequestChatView : public FullScreenPopupView {
public:
    using Answer = std::function<void(int index, bool apply)>;

    static std::shared_ptr<RequestChatView> Create(int index, Answer operateCallBack) {
        return FullScreenPopupView::Create<RequestChatView>(index, std::move(operateCallBack));
    }
    RequestChatView(int index, Answer operateCallBack) : _index(index), _operateCallBack(std::move(operateCallBack)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    int _index;
    Answer _operateCallBack;
};

// Binds "cancel_button" to (index, false) and "apply_button" to (index, true) on `popup`'s
// dialog; each answers once and dismisses.
void BindApplyButtons(FullScreenPopupView& popup, int index, std::function<void(int, bool)> answer);

}  // namespace Ulvane
