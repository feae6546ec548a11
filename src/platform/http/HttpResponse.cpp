/*
 * Finds a header by linear scan; sizes are compared first because `strncasecmp` alone would accept
 * a longer header sharing the prefix.
 */
#include "platform/http/HttpResponse.h"

#include <strings.h>

namespace Ulvane::Platform {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& header : headers) {
        if (header.name.size() == name.size() && strncasecmp(header.name.data(), name.data(), name.size()) == 0) {
            return header.value;
        }
    }
    return std::nullopt;
}

}  // namespace Ulvane::Platform
