#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// Lets the room owner accept or refuse an application for guest seat `index` (layout
// "layout_request_chat_answer" of the common package), showing the applicant's name (cut after
// 12 characters) and picture. Each button answers once and closes; a tap outside answers
// nothing. Made with `Create`. Main thread only.
class RequestChatAnswerView : public FullScreenPopupView {
public:
    static constexpr int NameLimit = 12;
    using Answer = std::function<void(int index, bool apply)>;

    static std::shared_ptr<RequestChatAnswerView> Create(int index, int senderId, std::string name, std::string icon,
                                                         Answer operateCallBack) {
        return FullScreenPopupView::Create<RequestChatAnswerView>(index, senderId, std::move(name), std::move(icon),
                                                                  std::move(operateCallBack));
    }
    RequestChatAnswerView(int index, int /*senderId*/, std::string name, std::string icon, Answer operateCallBack)
        : _index(index), _name(std::move(name)), _icon(std::move(icon)), _operateCallBack(std::move(operateCallBack)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    int _index;
    std::string _name;
    std::string _icon;
    Answer _operateCallBack;
};

}  // namespace Ulvane
