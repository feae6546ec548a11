/*
 * Turns a song command into a chat line with the user's picture, the coloured name and the song's
 * name in title marks.
 */
#pragma once
#include "room/core/SongChooseCmdData.h"
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <string>

namespace Ulvane {

// A song added to the queue.
class SongChooseMessageItem final : public IMessageItem {
public:
    explicit SongChooseMessageItem(SongChooseCmdData data) : record(std::move(data)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::Url(record.user_icon); }
    std::string Content() const override {
        return "<color=#FFE500>" + MessageText::Emoji(record.user_name) + " </color> 点歌《" + record.song_name + "》";
    }
    // The name without emoji handling, since a long press puts it into the keyboard text as a
    // mention.
    std::string UserName() const override { return record.user_name; }

    SongChooseCmdData record;
};

}  // namespace Ulvane
