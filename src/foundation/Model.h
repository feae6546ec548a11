#pragma once
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/ModelConvertExecption.h"

#include <fmt/format.h>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// Declares a struct as a record: its members, in wire order, under their own names. Every
// member is required unless its type is std::optional. Reading, writing, equality, hash and
// text form come from here, once for all records.
#define ULVANE_RECORD(Type, ...)                                                   \
    BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))                                 \
    [[maybe_unused]] inline constexpr std::string_view RecordNameOf(const Type*) { \
        return #Type;                                                              \
    }

// The same for a record template or a record with a base, inside its body.
#define ULVANE_RECORD_IN_BODY(Type, ...)                          \
    BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ())         \
    friend constexpr std::string_view RecordNameOf(const Type*) { \
        return #Type;                                             \
    }

namespace Ulvane {

template <typename T>
concept Record = boost::describe::has_describe_members<T>::value;

// A record without members: "{}" on the wire; arguments of calls that take none and the
// answer of calls whose answer is not used. Reads any object.
struct EmptyModel {};
BOOST_DESCRIBE_STRUCT(EmptyModel, (), ())
[[maybe_unused]] inline constexpr std::string_view RecordNameOf(const EmptyModel*) {
    return "EmptyModel";
}

namespace Detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<List<T>> : std::true_type {};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename T>
struct IsMap<std::map<std::string, T>> : std::true_type {};

template <typename T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public>;

// A member's name on the wire: its own, less the trailing underscore that a keyword takes.
constexpr std::string_view WireName(std::string_view name) {
    return !name.empty() && name.back() == '_' ? name.substr(0, name.size() - 1) : name;
}

template <typename T>
bool IsNullJson(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value.IsNull();
    } else {
        return false;
    }
}

[[noreturn]] void FailRequiredMissing(const JsonNode& node, std::string_view name);
[[noreturn]] void FailRequiredNull(const JsonNode& node, std::string_view name);
[[noreturn]] void FailWriteNull(std::string_view name);

template <typename T>
void WriteValue(JsonWriter& writer, const T& value, std::string_view name);
template <typename T>
void ReadValue(const JsonNode& node, T& out, std::string_view name);
std::vector<std::pair<std::string, JsonNode>> ObjectEntries(const Json& tree);
template <typename Map>
void ReadMapEntries(const Json& tree, Map& out);

template <typename T>
void WriteValue(JsonWriter& writer, const T& value, std::string_view name) {
    if constexpr (IsOptional<T>::value) {
        if (value && !IsNullJson(*value)) {
            WriteValue(writer, *value, name);
        } else {
            writer.Null();
        }
    } else if constexpr (IsShared<T>::value) {
        if (!value) {
            FailWriteNull(name);
        }
        WriteValue(writer, *value, name);
    } else if constexpr (std::is_same_v<T, Json>) {
        if (value.IsNull()) {
            FailWriteNull(name);
        }
        writer.Write(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Write(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Write(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Write(static_cast<double>(value));
    } else if constexpr (std::is_unsigned_v<T>) {
        writer.Write(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        writer.Write(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        writer.Write(std::string_view(value));
    } else if constexpr (IsList<T>::value) {
        writer.BeginArray();
        for (const auto& item : value) {
            WriteValue(writer, item, name);
        }
        writer.EndArray();
    } else if constexpr (IsMap<T>::value) {
        writer.BeginObject();
        for (const auto& [key, item] : value) {
            writer.Key(key);
            WriteValue(writer, item, key);
        }
        writer.EndObject();
    } else {
        static_assert(Record<T>, "not a record member type");
        writer.BeginObject();
        boost::mp11::mp_for_each<Members<T>>([&](auto member) {
            writer.Key(WireName(member.name));
            WriteValue(writer, value.*member.pointer, WireName(member.name));
        });
        writer.EndObject();
    }
}

template <typename T>
void ReadValue(const JsonNode& node, T& out, std::string_view name) {
    if constexpr (IsOptional<T>::value) {
        if (node.IsNullOrMissing()) {
            out.reset();
        } else {
            ReadValue(node, out.emplace(), name);
        }
    } else if constexpr (IsShared<T>::value) {
        out = std::make_shared<typename T::element_type>();
        ReadValue(node, *out, name);
    } else if constexpr (std::is_same_v<T, Json> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        node.Read(out);
    } else if constexpr (IsList<T>::value) {
        if (node.GetKind() != JsonNode::Kind::Array) {
            node.Fail("Expected an array.");
        }
        T list;
        list.Items().resize(node.Size());
        for (std::size_t i = 0; i < node.Size(); ++i) {
            ReadValue(node.Element(i), list[i], name);
        }
        out = list;
    } else if constexpr (IsMap<T>::value) {
        if (node.GetKind() != JsonNode::Kind::Object) {
            node.Fail("Expected an object.");
        }
        Json tree;
        node.Read(tree);
        out.clear();
        ReadMapEntries(tree, out);
    } else {
        static_assert(Record<T>, "not a record member type");
        if (node.GetKind() != JsonNode::Kind::Object) {
            node.Fail("Expected an object.");
        }
        boost::mp11::mp_for_each<Members<T>>([&](auto member) {
            using Member = std::remove_cvref_t<decltype(out.*member.pointer)>;
            const auto name = WireName(member.name);
            const auto child = node.Member(name);
            if constexpr (!IsOptional<Member>::value) {
                if (child.IsMissing()) {
                    FailRequiredMissing(child, name);
                }
                if (child.GetKind() == JsonNode::Kind::Null) {
                    FailRequiredNull(child, name);
                }
            }
            ReadValue(child, out.*member.pointer, name);
        });
    }
}

template <typename Map>
void ReadMapEntries(const Json& tree, Map& out) {
    for (const auto& [key, child] : ObjectEntries(tree)) {
        ReadValue(child, out[key], key);
    }
}

void AppendText(std::string& text, const Json& value);

template <typename T>
void AppendText(std::string& text, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value) {
            AppendText(text, *value);
        }
    } else if constexpr (IsShared<T>::value) {
        if (value) {
            AppendText(text, *value);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        text += value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        text += fmt::format("{}", value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        text += std::string_view(value);
    } else if constexpr (IsList<T>::value) {
        text += fmt::format("List[{}]", value.size());
    } else if constexpr (IsMap<T>::value) {
        text += fmt::format("Map[{}]", value.size());
    } else {
        text += RecordNameOf(static_cast<const T*>(nullptr));
        text += " { ";
        bool first = true;
        boost::mp11::mp_for_each<Members<T>>([&](auto member) {
            if (!first) {
                text += ", ";
            }
            first = false;
            text += WireName(member.name);
            text += " = ";
            AppendText(text, value.*member.pointer);
        });
        text += first ? "}" : " }";
    }
}

template <typename T>
std::size_t HashOf(const T& value) {
    if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        return value ? HashOf(*value) : 0;
    } else if constexpr (std::is_same_v<T, Json>) {
        return std::hash<const void*>{}(&value.Get());
    } else if constexpr (IsList<T>::value) {
        return std::hash<const void*>{}(&value.Items());
    } else if constexpr (IsMap<T>::value) {
        return value.size();
    } else if constexpr (Record<T>) {
        auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(RecordNameOf(&value)));
        boost::mp11::mp_for_each<Members<T>>([&](auto member) {
            hash = hash * static_cast<std::uint32_t>(-1521134295) +
                   static_cast<std::uint32_t>(HashOf(value.*member.pointer));
        });
        return hash;
    } else {
        return std::hash<T>{}(value);
    }
}

}  // namespace Detail

// Member-wise equality: numbers, texts and nested records by value, lists and JSON trees by
// identity. Found by argument-dependent lookup for every record of the module.
template <Record T>
bool operator==(const T& left, const T& right) {
    bool equal = true;
    boost::mp11::mp_for_each<Detail::Members<T>>(
        [&](auto member) { equal = equal && left.*member.pointer == right.*member.pointer; });
    return equal;
}

// Compact JSON text; throws ModelConvertExecption when a required member holds nothing.
template <Record T>
std::string ToJsonString(const T& record) {
    JsonWriter writer;
    Detail::WriteValue(writer, record, "");
    return writer.Take();
}

template <Record T>
Json ToJsonObject(const T& record) {
    return Json::Parse(ToJsonString(record));
}

// Reads a record; throws ModelConvertExecption naming the member that does not fit.
template <Record T>
T FromJsonObject(const Json& json) {
    if (!json.IsObject()) {
        throw ModelConvertExecption();
    }
    T record;
    Detail::ReadValue(json.Root(), record, "");
    return record;
}

template <Record T>
T FromJsonString(std::string_view text) {
    return FromJsonObject<T>(Json::Parse(text));
}

// "Type { name = value, ... }", for logs.
template <Record T>
std::string ToString(const T& record) {
    std::string text;
    Detail::AppendText(text, record);
    return text;
}

template <Record T>
std::size_t HashOf(const T& record) {
    return Detail::HashOf(record);
}

// A record read back as a map of plain values: integers as int64, fractions as double,
// texts, booleans, absent for null, and nested objects and arrays as JSON trees.
using PlainValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, Json>;
std::map<std::string, PlainValue> ToDictionary(const Json& object);
PlainValue ToPlainValue(const JsonNode& node);

template <Record T>
std::map<std::string, PlainValue> ToDictionary(const T& record) {
    return ToDictionary(ToJsonObject(record));
}

}  // namespace Ulvane
