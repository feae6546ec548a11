#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// One tag line of a lyrics file's header, such as [ti:...] or [offset:...].
struct LyricsMetaModel {
    std::string key;
    std::string value;  // unchanged; an offset tag is kept, never applied
};
ULVANE_RECORD(LyricsMetaModel, key, value)

}  // namespace Ulvane
