#include "foundation/Model.h"

namespace Ulvane {
namespace Detail {

void FailRequiredMissing(const JsonNode& node, std::string_view name) {
    node.Fail(fmt::format("Required property '{}' not found in JSON.", name));
}

void FailRequiredNull(const JsonNode& node, std::string_view name) {
    node.Fail(fmt::format("Required property '{}' expects a value but got null.", name));
}

void FailWriteNull(std::string_view name) {
    throw ModelConvertExecption(
        fmt::format("Cannot write a null value for property '{}'. Property requires a value. Path '{}'.", name, name));
}

std::vector<std::pair<std::string, JsonNode>> ObjectEntries(const Json& tree) {
    return tree.Root().Entries();
}

void AppendText(std::string& text, const Json& value) {
    text += value.Dump();
}

}  // namespace Detail

PlainValue ToPlainValue(const JsonNode& node) {
    PlainValue value;
    switch (node.GetKind()) {
        case JsonNode::Kind::Boolean:
            node.Read(value.emplace<bool>());
            break;
        case JsonNode::Kind::Integer:
        case JsonNode::Kind::Unsigned:
            node.Read(value.emplace<std::int64_t>());
            break;
        case JsonNode::Kind::Float:
            node.Read(value.emplace<double>());
            break;
        case JsonNode::Kind::String:
            node.Read(value.emplace<std::string>());
            break;
        case JsonNode::Kind::Array:
        case JsonNode::Kind::Object:
            node.Read(value.emplace<Json>());
            break;
        default:
            break;
    }
    return value;
}

std::map<std::string, PlainValue> ToDictionary(const Json& object) {
    if (!object.IsObject()) {
        throw ModelConvertExecption();
    }
    std::map<std::string, PlainValue> map;
    for (const auto& [key, node] : object.Root().Entries()) {
        map[key] = ToPlainValue(node);
    }
    return map;
}

}  // namespace Ulvane
