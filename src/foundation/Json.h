#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

class JsonNode;

// A JSON value held as a tree: the raw-object and untyped members of records, and parsed
// input. Copies share one immutable tree, and equality is identity, as for lists.
class Json {
public:
    Json();                                    // null
    static Json Parse(std::string_view text);  // throws ModelConvertError on malformed or too deep input
    static Json Object();                      // {}

    bool IsNull() const;
    bool IsObject() const;
    std::string Dump() const;  // compact text
    JsonNode Root() const;

    bool operator==(const Json& other) const { return _tree == other._tree; }

    struct Tree;
    explicit Json(std::shared_ptr<const Tree> tree) : _tree(std::move(tree)) {}
    const Tree& Get() const { return *_tree; }

private:
    std::shared_ptr<const Tree> _tree;
};

// A read-only view of one value inside a `Json`, with the path it was reached by, so that
// failures can name the member. Cheap to copy; valid while its `Json` lives.
class JsonNode {
public:
    enum class Kind { Missing, Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Kind GetKind() const;
    bool IsMissing() const { return GetKind() == Kind::Missing; }
    bool IsNullOrMissing() const;
    const std::string& Path() const { return _path; }

    // A member by exact name, else by a name that differs only in letter case; Missing if none.
    JsonNode Member(std::string_view name) const;
    std::size_t Size() const;  // elements of an array
    JsonNode Element(std::size_t index) const;
    // The members of an object in their order; empty for anything else.
    std::vector<std::pair<std::string, JsonNode>> Entries() const;

    // Each throws ModelConvertError naming `Path()` when the value does not fit the type.
    void Read(std::int32_t& out) const;
    void Read(std::int64_t& out) const;
    void Read(std::uint32_t& out) const;
    void Read(bool& out) const;
    void Read(double& out) const;
    void Read(float& out) const;
    void Read(std::string& out) const;
    void Read(Json& out) const;  // the subtree, as a new tree

    [[noreturn]] void Fail(std::string_view message) const;

    JsonNode(const void* value, std::shared_ptr<const Json::Tree> owner, std::string path)
        : _value(value), _owner(std::move(owner)), _path(std::move(path)) {}

private:
    const void* _value;  // the library's value, or null when missing
    std::shared_ptr<const Json::Tree> _owner;
    std::string _path;
};

// Writes compact JSON text. Keys and values must alternate as JSON requires; the record
// writer guarantees that. Texts are escaped; invalid UTF-8 becomes U+FFFD.
class JsonWriter {
public:
    JsonWriter() { _text.reserve(256); }
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void Null();
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(bool value);
    void Write(double value);  // shortest round-trip form, always with a fraction part
    void Write(float value);   // the same, as a 32-bit number: 0.8f is 0.8
    void Write(std::string_view value);
    void Write(const Json& value);
    std::string Take() { return std::move(_text); }

private:
    void Separate();
    std::string _text;
    std::vector<bool> _first;  // per open container: no element written yet
    bool _afterKey = false;
};

}  // namespace Ulvane
