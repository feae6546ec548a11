/*
 * Plays SVGA movies over the room and attaches sounds to scene objects, both from packaged assets.
 * Each movie gets an id and an entry in a shared map that owns its play, while the view drawing
 * its frames is kept alive by the play's callbacks. When a movie ends, the caller is told, the
 * view is hidden and the entry is erased in a later main-thread task. Several movies can be held
 * at once, as every start adds an entry.
 */
#include "room/screens/RoomSceneEffects.h"

#include "stage3d/movie/SvgaMoviePlay.h"
#include "stage3d/overlay/SavgView.h"

#include "foundation/AssetsManager.h"
#include "foundation/BaseException.h"
#include "foundation/Package.h"
#include "platform/assets/AssetPackage.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/AudioSourceComponent.h"
#include "platform/engine/SceneObject.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace Ulvane {
namespace {

using Platform::Log;

}  // namespace

// The map is shared so that end callbacks can watch it weakly instead of capturing this object.
RoomSceneEffects::RoomSceneEffects() : _movies(std::make_shared<Plays>()) {}

RoomSceneEffects::~RoomSceneEffects() = default;

void RoomSceneEffects::Play(bool isreceiver, const std::string& svgaAssetName, std::function<void()> completed) {
    Start(true, isreceiver, svgaAssetName, std::move(completed));
}

// Frames still go to a view and the completion still runs, but the view is never asked to show
// itself; the receiver flag is therefore unused and passed as false.
void RoomSceneEffects::PlayUnshown(const std::string& svgaAssetName, std::function<void()> completed) {
    Start(false, false, svgaAssetName, std::move(completed));
}

void RoomSceneEffects::Start(bool shown, bool isreceiver, const std::string& svgaAssetName,
                             std::function<void()> completed) {
    // Movies are stored under a prefix: the name "car" is looked up as "Svga_car".
    const auto address = "Svga_" + svgaAssetName;
    // A movie that cannot be had is an error of its own, and the queue moves on at once.
    std::optional<std::string> file;
    try {
        auto& store = AssetsManager::Instance().SvgaPackgaeg().Store();
        if (store.IsStored(address)) {
            file = store.Load(address);
        } else {
            Log::Error("No movie \"{}\"", address);
        }
    } catch (...) {
        Log::Error("The movie \"{}\" could not be read: {}", address, MessageOf(std::current_exception()));
    }
    // `file` stays empty both for a movie that is not stored and for a read that threw, so one
    // exit serves both and a waiting caller still hears of the end.
    if (!file) {
        if (completed) {
            completed();
        }
        return;
    }
    // A fresh id for each start, so the late erase of one movie cannot remove another, even one
    // with the same asset name.
    const int id = ++_nextMovie;
    auto view = std::make_shared<SavgView>(svgaAssetName);
    const SavgView::Layers layers{.lyrics = _showLyricsView.lock().get(), .movie = _showSvgaView.lock().get()};
    (*_movies)[id] = std::make_unique<SvgaMoviePlay>(
        std::vector<std::uint8_t>(file->begin(), file->end()), svgaAssetName,
        [view](const Platform::Canvas& frame) { view->ShowFrame(frame); },
        shown ? SvgaMoviePlay::Callback([view, isreceiver, layers] { view->Show(isreceiver, layers); })
              : SvgaMoviePlay::Callback(),
        [weak = std::weak_ptr<Plays>(_movies), view, id, completed = std::move(completed)] {
            // The queue hears of the end before the holder goes.
            if (completed) {
                completed();
            }
            view->Hide();
            // The play may be in this very call: it goes once the call has returned.
            Platform::MainScheduler::Instance().Post([weak, id] {
                // The effects may be destroyed or cleared before this task runs: an expired map is
                // skipped, and erasing an id that is no longer there does nothing.
                if (const auto movies = weak.lock()) {
                    movies->erase(id);
                }
            });
        });
}

void RoomSceneEffects::Clear() {
    _movies->clear();
}

// Returns null when the sound is not stored or its clip does not load, so callers must check. The
// source is added to `owner` as a behaviour, and the pointer returned does not own it.
Platform::AudioSourceComponent* RoomSceneEffects::CreateAudioSource(Platform::SceneObject& owner,
                                                                    const std::string& location) {
    auto& store = AssetsManager::Instance().DefaultPackage().Store();
    // Checked before the behaviour is added, so a missing sound leaves `owner` unchanged.
    if (!store.IsStored(location)) {
        Log::Warning("No sound \"{}\" in the default package", location);
        return nullptr;
    }
    auto& source = owner.AddBehaviour<Platform::AudioSourceComponent>();
    if (!source.LoadClip(store.PathOf(location).string())) {
        return nullptr;
    }
    source.volume = 0.3F;
    return &source;
}

}  // namespace Ulvane
