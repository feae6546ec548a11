/*
 * Turns the shared load state into either the loaded data or an exception saying why there is
 * none. Copies of a handle point at one state, so a release through one copy makes checked reads
 * through the others throw too.
 */
#include "foundation/Asset.h"

#include "platform/assets/AssetException.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateLibrary.h"

#include <fmt/format.h>

namespace Ulvane {

std::string Asset::Error() const {
    if (!_state->error) {
        return {};
    }
    try {
        std::rethrow_exception(_state->error);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

void Asset::Check() const {
    if (Success()) {
        return;
    }
    // The order matters: once loading is done and no error is stored, the one reason left is a
    // missing object, which is the state Release leaves behind.
    if (!_state->done) {
        throw Platform::AssetException(fmt::format("asset {} is still loading", _state->address));
    }
    if (_state->error) {
        throw Platform::AssetException(fmt::format("asset {} did not load: {}", _state->address, Error()));
    }
    throw Platform::AssetException(fmt::format("asset {} was released", _state->address));
}

const std::string& Asset::AssetEngineObject() const {
    Check();
    return _state->bytes;
}

void Asset::Release() {
    _state->bytes = {};
    _state->object.reset();
}

Platform::SceneObject& Asset::InstantiateSync(Platform::SceneObject* parent) const {
    return Platform::Engine::Current().Templates().InstantiateText(AssetEngineObject(), parent, _state->address);
}

}  // namespace Ulvane
