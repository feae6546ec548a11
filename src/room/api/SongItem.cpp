#include "room/api/SongItem.h"

#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"

namespace Ulvane {
namespace {

constexpr std::size_t MaxFileNameBytes = 255;

std::string_view ExtensionOf(std::string_view address) {
    const auto dot = address.rfind('.');
    const auto slash = address.rfind('/');
    if (dot == std::string_view::npos || dot + 1 == address.size() ||
        (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return address.substr(dot);
}

}  // namespace

LyricsType SongItem::GetLyricsType() const {
    return krc_url.empty() ? LyricsType::Lrc : LyricsType::Krc;
}

std::string SongItem::GetLyricsUrl() const {
    return GetLyricsType() == LyricsType::Krc ? krc_url : lrc_url;
}

std::string SongItem::GetAudioPath() const {
    return FileManager::GetPath(Dir::AudioCache, CacheFileName(url));
}

std::string SongItem::GetLyricsPath() const {
    return FileManager::GetPath(Dir::LyricsCache, CacheFileName(GetLyricsUrl()));
}

std::string SongItem::CacheFileName(std::string_view address) {
    auto name = HashUtils::MD5String(address);
    const auto extension = ExtensionOf(address);
    if (name.size() + extension.size() <= MaxFileNameBytes && extension.find('\0') == std::string_view::npos) {
        name += extension;
    }
    return name;
}

}  // namespace Ulvane
