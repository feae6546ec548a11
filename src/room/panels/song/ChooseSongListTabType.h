#pragma once
#include <boost/describe/enum.hpp>

namespace Ulvane {

// The song lists of the choosing tab; the first three travel as the list request's `song_type`.
// `Search` is never a tab: a keyword alone drives a search.
enum class ChooseSongListTabType { Recommend = 1, Music = 3, Chorus = 4, History = 5, Collection = 6, Search = 7 };
BOOST_DESCRIBE_ENUM(ChooseSongListTabType, Recommend, Music, Chorus, History, Collection, Search)

}  // namespace Ulvane
