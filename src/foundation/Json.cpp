/*
 * Reads and writes JSON on top of the nlohmann library. `Json::Parse` builds a tree, `Root` gives
 * a node pointing into it, and `Member`, `Element` and `Entries` lead to further nodes, which
 * carry their path for error messages. A typed `Read` ends the walk and throws
 * ModelConvertExecption when the value does not fit. `JsonWriter` works without a tree: it appends
 * to one text, with `Separate` deciding where commas go, and uses the library only for strings and
 * embedded documents.
 */
#include "foundation/Json.h"

#include "foundation/ModelConvertExecption.h"
#include "platform/base/AsciiLower.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace Ulvane {

// Ordered, so that members keep the order they arrived or were written in.
using json = nlohmann::ordered_json;

struct Json::Tree {
    json value;
};

namespace {

// Deeper input is refused before it is built, so no reader can recurse without bound.
constexpr int MaxDepth = 256;

const json* Value(const void* pointer) {
    return static_cast<const json*>(pointer);
}

}  // namespace

// The fresh tree holds null, so a default `Json` is the null document and `_tree` can be followed
// at once.
Json::Json() : _tree(std::make_shared<Tree>()) {}

Json Json::Parse(std::string_view text) {
    // The parser stops at a NUL as at the end, which would accept whatever follows it.
    if (text.find('\0') != std::string_view::npos) {
        throw ModelConvertExecption("JSON text holds a NUL byte");
    }
    auto tree = std::make_shared<Tree>();
    bool tooDeep = false;
    // Returning false drops a value but does not stop the parser, so once the limit is passed
    // everything after it is dropped too.
    json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > MaxDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    };
    try {
        tree->value = json::parse(text.begin(), text.end(), limit);
    } catch (const json::exception& error) {
        throw ModelConvertExecption(error.what());
    }
    // Without this check the caller would get a document whose deep parts are silently gone.
    // Malformed text has already thrown above, so a syntax error is reported first.
    if (tooDeep) {
        throw ModelConvertExecption(fmt::format("JSON nested deeper than {} levels", MaxDepth));
    }
    return Json(std::move(tree));
}

Json Json::Object() {
    auto tree = std::make_shared<Tree>();
    tree->value = json::object();
    return Json(std::move(tree));
}

bool Json::IsNull() const {
    return _tree->value.is_null();
}
bool Json::IsObject() const {
    return _tree->value.is_object();
}
std::string Json::Dump() const {
    // Compact and with non-ASCII characters left as they are; invalid UTF-8 becomes the
    // replacement character, where the library's default would throw.
    return _tree->value.dump(-1, ' ', false, json::error_handler_t::replace);
}
JsonNode Json::Root() const {
    return JsonNode(&_tree->value, _tree, "");
}

// Missing (no value at all) is kept apart from Null (a null in the text); `IsNullOrMissing` joins
// them again.
JsonNode::Kind JsonNode::GetKind() const {
    if (_value == nullptr) {
        return Kind::Missing;
    }
    switch (Value(_value)->type()) {
        case json::value_t::null:
            return Kind::Null;
        case json::value_t::boolean:
            return Kind::Boolean;
        case json::value_t::number_integer:
            return Kind::Integer;
        case json::value_t::number_unsigned:
            return Kind::Unsigned;
        case json::value_t::number_float:
            return Kind::Float;
        case json::value_t::string:
            return Kind::String;
        case json::value_t::array:
            return Kind::Array;
        case json::value_t::object:
            return Kind::Object;
        default:
            return Kind::Null;
    }
}

bool JsonNode::IsNullOrMissing() const {
    const auto kind = GetKind();
    return kind == Kind::Missing || kind == Kind::Null;
}

// An exact name wins; otherwise the first member equal but for ASCII case is taken. In
// {"Id":1,"id":2}, "id" finds 2 and "ID" finds 1. Nothing found, or a node that is no object,
// gives a missing node that still has its path, so lookups can be chained and a later failure
// names the full path, such as 'a.b'.
JsonNode JsonNode::Member(std::string_view name) const {
    const std::string path = _path.empty() ? std::string(name) : fmt::format("{}.{}", _path, name);
    const auto* value = Value(_value);
    if (value == nullptr || !value->is_object()) {
        return JsonNode(nullptr, _owner, path);
    }
    if (auto found = value->find(name); found != value->end()) {
        return JsonNode(&*found, _owner, path);
    }
    const auto lower = Platform::AsciiLower(name);
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (Platform::AsciiLower(it.key()) == lower) {
            return JsonNode(&it.value(), _owner, path);
        }
    }
    return JsonNode(nullptr, _owner, path);
}

// Zero for anything but an array, so a loop over the elements of a null or missing node does
// nothing.
std::size_t JsonNode::Size() const {
    const auto* value = Value(_value);
    return value != nullptr && value->is_array() ? value->size() : 0;
}

// Unchecked: the node must be an array and `index` below `Size()`.
JsonNode JsonNode::Element(std::size_t index) const {
    return JsonNode(&(*Value(_value))[index], _owner, fmt::format("{}[{}]", _path, index));
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Entries() const {
    std::vector<std::pair<std::string, JsonNode>> entries;
    const auto* value = Value(_value);
    if (value == nullptr || !value->is_object()) {
        return entries;
    }
    for (auto it = value->begin(); it != value->end(); ++it) {
        const std::string path = _path.empty() ? it.key() : fmt::format("{}.{}", _path, it.key());
        entries.emplace_back(it.key(), JsonNode(&it.value(), _owner, path));
    }
    return entries;
}

// Does not return, so the readers below may use the value after their check, and `out` keeps its
// old content on failure.
void JsonNode::Fail(std::string_view message) const {
    throw ModelConvertExecption(fmt::format("{} Path '{}'.", message, _path));
}

namespace {

template <typename Integer>
void ReadInteger(const JsonNode& node, const json* value, Integer& out) {
    if (value != nullptr) {
        // True for signed and unsigned values alike, hence the second test. The parser stores
        // numbers without a minus sign as unsigned, so each form is compared in its own 64-bit
        // type: 4294967295 fits std::uint32_t but is out of range for std::int32_t, and -1 fails
        // the lower bound of std::uint32_t.
        if (value->is_number_integer()) {
            if (value->is_number_unsigned()) {
                const auto number = value->get<std::uint64_t>();
                if (number <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) {
                    out = static_cast<Integer>(number);
                    return;
                }
            } else {
                const auto number = value->get<std::int64_t>();
                if (number >= static_cast<std::int64_t>(std::numeric_limits<Integer>::min()) &&
                    (number < 0 || static_cast<std::uint64_t>(number) <=
                                       static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()))) {
                    out = static_cast<Integer>(number);
                    return;
                }
            }
            node.Fail(fmt::format("Value {} is outside the range of the member.", value->dump()));
        }
        // A whole-valued fraction is accepted, as the wire sometimes sends 3.0 for 3.
        if (value->is_number_float()) {
            // For a 32-bit member 3.0 is stored as 3, while 3.5 and 5e9 end at "Expected an
            // integer." rather than at the range message.
            const double number = value->get<double>();
            if (std::trunc(number) == number && number >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
                number <= static_cast<double>(std::numeric_limits<Integer>::max())) {
                out = static_cast<Integer>(number);
                return;
            }
        }
    }
    node.Fail("Expected an integer.");
}

}  // namespace

void JsonNode::Read(std::int32_t& out) const {
    ReadInteger(*this, Value(_value), out);
}
void JsonNode::Read(std::int64_t& out) const {
    ReadInteger(*this, Value(_value), out);
}
void JsonNode::Read(std::uint32_t& out) const {
    ReadInteger(*this, Value(_value), out);
}

void JsonNode::Read(bool& out) const {
    const auto* value = Value(_value);
    if (value == nullptr || !value->is_boolean()) {
        Fail("Expected a boolean.");
    }
    out = value->get<bool>();
}

void JsonNode::Read(double& out) const {
    const auto* value = Value(_value);
    // Integers are accepted too, so 3 reads as 3.0.
    if (value == nullptr || !value->is_number()) {
        Fail("Expected a number.");
    }
    out = value->get<double>();
}

void JsonNode::Read(float& out) const {
    double number = 0;
    Read(number);
    out = static_cast<float>(number);
}

void JsonNode::Read(std::string& out) const {
    const auto* value = Value(_value);
    if (value == nullptr || !value->is_string()) {
        Fail("Expected a string.");
    }
    out = value->get<std::string>();
}

// Accepts any kind: the subtree is copied into a tree of its own, and a missing node becomes null.
void JsonNode::Read(Json& out) const {
    auto tree = std::make_shared<Json::Tree>();
    if (_value != nullptr) {
        tree->value = *Value(_value);
    }
    out = Json(std::move(tree));
}

// Runs before each key or value. `_first` has one entry per open container, true until something
// is written in it, and is empty at the top level, where no comma is due. For {"a":1,"b":2}, key a
// clears the flag, 1 follows its key and only resets `_afterKey`, and key b finds the flag false
// and puts the comma.
void JsonWriter::Separate() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_first.empty()) {
        if (!_first.back()) {
            _text += ',';
        }
        _first.back() = false;
    }
}

void JsonWriter::BeginObject() {
    // Must come before the push, so that the comma and flag concern the enclosing container and
    // not the new one.
    Separate();
    _text += '{';
    _first.push_back(true);
}

void JsonWriter::EndObject() {
    _text += '}';
    // Back to the enclosing container's flag. Each end needs its own begin, since popping an empty
    // stack is undefined.
    _first.pop_back();
}

void JsonWriter::BeginArray() {
    Separate();
    _text += '[';
    _first.push_back(true);
}

void JsonWriter::EndArray() {
    _text += ']';
    _first.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    // Writing the name as a string brings its comma, quotes and escapes; `_afterKey` is set only
    // afterwards, as `Separate` would otherwise consume it here.
    Write(name);
    _text += ':';
    _afterKey = true;
}

void JsonWriter::Null() {
    Separate();
    _text += "null";
}

void JsonWriter::Write(std::int64_t value) {
    Separate();
    _text += fmt::format("{}", value);
}

void JsonWriter::Write(std::uint64_t value) {
    Separate();
    _text += fmt::format("{}", value);
}

void JsonWriter::Write(bool value) {
    Separate();
    _text += value ? "true" : "false";
}

namespace {

// Gives the shortest digits that read back to the same value. Being a template, it formats a float
// as a float: 0.1f is written 0.1, not with the extra digits it has as a double.
template <typename Number>
void AppendNumber(std::string& text, Number value) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view number(buffer, result.ptr - buffer);
    text += number;
    // Keeps the number a fraction when read back: 3 becomes 3.0, while 0.5 and 1e+20 stay as they
    // are.
    if (number.find_first_of(".eE") == std::string_view::npos) {
        text += ".0";
    }
}

}  // namespace

void JsonWriter::Write(double value) {
    Separate();
    AppendNumber(_text, value);
}

void JsonWriter::Write(float value) {
    Separate();
    AppendNumber(_text, value);
}

void JsonWriter::Write(std::string_view value) {
    Separate();
    // The library does the quoting and escaping; invalid UTF-8 is replaced, as in `Dump`, so a bad
    // string does not make the write throw.
    _text += json(std::string(value)).dump(-1, ' ', false, json::error_handler_t::replace);
}

void JsonWriter::Write(const Json& value) {
    Separate();
    _text += value.Dump();
}

}  // namespace Ulvane
