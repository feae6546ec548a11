#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Ulvane {
namespace Platform {
class AudioSourceComponent;
class Element;
class SceneObject;
}  // namespace Platform

class SvgaMoviePlay;

// The full-screen gift movies and the sounds of a room scene. Movies are read from the movie
// package and shown over the song panel's lyrics layer (for the singers) or the window's movie
// layer; several may play at once. Owned by the scene; main thread only.
class RoomSceneEffects {
public:
    RoomSceneEffects();
    ~RoomSceneEffects();
    RoomSceneEffects(const RoomSceneEffects&) = delete;
    RoomSceneEffects& operator=(const RoomSceneEffects&) = delete;

    // Where movies show; held weakly.
    void SetShowLyricsView(const std::shared_ptr<Platform::Element>& layer) { _showLyricsView = layer; }
    void SetShowSvgaView(const std::shared_ptr<Platform::Element>& layer) { _showSvgaView = layer; }

    // Plays "Svga_" + `svgaAssetName`. `completed` runs once, at the movie's end, or at once
    // (logged) when the package has no such movie or it cannot be read, since the gift queue
    // waits for every movie.
    void Play(bool isreceiver, const std::string& svgaAssetName, std::function<void()> completed);
    // The same, with a holder that is never shown.
    void PlayUnshown(const std::string& svgaAssetName, std::function<void()> completed);
    // Stops every movie without completing it.
    void Clear();

    // A sound of the default package on `owner` at the room's volume; null (logged) when the
    // package has no `location` or it does not load.
    static Platform::AudioSourceComponent* CreateAudioSource(Platform::SceneObject& owner, const std::string& location);

private:
    void Start(bool shown, bool isreceiver, const std::string& svgaAssetName, std::function<void()> completed);

    using Plays = std::map<int, std::unique_ptr<SvgaMoviePlay>>;  // playing, by a number of their own

    std::weak_ptr<Platform::Element> _showLyricsView;
    std::weak_ptr<Platform::Element> _showSvgaView;
    std::shared_ptr<Plays> _movies;
    int _nextMovie = 0;
};

}  // namespace Ulvane
