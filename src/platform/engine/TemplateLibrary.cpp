/*
 * Turns JSON text into a checked tree of nodes and builds scene objects from it. Parse reads the
 * text through a Reader, which checks members and gathers ids and references, so a tree kept in
 * the map has passed those checks; component types are looked up only when an instance is built.
 * Build works in two passes between BeginBuild and EndBuild: it creates the whole tree of objects
 * first and attaches components second, so a field can refer to an object further down the
 * document. A failure in either pass discards the partial instance before the error goes on.
 */
#include "platform/engine/TemplateLibrary.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateError.h"
#include "platform/engine/TemplateFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace Ulvane::Platform {

using Json = nlohmann::json;

namespace {

// Deeper documents are refused while parsing, so that reading and freeing them stays shallow.
constexpr int MaxDepth = 64;

}  // namespace

// The parsed form of one object. Building reads it as const, so the same tree can be built again
// and again. The defaults are what an object gets for a member its JSON leaves out, such as a
// scale of 1 on each axis.
struct TemplateLibrary::Node {
    struct Component {
        std::string type;
        bool enabled = true;
        // The component's JSON without type and enabled. Build hands TemplateFields a pointer to
        // it, so the node has to outlive the factory call that reads it.
        Json members;
        // Place in the document, such as children[0].components[1]. It is kept because the type
        // check and the factories report errors after the document itself is gone.
        std::string path;
    };
    std::string name;
    std::string id;
    std::string tag;
    int layer = 0;
    bool active = true;
    bool isStatic = false;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    std::vector<Component> components;
    std::vector<Node> children;
};

namespace {

// Holds what one parse gathers across the whole tree: the ids seen so far and the references still
// to be matched. References are only collected while reading, since an object may refer to an id
// that comes later. A Reader serves one document, as ids left from another would count as
// duplicates.
struct Reader {
    std::string_view name;
    std::set<std::string> ids;
    std::vector<std::pair<std::string, std::string>> references;  // id, path

    // Messages have the form name: path: problem, for example "template: children[0].layer:
    // expected an integer from 0 to 31". The root's own path is empty and is shown as (root).
    [[noreturn]] void Fail(const std::string& path, std::string_view problem) const {
        throw TemplateError(fmt::format("{}: {}: {}", name, path.empty() ? "(root)" : path, problem));
    }

    // The empty root path adds no dot, so a member of the root reads "layer" and not ".layer".
    static std::string Join(const std::string& path, std::string_view member) {
        return path.empty() ? std::string(member) : fmt::format("{}.{}", path, member);
    }

    glm::vec3 ReadVector(const Json& value, const std::string& path) const {
        // The array and size tests must come first: the element accesses after them are not range
        // checked on a const array.
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Fail(path, "expected an array of three numbers");
        }
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }

    // Returns a reference into the JSON value, so it is good only while the document lives; the
    // callers here copy the text at once.
    const std::string& ReadText(const Json& value, const std::string& path) const {
        if (!value.is_string()) {
            Fail(path, "expected a text");
        }
        return value.get_ref<const std::string&>();
    }

    // Goes down through nested objects and arrays, so a reference deep inside a component's fields
    // is found too. The depth limit applied while parsing bounds the recursion.
    void CollectReferences(const Json& value, const std::string& path) {
        if (value.is_object()) {
            // Only an object whose sole member is ref counts as a reference; with a second member
            // beside it, it is walked as ordinary data. A target of {"ref": "head"} in the root's
            // first component stores the pair "head" and "components[0].target".
            if (value.size() == 1 && value.contains("ref")) {
                references.emplace_back(ReadText(value["ref"], Join(path, "ref")), path);
                return;
            }
            for (const auto& [key, member] : value.items()) {
                CollectReferences(member, Join(path, key));
            }
        } else if (value.is_array()) {
            for (std::size_t index = 0; index < value.size(); ++index) {
                CollectReferences(value[index], fmt::format("{}[{}]", path, index));
            }
        }
    }

    // Handles type and enabled here and leaves the other members for the factory, since what they
    // mean depends on the type.
    void ReadComponent(const Json& value, const std::string& path, TemplateLibrary::Node& node) {
        if (!value.is_object()) {
            Fail(path, "expected an object");
        }
        TemplateLibrary::Node::Component component;
        component.path = path;
        // The key has to be tested first, because operator[] on a const JSON object requires it to
        // exist.
        if (!value.contains("type")) {
            Fail(Join(path, "type"), "missing");
        }
        component.type = ReadText(value["type"], Join(path, "type"));
        if (value.contains("enabled")) {
            if (!value["enabled"].is_boolean()) {
                Fail(Join(path, "enabled"), "expected true or false");
            }
            component.enabled = value["enabled"].get<bool>();
        }
        // A copy, so that the two members can be erased while the document stays as read. Erasing
        // an absent enabled does nothing.
        component.members = value;
        component.members.erase("type");
        component.members.erase("enabled");
        CollectReferences(component.members, path);
        node.components.push_back(std::move(component));
    }

    // Fills a node in two rounds: first its own members, then components and children, going down
    // into each child. A member name it does not know is an error, so a misspelt key is reported
    // with its path instead of being ignored.
    void ReadNode(const Json& value, const std::string& path, TemplateLibrary::Node& node) {
        if (!value.is_object()) {
            Fail(path, "expected an object");
        }
        if (!value.contains("name")) {
            Fail(Join(path, "name"), "missing");
        }
        for (const auto& [key, member] : value.items()) {
            const auto at = Join(path, key);
            if (key == "name") {
                node.name = ReadText(member, at);
            } else if (key == "id") {
                node.id = ReadText(member, at);
                // insert gives false when the id is already there. The set spans the whole
                // template, so the same id in two separate branches is refused as well.
                if (!ids.insert(node.id).second) {
                    Fail(at, fmt::format("the id \"{}\" is used twice", node.id));
                }
            } else if (key == "tag") {
                node.tag = ReadText(member, at);
            } else if (key == "layer") {
                // The range is tested on 64 bits before the value is narrowed, so 4294967296 is
                // refused instead of ending up as some int within the range.
                if (!member.is_number_integer() || member.get<std::int64_t>() < 0 || member.get<std::int64_t>() > 31) {
                    Fail(at, "expected an integer from 0 to 31");
                }
                node.layer = member.get<int>();
            } else if (key == "active") {
                if (!member.is_boolean()) {
                    Fail(at, "expected true or false");
                }
                node.active = member.get<bool>();
            } else if (key == "static") {
                if (!member.is_boolean()) {
                    Fail(at, "expected true or false");
                }
                node.isStatic = member.get<bool>();
            } else if (key == "position") {
                node.position = ReadVector(member, at);
            } else if (key == "rotation") {
                node.rotation = ReadVector(member, at);
            } else if (key == "scale") {
                node.scale = ReadVector(member, at);
            } else if (key != "components" && key != "children") {
                Fail(at, "unknown member");
            }
        }
        // After the object's own members, so that ids count in document order.
        for (const char* key : {"components", "children"}) {
            if (!value.contains(key)) {
                continue;
            }
            const auto& member = value[key];
            const auto at = Join(path, key);
            if (!member.is_array()) {
                Fail(at, "expected an array");
            }
            for (std::size_t index = 0; index < member.size(); ++index) {
                const auto item = fmt::format("{}[{}]", at, index);
                if (std::string_view(key) == "components") {
                    ReadComponent(member[index], item, node);
                } else {
                    // The reference from emplace_back stays good while the child is read, because
                    // the recursion adds to the child's own lists and not to this one.
                    ReadNode(member[index], item, node.children.emplace_back());
                }
            }
        }
    }
};

// Goes over the whole tree before anything is created, so an unknown type deep down throws while
// there is nothing to undo. Build uses the result of Find without a test and relies on this pass.
void CheckTypes(const TemplateLibrary::Node& node, const ComponentRegistry& components, std::string_view name) {
    for (const auto& component : node.components) {
        if (!components.Contains(component.type)) {
            throw TemplateError(
                fmt::format("{}: {}.type: unknown component type \"{}\"", name, component.path, component.type));
        }
    }
    for (const auto& child : node.children) {
        CheckTypes(child, components, name);
    }
}

}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine, ComponentRegistry& components, Resources& resources)
    : _engine(engine), _components(components), _resources(resources) {}

TemplateLibrary::~TemplateLibrary() = default;

std::shared_ptr<const TemplateLibrary::Node> TemplateLibrary::Parse(std::string_view name,
                                                                    std::string_view json) const {
    Json document;
    try {
        // The callback runs while the parser works, so throwing from it stops a deep document
        // early instead of after it has been built. Returning true keeps the parsed value.
        document = Json::parse(json, [&](int depth, Json::parse_event_t, Json&) {
            if (depth > MaxDepth) {
                throw TemplateError(fmt::format("{}: nested deeper than {} levels", name, MaxDepth));
            }
            return true;
        });
    } catch (const Json::exception& error) {
        throw TemplateError(fmt::format("{}: not valid JSON: {}", name, error.what()));
    }
    Reader reader{.name = name};
    auto root = std::make_shared<Node>();
    reader.ReadNode(document, "", *root);
    // The whole document has been read by now, so a reference to a later object is found. An
    // unknown id is reported at the path of the field that holds it.
    for (const auto& [id, path] : reader.references) {
        if (!reader.ids.contains(id)) {
            reader.Fail(path, fmt::format("no object of this template has the id \"{}\"", id));
        }
    }
    return root;
}

void TemplateLibrary::Add(std::string name, std::string_view json) {
    // Parsing comes before the map is touched, so when it throws, an earlier template of the same
    // name stays in place. When it succeeds, the new tree replaces the old one.
    auto root = Parse(name, json);
    _templates[std::move(name)] = std::move(root);
}

// For a resource this tells only that the name exists; whether its text is a valid template shows
// when it is instantiated.
bool TemplateLibrary::Contains(std::string_view name) const {
    return _templates.find(name) != _templates.end() || _resources.Contains(name);
}

SceneObject& TemplateLibrary::Instantiate(std::string_view name, SceneObject* parent) {
    if (const auto found = _templates.find(name); found != _templates.end()) {
        return Build(found->second, name, parent);
    }
    // Resource text is parsed on each call and the tree is not put into the map. Adding the
    // template once spares that work.
    if (const auto* text = _resources.Load(name)) {
        return Build(Parse(name, *text), name, parent);
    }
    throw TemplateError(fmt::format("{}: no such template", name));
}

SceneObject& TemplateLibrary::InstantiateText(std::string_view json, SceneObject* parent, std::string_view name) {
    return Build(Parse(name, json), name, parent);
}

SceneObject& TemplateLibrary::Build(const std::shared_ptr<const Node>& root, std::string_view name,
                                    SceneObject* parent) {
    // Comes before BeginBuild, so a throw here leaves no open build to close.
    CheckTypes(*root, _components, name);
    TemplateFields::Instances objects;
    // Nodes with their objects in creation order, a parent before its children. The component pass
    // follows this list instead of walking the tree again.
    std::vector<std::pair<const Node*, SceneObject*>> made;
    SceneObject* instance = nullptr;
    // A lambda cannot name itself, so it is passed to itself as the first argument to recurse.
    const auto create = [&](const auto& self, const Node& node, SceneObject* under) -> SceneObject& {
        auto& object = _engine.CreateObject(node.name, under);
        // Keeps the first object made, which is the root. It is set here and not from the return
        // value, so the handler below can discard a partial tree when creating a child throws.
        instance = instance != nullptr ? instance : &object;
        object.SetTag(node.tag);
        object.SetLayer(node.layer);
        object.SetActive(node.active);
        object.SetStatic(node.isStatic);
        auto& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalEulerAngles(node.rotation);
        transform.SetLocalScale(node.scale);
        if (!node.id.empty()) {
            objects[node.id] = &object;
        }
        made.emplace_back(&node, &object);
        for (const auto& child : node.children) {
            self(self, child, &object);
        }
        return object;
    };
    _engine.BeginBuild();
    try {
        create(create, *root, parent);
        for (const auto& [node, object] : made) {
            for (const auto& component : node->components) {
                // A factory may add several behaviours or none, so the count before the call marks
                // where its own begin. With 2 before and 4 after, a component with enabled false
                // has indexes 2 and 3 switched off.
                const auto before = object->BehaviourCount();
                const TemplateFields fields(&component.members, objects, fmt::format("{}: {}", name, component.path));
                try {
                    (*_components.Find(component.type))(*object, fields);
                } catch (const TemplateError&) {
                    // A TemplateError passes unchanged, while other standard exceptions become one
                    // with the component's path in front.
                    throw;
                } catch (const std::exception& error) {
                    throw TemplateError(fmt::format("{}: {}", fields.Path(), error.what()));
                }
                for (auto index = before; !component.enabled && index < object->BehaviourCount(); ++index) {
                    object->_behaviours[index]->SetEnabled(false);
                }
            }
        }
    } catch (...) {
        // Null when not even the root was made. The discard comes before EndBuild, so the
        // half-built objects are given up while the build is still open.
        if (instance != nullptr) {
            _engine.Discard(*instance);
        }
        _engine.EndBuild();
        throw;
    }
    // Stands outside the try block, so an exception from it does not lead to a second EndBuild.
    _engine.EndBuild();
    return *instance;
}

}  // namespace Ulvane::Platform
