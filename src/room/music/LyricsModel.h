#pragma once
#include "foundation/Model.h"
#include "room/music/LyricsLineModel.h"
#include "room/music/LyricsMetaModel.h"

namespace Ulvane {

// A parsed lyrics file. Handed on by reference: the player, the presenter and the views share
// these lists, and only a lyrics view reset without text changes them (it empties `lines`).
struct LyricsModel {
    List<LyricsMetaModel> metas;  // tag lines in file order
    List<LyricsLineModel> lines;  // in file order, never sorted
};
ULVANE_RECORD(LyricsModel, metas, lines)

}  // namespace Ulvane
