/*
 * Turns a member's chat text into a line with their picture, the coloured name and the message.
 */
#pragma once
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <string>

namespace Ulvane {

// A chat text of a member, the user's own included.
class UserMessageItem final : public IMessageItem {
public:
    UserMessageItem(std::string name, std::string iconUrl, std::string content)
        : name(std::move(name)), iconUrl(std::move(iconUrl)), content(std::move(content)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::Url(iconUrl); }
    std::string Content() const override {
        // Name and text go through `Emoji` separately, so each has its own length limit and a long
        // name takes nothing from the text.
        return "<color=#FFE500>" + MessageText::Emoji(name) + "：</color> " + MessageText::Emoji(content);
    }
    std::string UserName() const override { return name; }

    std::string name;
    std::string iconUrl;
    std::string content;
};

}  // namespace Ulvane
