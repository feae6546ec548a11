#pragma once

namespace Ulvane {

// The two tabs of the song sheet and of the recommended-song editor.
enum class SongListTabType { Select = 0, Selected = 1 };

}  // namespace Ulvane
