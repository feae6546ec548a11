/*
 * Numbers requests under one mutex and holds a bounded window of the newest, so that a reader can
 * poll `Since` with the last `seq` it saw and get just what came later.
 */
#include "sandbox/RequestLog.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Sandbox {

void RequestLog::Add(LoggedRequest request) {
    std::lock_guard lock(_mutex);
    request.seq = ++_last;
    _requests.push_back(std::move(request));
    // With `_kept` at 2, the third request drops seq 1 and leaves 2 and 3. `Count` still gives 3,
    // since numbers are not reused.
    if (_requests.size() > _kept) {
        _requests.pop_front();
    }
}

std::int64_t RequestLog::Count() const {
    std::lock_guard lock(_mutex);
    return _last;
}

nlohmann::json RequestLog::Since(std::int64_t seq) const {
    std::lock_guard lock(_mutex);
    auto list = nlohmann::json::array();
    for (const auto& request : _requests) {
        if (request.seq > seq) {
            list.push_back({{"seq", request.seq},
                            {"user", request.user},
                            {"method", request.method},
                            {"base", request.base},
                            {"path", request.path},
                            {"query", request.query},
                            {"body", request.body},
                            {"type", request.type}});
        }
    }
    return list;
}

}  // namespace Ulvane::Sandbox
