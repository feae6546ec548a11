/*
 * Serialises API answers as compact JSON; accepted and refused answers share one wrapper, so their
 * shape stays the same.
 */
#include "sandbox/Envelope.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Sandbox {

std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Envelope(const nlohmann::json& data, int status, std::string_view msg) {
    return JsonText({{"data", data}, {"meta", {{"status", status}, {"msg", std::string(msg)}}}});
}

std::string Answer(const nlohmann::json& data) {
    return Envelope(data, 200, "");
}

std::string Refused(int status, std::string_view msg) {
    return Envelope(nullptr, status, msg);
}

}  // namespace Ulvane::Sandbox
