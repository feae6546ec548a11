#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Ulvane {

// An event with a list of handlers. Telling walks a snapshot, so a handler may add, remove
// or destroy its own owner. Main thread only.
template <typename... Arguments>
class GardenEvent {
public:
    using Handler = std::function<void(Arguments...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        _handlers.emplace_back(++_last, std::move(handler));
        return _last;
    }
    void Remove(Token token) {
        std::erase_if(_handlers, [&](const auto& entry) { return entry.first == token; });
    }
    void Tell(Arguments... arguments) const {
        const auto snapshot = _handlers;
        for (const auto& entry : snapshot) {
            entry.second(arguments...);
        }
    }
    std::size_t Count() const { return _handlers.size(); }

private:
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _last = 0;
};

}  // namespace Ulvane
