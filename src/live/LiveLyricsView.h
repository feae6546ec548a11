#pragma once
#include "room/music/views/LyricsView.h"

#include <memory>

namespace Ulvane {

// The live room's three-row lyrics: the song stage's view with its rows from the live
// package's "layout_lyrics_item". Wraps the live song stage's element "lyrics"; lives as long
// as its screen. Main thread only.
class LiveLyricsView final : public LyricsView {
public:
    static constexpr std::string_view RowAssetBase = "Live";

    explicit LiveLyricsView(std::shared_ptr<Platform::Element> root) : LyricsView(std::move(root), RowAssetBase) {}
};

}  // namespace Ulvane
