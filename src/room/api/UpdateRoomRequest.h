#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// Every member always travels; a setting left unchanged goes as null.
struct UpdateRoomRequestBody {
    int id = 0;
    std::string name;    // "" when unchanged
    std::string notice;  // "" when unchanged
    std::optional<int> next_song_type;
    std::optional<bool> mute;
    std::optional<int> game_mode;  // 1 while a seat game is on
    std::optional<int> game_type;  // a GameMode value
    std::optional<int> chat_mode;
};
ULVANE_RECORD(UpdateRoomRequestBody, id, name, notice, next_song_type, mute, game_mode, game_type, chat_mode)

// Changes a room's settings. `chat_mode` comes before `game_type` here and after it on the
// wire. Answer: EmptyModel.
class UpdateRoomRequest : public BaseKaraokeAccountRequest {
public:
    UpdateRoomRequest(int roomId, std::string roomName, std::string roomNotice, std::optional<int> next_song_type,
                      std::optional<bool> mute, std::optional<int> game_mode, int chat_mode,
                      std::optional<int> game_type)
        : BaseKaraokeAccountRequest("karaoke/room/update", {.body = UpdateRoomRequestBody{
                                                                .id = roomId,
                                                                .name = std::move(roomName),
                                                                .notice = std::move(roomNotice),
                                                                .next_song_type = next_song_type,
                                                                .mute = mute,
                                                                .game_mode = game_mode,
                                                                .game_type = game_type,
                                                                .chat_mode = chat_mode,
                                                            }}) {}
};

}  // namespace Ulvane
