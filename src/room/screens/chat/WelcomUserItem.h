/*
 * Turns a newcomer's name, icon address and greeting text into one line of the chat list, built on
 * demand from the stored strings.
 */
#pragma once
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <string>

namespace Ulvane {

// The proxy host's greeting of a newcomer while the owner is away.
class WelcomUserItem final : public IMessageItem {
public:
    static constexpr std::string_view Greeting = "欢迎您的到来，请点歌排麦留下您的好声音";

    WelcomUserItem(std::string name, std::string iconUrl, std::string content)
        : name(std::move(name)), iconUrl(std::move(iconUrl)), content(std::move(content)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::Url(iconUrl); }
    std::string Content() const override {
        // Only the name goes through the emoji conversion; content is appended as it came. Both
        // colour tags close before it, so the greeting text stands outside them.
        return "<color=#FFE500>主持人：</color><color=#FF8376>@" + MessageText::Emoji(name) + "</color> " + content;
    }
    std::string UserName() const override { return name; }

    std::string name;
    std::string iconUrl;
    std::string content;
};

}  // namespace Ulvane
