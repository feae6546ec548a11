#pragma once
#include "room/core/UserJoinCmdData.h"
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <string>

namespace Ulvane {

// A user's arrival; shown with the arrival layout and its level badges.
class UserJoinMessageItem final : public IMessageItem {
public:
    explicit UserJoinMessageItem(UserJoinCmdData data) : record(std::move(data)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::System(false); }
    std::string Content() const override {
        // Closed, so that the text keeps clear of the badges and the tag does not show.
        return "<line-indent=109><color=#FFE500>" + MessageText::Emoji(record.name) +
               "</color> 进入了歌厅</line-indent>";
    }
    std::optional<UserJoinCmdData> data() const override { return record; }
    std::string UserName() const override { return record.name; }

    UserJoinCmdData record;
};

}  // namespace Ulvane
