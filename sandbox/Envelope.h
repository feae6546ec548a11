#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Ulvane::Sandbox {

// The body of every API answer: {"data": …, "meta": {"status": …, "msg": …}}. Text that is not
// valid UTF-8 (echoed request text) is replaced, never a failure.
std::string Envelope(const nlohmann::json& data, int status, std::string_view msg);
std::string Answer(const nlohmann::json& data);
std::string Refused(int status, std::string_view msg);

// A JSON text that never throws on invalid UTF-8.
std::string JsonText(const nlohmann::json& value);

}  // namespace Ulvane::Sandbox
