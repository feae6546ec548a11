/*
 * Formats a notice as a coloured prefix and the text with its emoji, beside the common package's
 * system icon.
 */
#pragma once
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <string>

namespace Ulvane {

// The room's notice or system message.
class NoticeMessageItem final : public IMessageItem {
public:
    explicit NoticeMessageItem(std::string content) : content(std::move(content)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::System(true); }
    std::string Content() const override { return "<color=#FFE500>公告：</color> " + MessageText::Emoji(content); }
    // Empty, so the line arms no long press: there is nobody to mention.
    std::string UserName() const override { return {}; }

    std::string content;
};

}  // namespace Ulvane
