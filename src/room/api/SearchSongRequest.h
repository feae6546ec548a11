#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/SongItem.h"

#include <memory>
#include <string>
#include <utility>

namespace Ulvane {

struct SearchSongRequestBody {
    std::string keywords;
    int start = 0;  // an offset
    int limit = 0;
    int room_id = 0;
};
ULVANE_RECORD(SearchSongRequestBody, keywords, start, limit, room_id)

struct SearchSongResponse {
    List<std::shared_ptr<SongItem>> list;
};
ULVANE_RECORD(SearchSongResponse, list)

// Always asks for 20 songs, whatever the caller pages by.
class SearchSongRequest : public BaseKaraokeAccountRequest {
public:
    SearchSongRequest(std::string keywords, int roomId, int start)
        : BaseKaraokeAccountRequest(
              "karaoke/song/search",
              {.body = SearchSongRequestBody{
                   .keywords = std::move(keywords), .start = start, .limit = 20, .room_id = roomId}}) {}
};

}  // namespace Ulvane
