/*
 * Reads "figures.json" and turns it into the avatars' packaged assets: rigged GLB models with
 * clips, suits, faces, face materials, SVG icons, object templates and two JSON catalogues. Data
 * flows from the parsed JSON through a skeleton and a mesh builder into a GLB document, whose
 * bytes are queued as entries and handed back in one list. Meshes, skins and clips refer to bones
 * by index, so they all depend on the one bone order that is fixed when a figure is read.
 * Materials, prop names and clip names are gathered before the figures and the action catalogue
 * that are checked against them. Any fault in the input stops the run with an error that names the
 * item being made.
 */
#include "FigureGenerator.h"

#include "GlbWriter.h"
#include "MeshBuilder.h"
#include "PackError.h"
#include "ReadFile.h"
#include "SvgRenderer.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string_view>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float Pi = std::numbers::pi_v<float>;
// The rate at which clips are baked into keys. A clip of 2.5 seconds gets 50 steps, thus 51 keys
// for each bone it moves; a higher rate gives smoother curves and larger models.
constexpr float FramesPerSecond = 20;

// The search goes on behind the text just put in, so a value that itself contains the searched
// text is not replaced again and cannot make the loop run on. The searched text must not be empty;
// Picture passes a key wrapped in double braces.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Exactly three elements are accepted. An element that is no number makes the JSON library throw
// its own exception, which Generator::Run reports in the same way as a PackError.
glm::vec3 Vec3(const Json& value) {
    if (!value.is_array() || value.size() != 3) {
        throw PackError("expected three numbers, found " + value.dump());
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

glm::vec4 Colour(const Json& value) {
    const auto text = value.get<std::string>();
    // The length and the digits are checked before std::stoi sees the text, because std::stoi
    // alone would accept a sign, a leading space or a trailing non-digit within a pair.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        throw PackError("expected a colour \"#rrggbb\", found " + value.dump());
    }
    // Each channel takes two digits from the given index and scales them to 0 to 1. "#ff8000"
    // gives 1, 128 / 255 = 0.502 and 0; alpha is fixed at 1.
    const auto channel = [&](int at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), 1.0f};
}

glm::quat Euler(glm::vec3 degrees) {
    const auto r = glm::radians(degrees);
    // A quaternion product applies its right-hand factor first, so a point turns about x, then y,
    // then z. Shapes and clips both take their angles through here and so share this order.
    return glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
           glm::angleAxis(r.x, glm::vec3(1, 0, 0));
}

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// size and the sign is put back. Sines and cosines on the far side of a shape are negative and
// need this.
float SignedPower(float value, float power) {
    return std::copysign(std::pow(std::abs(value), power), value);
}

// Eases from 0 to 1 with no slope at either end, so blends and poses start and stop softly. An
// input of 0.25 gives 0.0625 * 2.5 = 0.15625; input outside 0 to 1 is held at the nearer end.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Left and right parts are written once; the other side swaps "L_" and "R_" and flips x.
std::string MirrorName(const std::string& name) {
    if (name.starts_with("L_")) {
        return "R_" + name.substr(2);
    }
    if (name.starts_with("R_")) {
        return "L_" + name.substr(2);
    }
    return name;
}

// A list in which a parent stands before its children, since ReadFigure looks the parent up before
// it appends the child. AddSkeleton relies on that order. The index of a bone here is also its
// joint index in skins.
struct Skeleton {
    struct Bone {
        std::string name;
        int parent = -1;
        // Given in figure space and not relative to the parent. Bones have no rotation at rest, so
        // plain subtraction of two positions gives the offset between them.
        glm::vec3 position{0.0f};  // in the figure, at rest
    };
    std::vector<Bone> bones;

    int Find(const std::string& name) const {
        for (std::size_t index = 0; index < bones.size(); ++index) {
            if (bones[index].name == name) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
    // For names that must exist: it turns the -1 of Find into an error, so the result can be used
    // as an index without a further check.
    int Need(const std::string& name) const {
        const int index = Find(name);
        if (index < 0) {
            throw PackError(fmt::format("there is no bone or holder \"{}\"", name));
        }
        return index;
    }
};

// How a shape is built: its side (mirrored or not) and, for parts that ride on one object,
// the place that their coordinates are taken from.
struct Placement {
    const Skeleton* skeleton = nullptr;
    bool mirror = false;
    // Subtracted from finished points, so that vertices are stored relative to the node that
    // carries the part. It stays zero for skinned meshes, whose vertices are kept in figure space.
    glm::vec3 origin{0.0f};
};

glm::vec3 PointOf(const Json& value, const Placement& place) {
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        // A point may be given as the name of a bone or holder. On the mirrored side the opposite
        // bone is looked up and its position is used as it stands; flipping x as well would bring
        // the point back to the first side. A name without a side prefix gives the same place for
        // both.
        return place.skeleton
            ->bones[static_cast<std::size_t>(place.skeleton->Need(place.mirror ? MirrorName(name) : name))]
            .position;
    }
    auto point = Vec3(value);
    if (place.mirror) {
        point.x = -point.x;
    }
    return point;
}

glm::quat RotationOf(const Json& shape, const Placement& place) {
    if (!shape.contains("rotate")) {
        return glm::quat(1, 0, 0, 0);
    }
    auto degrees = Vec3(shape["rotate"]);
    if (place.mirror) {
        // A reflection in the plane x = 0 reverses turns about y and z but keeps those about x.
        // Written angles of 10, 20 and 30 degrees become 10, -20 and -30 on the other side.
        degrees.y = -degrees.y;
        degrees.z = -degrees.z;
    }
    return Euler(degrees);
}

// The colour of a vertex: a base colour, bands along an axis and a front panel.
glm::vec4 PaintAt(const Json& paint, const MeshBuilder::Vertex& vertex, bool mirror) {
    if (paint.is_string()) {
        return Colour(paint);
    }
    auto colour = Colour(paint.at("color"));
    glm::vec3 at = vertex.position;
    // Paint is written for the unmirrored side, so x is flipped back before it is compared. A band
    // by "x" then colours matching places on both sides.
    if (mirror) {
        at.x = -at.x;
    }
    // Bands are tried in the written order and a later match replaces an earlier one, so a narrow
    // stripe belongs after the broad band it lies on. Both limits are inclusive, and a missing
    // limit leaves that end open.
    for (const auto& band : paint.value("bands", Json::array())) {
        const auto by = band.value("by", "y");
        const float value = by == "along" ? vertex.along : by == "x" ? at.x : by == "z" ? at.z : at.y;
        if (value >= band.value("from", -1e9f) && value <= band.value("to", 1e9f)) {
            colour = Colour(band.at("color"));
        }
    }
    // The panel is tested last and so covers the bands. Its "width" is measured from the middle to
    // one side: 0.06 paints x from -0.06 to 0.06. The test on z keeps the paint off the back.
    if (paint.contains("front")) {
        const auto& front = paint["front"];
        if (std::abs(at.x) < front.at("width").get<float>() && at.z > front.value("z", 0.0f) &&
            at.y >= front.value("from", -1e9f) && at.y <= front.value("to", 1e9f)) {
            colour = Colour(front.at("color"));
        }
    }
    return colour;
}

// Skin weights: one bone, or a blend along the anchors of "weights" (at most two bones a vertex).
void WeighAt(const Json& shape, MeshBuilder::Vertex& vertex, const Placement& place,
             const std::map<std::string, int>& joints) {
    const auto jointOf = [&](const std::string& given) {
        const auto name = place.mirror ? MirrorName(given) : given;
        const auto found = joints.find(name);
        if (found == joints.end()) {
            // The map holds bones but no holders, so a weight that names a holder ends here too.
            throw PackError(fmt::format("there is no bone \"{}\"", name));
        }
        return static_cast<std::uint16_t>(found->second);
    };
    // A shape with "bone" follows that bone stiffly, and its "weights" are then not read at all.
    if (shape.contains("bone")) {
        vertex.joints = {jointOf(shape["bone"].get<std::string>()), 0, 0, 0};
        vertex.weights = {1, 0, 0, 0};
        return;
    }
    const auto& weights = shape.at("weights");
    const auto by = weights.value("by", "along");
    const float value = by == "y" ? vertex.position.y : vertex.along;
    const auto& anchors = weights.at("anchors");
    if (anchors.empty()) {
        throw PackError("'weights' has no anchors");
    }
    std::size_t next = 0;
    // Anchors must be written in rising order, since the search stops at the first one that is not
    // below the value. A value equal to an anchor therefore ends a span there and belongs wholly
    // to that anchor's bone.
    while (next < anchors.size() && anchors[next][0].get<float>() < value) {
        ++next;
    }
    // Below the first anchor or above the last there is nothing to blend with, so the end anchor's
    // bone takes the full weight. The round caps of tubes, which run below 0 and above 1, come out
    // this way when the anchors lie within 0 to 1.
    if (next == 0 || next == anchors.size()) {
        const auto& anchor = anchors[next == 0 ? 0 : anchors.size() - 1];
        vertex.joints = {jointOf(anchor[1].get<std::string>()), 0, 0, 0};
        vertex.weights = {1, 0, 0, 0};
        return;
    }
    const auto& low = anchors[next - 1];
    const auto& high = anchors[next];
    const float span = high[0].get<float>() - low[0].get<float>();
    // With anchors at 0.4 and 0.6, a value of 0.45 lies a quarter of the way; easing makes that
    // 0.15625, so the lower bone weighs 0.84375 and the upper one 0.15625. The two weights add up
    // to 1.
    const float t = span > 0 ? Smooth((value - low[0].get<float>()) / span) : 1.0f;
    const auto a = jointOf(low[1].get<std::string>());
    const auto b = jointOf(high[1].get<std::string>());
    // Neighbouring anchors may name the same bone to hold a stretch stiff. The vertex then gets
    // one full influence instead of the same joint listed twice.
    if (a == b) {
        vertex.joints = {a, 0, 0, 0};
        vertex.weights = {1, 0, 0, 0};
    } else {
        vertex.joints = {a, b, 0, 0};
        vertex.weights = {1 - t, t, 0, 0};
    }
}

// Adds one shape ("ellipsoid", "tube" or "torus") and returns the index of its first vertex.
std::size_t AddSurface(MeshBuilder& mesh, const Json& shape, const Placement& place) {
    // Columns and rows, given as a pair; a list of any other length is ignored in favour of the
    // defaults. Tubes use the column count alone, since their rows follow from the profile.
    const auto segments = shape.value("segments", Json::array());
    const auto columnsOr = [&](int fallback) { return segments.size() == 2 ? segments[0].get<int>() : fallback; };
    const auto rowsOr = [&](int fallback) { return segments.size() == 2 ? segments[1].get<int>() : fallback; };
    // Applies to ellipsoids and tori. A tube takes its direction from its two ends and does not
    // use it.
    const auto rotation = RotationOf(shape, place);
    const auto origin = place.origin;
    if (shape.contains("ellipsoid")) {
        const auto& e = shape["ellipsoid"];
        const auto centre = PointOf(e.at("center"), place);
        const auto radii = Vec3(e.at("radii"));
        const float power = e.value("power", 1.0f);
        // Latitude from the top, reaching "front" degrees at the front (+z) and "back" behind.
        const float top = glm::radians(e.value("top", 0.0f));
        const float front = glm::radians(e.value("front", 180.0f));
        // Without "back" the lower edge is level all round, at the latitude of "front".
        const float back = glm::radians(e.value("back", e.value("front", 180.0f)));
        const float arcFrom = glm::radians(e.value("arc_from", -90.0f));
        const float arcTo = glm::radians(e.value("arc_to", 270.0f));
        const bool mirror = place.mirror;
        return mesh.Surface(
            columnsOr(12), rowsOr(8),
            [=](float u, float v) {
                // With the default arc, u starts behind the figure at -90 degrees, passes the +x
                // side at 0 and the front at 90, and closes behind at 270. The seam where the
                // first and last columns meet is thus at the back.
                float phi = arcFrom + (arcTo - arcFrom) * u;
                const float facing = (1 + std::sin(phi)) / 2;
                // Moves the lower edge from "back" to "front" as the column turns forward, and
                // squaring keeps the longer front part narrow. With front 180 and back 90, a
                // column at the side has facing 0.5 and ends at 90 + 90 * 0.25 = 112.5 degrees.
                const float bottom = back + (front - back) * facing * facing;
                const float theta = top + (bottom - top) * v;
                if (mirror) {
                    // Replacing the angle by its supplement negates the cosine and keeps the sine,
                    // so x flips while z and the lower edge stay. Together with the mirrored
                    // rotation this gives a true reflection of the shape.
                    phi = Pi - phi;
                }
                // A power of 1 gives a plain ellipsoid, and a smaller one makes it boxier: with
                // power 0.5 a cosine of 0.25 becomes 0.5, which pushes the point outwards. The
                // radii still bound the shape.
                glm::vec3 local(radii.x * SignedPower(std::sin(theta), power) * SignedPower(std::cos(phi), power),
                                radii.y * SignedPower(std::cos(theta), power),
                                radii.z * SignedPower(std::sin(theta), power) * SignedPower(std::sin(phi), power));
                return glm::vec4(centre + rotation * local - origin, v);
            },
            [=](float, float) { return centre - origin; });
    }
    if (shape.contains("tube")) {
        const auto& tube = shape["tube"];
        const auto from = PointOf(tube.at("from"), place);
        const auto to = PointOf(tube.at("to"), place);
        const float length = glm::distance(from, to);
        // Both the axis and the cap positions are divided by the length, so coinciding ends must
        // be refused first.
        if (length <= 0) {
            throw PackError("a tube's ends coincide");
        }
        const auto axis = (to - from) / length;
        // The cross product with a nearly parallel vector would be close to zero and could not be
        // normalised, so an axis that runs close to z is crossed with x instead. For an upright
        // tube the side comes out along x and the depth axis along z, so "width" scales x and
        // "depth" scales z.
        const auto reference = std::abs(axis.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        const auto side = glm::normalize(glm::cross(axis, reference));
        const auto depthAxis = glm::cross(side, axis);
        const float width = tube.value("width", 1.0f);
        const float depth = tube.value("depth", 1.0f);
        // Profile points (along, radius); a plain radius pair gets round caps.
        std::vector<glm::vec2> profile;
        if (tube.contains("profile")) {
            for (const auto& point : tube["profile"]) {
                profile.emplace_back(point[0].get<float>(), point[1].get<float>());
            }
        } else {
            const auto radius = tube.at("radius");
            const float a = radius[0].get<float>();
            const float b = radius[1].get<float>();
            constexpr int Cap = 3;
            for (int step = 0; step <= Cap; ++step) {
                const float angle = Pi / 2 * static_cast<float>(Cap - step) / Cap;
                // The first coordinate is a fraction of the length but the radius is an absolute
                // size, hence the division that keeps the cap round. With radius 0.1 and length
                // 0.5 the cap starts at -0.2 with radius 0 and widens to 0.1 at 0.
                profile.emplace_back(-std::sin(angle) * a / length, std::cos(angle) * a);
            }
            // Two rings at one third and two thirds of the length, with the radius running evenly
            // between the ends. The caps add four rings each, so a plain tube has ten profile
            // points and nine rows.
            for (int step = 1; step < 3; ++step) {
                const float t = static_cast<float>(step) / 3;
                profile.emplace_back(t, a + (b - a) * t);
            }
            for (int step = 0; step <= Cap; ++step) {
                const float angle = Pi / 2 * static_cast<float>(step) / Cap;
                profile.emplace_back(1 + std::sin(angle) * b / length, std::cos(angle) * b);
            }
        }
        if (profile.size() < 2) {
            throw PackError("a tube's profile needs two points");
        }
        // One row joins two neighbouring profile points, so the grid's rows land exactly on the
        // written points.
        const int rows = static_cast<int>(profile.size()) - 1;
        return mesh.Surface(
            columnsOr(8), rows,
            [=](float u, float v) {
                // Turns the row's fraction back into its index. Rounding matters: a product a hair
                // below a whole number would be cut down to the previous row by a plain cast.
                const auto row = static_cast<std::size_t>(std::lround(v * static_cast<float>(rows)));
                const auto point = profile[row];
                const float phi = 2 * Pi * u;
                const auto at = from + axis * (point.x * length) +
                                point.y * (std::cos(phi) * width * side + std::sin(phi) * depth * depthAxis);
                // The fourth number is the profile's place along the tube, the measure that bands
                // by "along" and weights use. It does not depend on the row count, so adding
                // profile points leaves the skinning anchors valid.
                return glm::vec4(at - origin, point.x);
            },
            [=](float, float v) {
                const auto row = static_cast<std::size_t>(std::lround(v * static_cast<float>(rows)));
                // The point on the axis that the surface lies around. Clamping keeps it between
                // the two ends, so points of a round cap refer to the end itself, which is the
                // middle of that cap.
                return from + axis * (std::clamp(profile[row].x, 0.0f, 1.0f) * length) - origin;
            });
    }
    if (shape.contains("torus")) {
        const auto& torus = shape["torus"];
        const auto centre = PointOf(torus.at("center"), place);
        const auto radius = torus.at("radius");
        const float major = radius[0].get<float>();
        const float minor = radius[1].get<float>();
        const float arcFrom = glm::radians(torus.value("arc_from", 0.0f));
        const float arcTo = glm::radians(torus.value("arc_to", 360.0f));
        // The ring lies flat in the xz plane around the y axis, before the shape's rotation. The
        // first radius reaches to the middle of the rim and the second is the rim's own thickness:
        // radii 0.1 and 0.02 reach 0.12 from the centre.
        const auto ring = [=](float u) {
            const float alpha = arcFrom + (arcTo - arcFrom) * u;
            return glm::vec3(std::cos(alpha), 0, std::sin(alpha));
        };
        return mesh.Surface(
            columnsOr(12), rowsOr(5),
            [=](float u, float v) {
                const float beta = 2 * Pi * v;
                const auto out = ring(u);
                const auto local = out * (major + minor * std::cos(beta)) + glm::vec3(0, minor * std::sin(beta), 0);
                return glm::vec4(centre + rotation * local - origin, u);
            },
            [=](float u, float) { return centre + rotation * (ring(u) * major) - origin; });
    }
    throw PackError("a shape must be an \"ellipsoid\", a \"tube\" or a \"torus\": " + shape.dump());
}

// Adds a shape with its colours and, for skinned meshes, its weights; "mirror" adds the other side too.
void AddShape(MeshBuilder& mesh, const Json& shape, Placement place, const std::map<std::string, int>* joints,
              const Json& paintOverride = nullptr) {
    for (const bool mirror : {false, true}) {
        // The first pass is never skipped, and the second runs just for shapes marked "mirror".
        // One description thus yields both sides, each with its own placement, paint and bones.
        if (mirror && !shape.value("mirror", false)) {
            break;
        }
        place.mirror = mirror;
        const auto first = AddSurface(mesh, shape, place);
        // An override takes the place of the shape's own colour, which then need not be given.
        // MakeSuit uses it to dress the shared body pieces; the default argument becomes a JSON
        // null and means no override.
        const auto& paint = paintOverride.is_null() ? shape.at("color") : paintOverride;
        for (auto index = first; index < mesh.vertices.size(); ++index) {
            auto& vertex = mesh.vertices[index];
            // Stored vertices are relative to the part's origin, while bands, panels and weights
            // are written in the coordinates of the description. The copy is moved back for these
            // lookups, and just its joints and weights are taken over, so the stored position
            // stays as it was.
            auto figurePoint = vertex;
            figurePoint.position += place.origin;
            vertex.color = PaintAt(paint, figurePoint, mirror);
            if (joints != nullptr) {
                WeighAt(shape, figurePoint, place, *joints);
                vertex.joints = figurePoint.joints;
                vertex.weights = figurePoint.weights;
            }
        }
    }
}

// One figure description with its skeleton, read from "figures.json".
struct Figure {
    Json json;
    std::string sex;
    std::string digit;  // "1" male, "0" female
    std::string root;
    Skeleton skeleton;  // bones, then holders
    // Divides the skeleton's list: indices below it are bones, which skins and clips may use, and
    // the rest are holders, which just carry parts.
    std::size_t boneCount = 0;
    std::map<std::string, int> joints;  // bone name to joint index
    glm::vec3 headCentre{0.0f};
    glm::vec3 headRadii{0.2f};
};

Figure ReadFigure(const Json& json) {
    Figure figure;
    figure.json = json;
    figure.sex = json.at("sex").get<std::string>();
    if (figure.sex != "male" && figure.sex != "female") {
        throw PackError("'sex' must be \"male\" or \"female\"");
    }
    figure.digit = figure.sex == "male" ? "1" : "0";
    figure.root = json.at("root").get<std::string>();
    // The root stands at the origin and has no parent. It is appended directly because addBone
    // would look for a parent.
    figure.skeleton.bones.push_back({figure.root, -1, glm::vec3(0.0f)});
    const auto addBone = [&](const std::string& name, const std::string& parent, glm::vec3 position) {
        if (figure.skeleton.Find(name) >= 0) {
            throw PackError(fmt::format("the bone or holder \"{}\" is given twice", name));
        }
        if (name.find("suit") != std::string::npos || name.find("face") != std::string::npos) {
            throw PackError(fmt::format("\"{}\": a figure's own objects may not be named like its parts", name));
        }
        // Need throws for a parent that has not been added yet, so bones must be listed from the
        // top down. This is what guarantees the parent-first order.
        figure.skeleton.bones.push_back({name, figure.skeleton.Need(parent), position});
    };
    for (const auto& bone : json.at("bones")) {
        const auto name = bone.at(0).get<std::string>();
        auto position = Vec3(bone.at(2));
        addBone(name, bone.at(1).get<std::string>(), position);
        // A left bone brings its right twin with it at once, so later bones on either side find
        // their parents. A parent without a side prefix, such as "Pelvis", is shared by both.
        // Writing the right bone out as well would be refused as given twice.
        if (name.starts_with("L_")) {
            position.x = -position.x;
            addBone(MirrorName(name), MirrorName(bone.at(1).get<std::string>()), position);
        }
    }
    // Taken after the bones and before the holders. Moving it below the holders would turn them
    // into skin joints and into bones that clips may move.
    figure.boneCount = figure.skeleton.bones.size();
    for (std::size_t index = 0; index < figure.boneCount; ++index) {
        figure.joints[figure.skeleton.bones[index].name] = static_cast<int>(index);
    }
    for (const auto& holder : json.at("holders")) {
        addBone(holder.at(0).get<std::string>(), holder.at(1).get<std::string>(), Vec3(holder.at(2)));
    }
    figure.headCentre = Vec3(json.at("head").at("center"));
    figure.headRadii = Vec3(json.at("head").at("radii"));
    return figure;
}

// The skeleton's bones as nodes of `document`, top first; returns the node of each bone.
std::vector<int> AddSkeleton(GlbDocument& document, const Figure& figure, bool withHolders) {
    std::vector<int> nodes;
    const auto count = withHolders ? figure.skeleton.bones.size() : figure.boneCount;
    for (std::size_t index = 0; index < count; ++index) {
        const auto& bone = figure.skeleton.bones[index];
        GlbDocument::Node node{.name = bone.name};
        if (bone.parent >= 0) {
            // The parent's node already exists because parents come first in the list. The offset
            // is the difference of two figure positions: a bone at height 1.4 under one at 1.0
            // gets 0.4.
            node.parent = nodes[static_cast<std::size_t>(bone.parent)];
            node.translation = bone.position - figure.skeleton.bones[static_cast<std::size_t>(bone.parent)].position;
        } else {
            node.translation = bone.position;
        }
        nodes.push_back(static_cast<int>(document.nodes.size()));
        document.nodes.push_back(node);
    }
    return nodes;
}

int AddSkin(GlbDocument& document, const Figure& figure, const std::vector<int>& nodes) {
    GlbDocument::Skin skin;
    for (std::size_t index = 0; index < figure.boneCount; ++index) {
        skin.joints.push_back(nodes[index]);
        // Since the bones rest without rotation and the root lies at the origin, the inverse of a
        // bone's rest matrix is just a shift by its negated position. Joints are listed in bone
        // order, which makes the indices set by WeighAt valid here.
        skin.inverseBinds.push_back(glm::translate(glm::mat4(1.0f), -figure.skeleton.bones[index].position));
    }
    skin.skeleton = nodes[0];
    document.skins.push_back(std::move(skin));
    return static_cast<int>(document.skins.size()) - 1;
}

// Appends and returns the new index, as do AddTexture and AddMesh. Nodes and primitives keep such
// indices, so nothing may be removed from or reordered in these lists afterwards.
int AddMaterial(GlbDocument& document, GlbDocument::Material material) {
    document.materials.push_back(std::move(material));
    return static_cast<int>(document.materials.size()) - 1;
}

int AddTexture(GlbDocument& document, std::string png) {
    document.textures.push_back(std::move(png));
    return static_cast<int>(document.textures.size()) - 1;
}

int AddMesh(GlbDocument& document, std::string name, std::vector<GlbDocument::Primitive> primitives) {
    document.meshes.push_back({std::move(name), std::move(primitives)});
    return static_cast<int>(document.meshes.size()) - 1;
}

// Positions on the face picture: the front of the head ellipsoid seen straight on.
glm::vec2 FaceUv(const Figure& figure, glm::vec3 at) {
    const auto local = at - figure.headCentre;
    // A flat projection along z: the head's width fills the picture and v runs downwards. With a
    // head radius of 0.2, a point 0.1 to the +x side of the centre gets u = 0.75.
    const float u = 0.5f + local.x / (2 * figure.headRadii.x);
    const float v = 0.5f - local.y / (2 * figure.headRadii.y);
    // Without this the back of the head would show the face a second time. Points behind the
    // centre take the left or right edge of the picture, so a face picture needs plain skin along
    // both edges.
    if (local.z < 0) {
        return {u < 0.5f ? 0.0f : 1.0f, std::clamp(v, 0.0f, 1.0f)};  // the picture's plain edge
    }
    return {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)};
}

// One run over one description file. The members are the memory of that run: what has been made so
// far, the names that later parts are checked against, and the item to name in an error.
class Generator {
public:
    explicit Generator(fs::path folder) : _folder(std::move(folder)) {}

    std::vector<GeneratedEntry> Run() {
        const auto where = (_folder / "figures.json").string();
        try {
            _json = Json::parse(ReadFile(_folder / "figures.json"));
        } catch (const Json::exception& error) {
            throw PackError(fmt::format("{}: {}", where, error.what()));
        }
        try {
            RunParsed();
        } catch (const Json::exception& error) {
            throw PackError(fmt::format("{}: {} (in {})", where, error.what(), _at));
        } catch (const PackError& error) {
            throw PackError(fmt::format("{}: {} (in {})", where, error.what(), _at));
        }
        return std::move(_entries);
    }

private:
    void RunParsed() {
        for (const auto& prop : _json.at("props")) {
            _props.insert(prop.at("name").get<std::string>());
        }
        for (const auto& [name, clip] : _json.at("clips").items()) {
            _clips.insert(name);
        }
        // Must come before the figures: MakeFigure and MakeFace look eyebrows and beards up in
        // _materials, which MakeMaterial fills. Both lists share one set of names, and a name used
        // in both would be refused by Emit.
        for (const auto& kind : {"eyebrows", "beards"}) {
            for (const auto& material : _json.at(kind)) {
                _at = material.at("name").get<std::string>();
                MakeMaterial(material);
            }
        }
        Json catalogue;
        for (const auto& json : _json.at("figures")) {
            _at = "figures";
            auto figure = ReadFigure(json);
            // Keyed by sex, so the finished catalogue holds one part for each. A second figure of
            // the same sex is stopped earlier, when Emit meets an address that was already made.
            catalogue[figure.sex] = MakeFigure(figure);
        }
        if (!catalogue.contains("male") || !catalogue.contains("female")) {
            throw PackError("both a male and a female figure are needed");
        }
        _at = "catalogue";
        Emit("CommonPackage", "Config_face_data", {"AssetsBundles"}, ".json", catalogue.dump(1));
        MakeActions();
    }

    void Emit(std::string package, std::string address, std::vector<std::string> tags, std::string extension,
              std::string bytes) {
        // Addresses must be unique within a package, though two packages may use the same one. The
        // key is built before the strings are moved into the entry below.
        if (!_addresses.insert(package + "/" + address).second) {
            throw PackError(fmt::format("\"{}\" is made twice", address));
        }
        _entries.push_back(
            {std::move(package), std::move(address), std::move(tags), std::move(extension), std::move(bytes)});
    }

    // An object template that places one model.
    void EmitTemplate(const std::string& package, const std::string& address, const std::string& model,
                      const std::vector<std::string>& tags) {
        const Json json = {{"name", address}, {"components", {{{"type", "Model"}, {"address", model}}}}};
        Emit(package, address, tags, ".json", json.dump(1));
    }

    // The avatar: the figure with its animator and the component that dresses it. Slots pick a
    // controller by index: entry 5 seats the avatar in a private room, entry 4 (the car slots)
    // and 6 to 8 (car privileges) make it enter by car, the others stand.
    void EmitAvatarTemplate(const std::string& sex, const std::string& model) {
        const auto controllers = [](const std::string& of) {
            Json list = Json::array();
            for (int index = 0; index < 9; ++index) {
                list.push_back("Controllers_" + of +
                               (index == 5                 ? "_seat"
                                : index == 4 || index >= 6 ? "_car"
                                                           : "_stage"));
            }
            return list;
        };
        const Json json = {{"name", "Prefabs_" + sex},
                           {"components",
                            {{{"type", "Model"}, {"address", model}},
                             {{"type", "Animator"}, {"controller", "Controllers_" + sex + "_stage"}},
                             {{"type", "Character3D"},
                              {"maleController", controllers("male")},
                              {"femaleController", controllers("female")}}}}};
        Emit("DefaultPackage", "Prefabs_" + sex, {"AssetsBundles"}, ".json", json.dump(1));
    }

    std::string Picture(const std::string& file, const std::map<std::string, std::string>& values) {
        const auto path = _folder / file;
        if (path.lexically_normal().string().find("..") != std::string::npos) {
            throw PackError(fmt::format("the picture \"{}\" lies outside the figures folder", file));
        }
        auto svg = ReadFile(path);
        // Fills placeholders written as a key in double braces, so that one drawing can serve both
        // figures with their own skin, lip and lash colours. A placeholder without a value in the
        // map stays in the text.
        for (const auto& [key, value] : values) {
            svg = Replace(svg, "{{" + key + "}}", value);
        }
        return svg;
    }

    std::string RenderFacePicture(const std::string& svg, const std::string& source) {
        return SvgRenderer::Render(svg, 1.0, source).png;
    }

    // A material as a model of one small quad wearing it, so that it loads like any model.
    void MakeMaterial(const Json& material) {
        const auto name = material.at("name").get<std::string>();
        const auto file = material.at("picture").get<std::string>();
        GlbDocument document;
        const int texture = AddTexture(document, RenderFacePicture(Picture(file, {}), file));
        const int index = AddMaterial(document, {.name = name, .texture = texture, .mask = true});
        GlbDocument::Primitive quad;
        quad.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        quad.normals.assign(4, {0, 0, 1});
        // Texture coordinates count from the top of the picture, so the lower corners get v = 1
        // and the upper ones 0. The indices run counter-clockwise as seen from +z, which is where
        // the normals point.
        quad.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        quad.indices = {0, 1, 2, 0, 2, 3};
        quad.material = index;
        document.nodes.push_back({.name = name, .mesh = AddMesh(document, name, {quad})});
        Emit("DefaultPackage", "Materials_" + name, {"AssetsBundles"}, ".glb", document.Write());
        // Keeps the picture's file name so that MakeFace can draw the same eyebrow into its own
        // model, and marks the name as made for the checks on the catalogue and the default
        // outfit.
        _materials[name] = file;
        Emit("DefaultPackage", "GUI_" + IconName("eyebrow_beard", name, ""), {"GUI"}, ".svg",
             IconSvg(Picture(file, {}), "#F6D2B8"));
    }

    // Gives the name that the catalogue lists; the icon's address is this with "GUI_" in front.
    // Eyebrows and beards pass no sex and share one icon between the figures, while "hair" and
    // "h1" for "male" give "icon_hair_h1_male".
    static std::string IconName(const std::string& kind, const std::string& name, const std::string& sex) {
        return sex.empty() ? fmt::format("icon_{}_{}", kind, name) : fmt::format("icon_{}_{}_{}", kind, name, sex);
    }

    // A thumbnail: a 64-unit rounded square with a picture of the part on it.
    static std::string IconSvg(const std::string& inner, const std::string& background) {
        // The picture's outer element is cut away and its content placed in the tile's own, so its
        // size and view box are lost. Pictures must therefore be drawn in a 256 by 256 square to
        // fill the tile. Text without such an element is put in whole.
        auto body = inner;
        const auto open = body.find("<svg");
        const auto close = body.rfind("</svg>");
        if (open != std::string::npos && close != std::string::npos) {
            const auto start = body.find('>', open);
            body = body.substr(start + 1, close - start - 1);
        }
        return fmt::format(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 256 256\">"
            "<rect width=\"256\" height=\"256\" rx=\"48\" fill=\"{}\"/>{}</svg>",
            background, body);
    }

    Json MakeFigure(const Figure& figure) {
        const auto& json = figure.json;
        Json catalogue = {{"face", Json::array()},  {"hair", Json::array()},        {"eyebrow", Json::array()},
                          {"beard", Json::array()}, {"accessories", Json::array()}, {"suit", Json::array()}};
        const std::map<std::string, std::string> faceValues = {
            {"skin", json.at("skin").get<std::string>()},
            {"lip", json.at("lip").get<std::string>()},
            {"lash", json.at("lash").get<std::string>()},
        };

        // The figure itself: skeleton, holders, hair styles, accessories, props and clips.
        GlbDocument document;
        // Holders are included because the rigid parts hang from them. The returned list runs
        // parallel to the skeleton's bones, so one index serves for both.
        const auto nodes = AddSkeleton(document, figure, true);
        std::set<std::string> hairs;
        std::set<std::string> accessories;
        const auto addRigid = [&](const Json& part, const std::string& holder, int parentNode, bool active) {
            // Also noted for the callers: after addRigid returns they read the part's name from
            // _at. Nothing may change _at between the call and those reads.
            _at = part.at("name").get<std::string>();
            const int holderIndex = figure.skeleton.Need(holder);
            // Props are written in their holder's own space, hair and accessories in the figure's.
            const auto at = Vec3(part.value("at", Json::array({0, 0, 0})));
            // Points are stored relative to the part's node. With a hair holder at height 1.6 and
            // no "at", a point written at 1.75 is stored at 0.15. For a part directly under its
            // holder, "at" is taken from the points and given to the node, so it moves the pivot
            // and leaves the shape in place.
            Placement place{.skeleton = &figure.skeleton,
                            .origin = part.value("local", false)
                                          ? at
                                          : figure.skeleton.bones[static_cast<std::size_t>(holderIndex)].position + at};
            MeshBuilder mesh;
            for (const auto& shape : part.at("shapes")) {
                AddShape(mesh, shape, place, nullptr);
            }
            const int material = AddMaterial(document, {.name = _at, .doubleSided = part.value("double_sided", false)});
            GlbDocument::Node node{
                .name = _at,
                .parent = parentNode >= 0 ? parentNode : nodes[static_cast<std::size_t>(holderIndex)],
                .mesh = AddMesh(document, _at, {mesh.Finish(false, false, material)}),
                .active = active};
            node.translation = at;
            document.nodes.push_back(node);
            return static_cast<int>(document.nodes.size()) - 1;
        };
        for (const auto& hair : json.at("hair")) {
            addRigid(hair, "Hair", -1, false);
            hairs.insert(_at);
            // A style with "offered" set to false is still built into the model and may be the
            // default hair, since its name is already in the set. It just gets no icon and no
            // place in the catalogue.
            if (hair.value("offered", true)) {
                catalogue["hair"].push_back({{"model", _at}, {"icon", IconName("hair", _at, figure.sex)}});
                Emit("DefaultPackage", "GUI_" + IconName("hair", _at, figure.sex), {"GUI"}, ".svg",
                     HairIcon(figure, hair));
            }
        }
        for (const auto& accessory : json.at("accessories")) {
            addRigid(accessory, "Accessories", -1, false);
            accessories.insert(_at);
            catalogue["accessories"].push_back({{"model", _at}, {"icon", IconName("accessory", _at, figure.sex)}});
            Emit("DefaultPackage", "GUI_" + IconName("accessory", _at, figure.sex), {"GUI"}, ".svg",
                 AccessoryIcon(accessory));
        }
        // Props belong to the whole file and are built into each figure's model, so both skeletons
        // need the holders that the props name.
        for (const auto& prop : _json.at("props")) {
            const int node = addRigid(prop, prop.at("holder").get<std::string>(), -1, false);
            for (const auto& child : prop.value("children", Json::array())) {
                addRigid(child, prop.at("holder").get<std::string>(), node, false);
            }
        }
        // Hands show nothing until a prop is asked for; the head and neck holders stay on and
        // show their children one by one.
        for (const auto& holder : {"LeftHandProps", "RightHandProps"}) {
            document.nodes[static_cast<std::size_t>(nodes[static_cast<std::size_t>(figure.skeleton.Need(holder))])]
                .active = false;
        }
        // Channels point at nodes of this document by index, so the clips go in after the skeleton
        // and before the document is written. Parts added in between were appended and leave the
        // bones' indices as they were.
        MakeClips(document, figure, nodes);
        const auto figureModel = "Models_" + figure.sex;
        Emit("DefaultPackage", figureModel, {"AssetsBundles"}, ".glb", document.Write());
        EmitAvatarTemplate(figure.sex, figureModel);

        // Suits, each with the variant that its full name carries.
        std::set<std::string> variants;
        std::set<std::string> suits;
        for (const auto& suit : json.at("suits")) {
            _at = suit.at("name").get<std::string>();
            // A suit that the code names in full (a gift's costume) keeps that name.
            const auto full = suit.contains("full") ? FullSuitName(_at, suit.at("full").get<std::string>())
                                                    : _at + SuitSuffix(figure.sex, _at);
            // The variant is what follows the last underscore, "2" for "suit3_1_0_2". The set must
            // be complete before the faces are made, because MakeFace writes one template for each
            // variant in it.
            variants.insert(full.substr(full.rfind('_') + 1));
            suits.insert(full);
            MakeSuit(figure, suit, full);
            catalogue["suit"].push_back({{"model", full},
                                         {"icon", IconName("suit", _at, figure.sex)},
                                         {"face_suffix", "_" + figure.digit + "_" + full.substr(full.rfind('_') + 1)}});
            Emit("DefaultPackage", "GUI_" + IconName("suit", _at, figure.sex), {"GUI"}, ".svg", SuitIcon(suit));
        }
        std::set<std::string> faces;
        for (const auto& face : json.at("faces")) {
            _at = face.at("name").get<std::string>();
            // The name is joined with the digit and the variant by underscores in the template's
            // address, so one inside the name would blur where the parts begin.
            if (_at.find('_') != std::string::npos) {
                throw PackError("a face's name is its short form, without '_'");
            }
            const auto file = face.at("picture").get<std::string>();
            const auto svg = Picture(file, faceValues);
            MakeFace(figure, _at, RenderFacePicture(svg, file), variants);
            faces.insert(_at);
            catalogue["face"].push_back({{"model", _at}, {"icon", IconName("face", _at, figure.sex)}});
            Emit("DefaultPackage", "GUI_" + IconName("face", _at, figure.sex), {"GUI"}, ".svg",
                 IconSvg(svg, "#FFE9DC"));
        }
        for (const auto& [member, kind] : {std::pair{"eyebrows", "eyebrow"}, std::pair{"beards", "beard"}}) {
            for (const auto& name : json.at(member)) {
                const auto text = name.get<std::string>();
                if (!_materials.contains(text)) {
                    throw PackError(fmt::format("the {} \"{}\" is not among the {}", kind, text, member));
                }
                catalogue[kind].push_back({{"model", text}, {"icon", IconName("eyebrow_beard", text, "")}});
            }
        }

        _at = "default";
        auto outfit = json.at("default");
        outfit["sex"] = figure.sex;
        // The default outfit may name just what has been made, so these checks stand after all the
        // parts. The suit set holds full names, so the default suit must be written in full, for
        // example "suit1_1_1_1".
        const auto need = [&](const char* member, const std::set<std::string>& known) {
            if (!known.contains(outfit.at(member).get<std::string>())) {
                throw PackError(
                    fmt::format("the default {} \"{}\" is not made", member, outfit[member].get<std::string>()));
            }
        };
        need("face", faces);
        need("hair", hairs);
        need("suit", suits);
        // An empty name means that the outfit wears no accessory.
        if (!outfit.at("accessories").get<std::string>().empty()) {
            need("accessories", accessories);
        }
        for (const auto* member : {"eyebrow", "beard"}) {
            const auto name = outfit.at(member).get<std::string>();
            if (!name.empty() && !_materials.contains(name)) {
                throw PackError(fmt::format("the default {} \"{}\" is not made", member, name));
            }
        }
        catalogue["default_model"] = {{"sex", figure.sex},        {"face", outfit["face"]},
                                      {"hair", outfit["hair"]},   {"eyebrow", outfit["eyebrow"]},
                                      {"beard", outfit["beard"]}, {"accessories", outfit["accessories"]},
                                      {"suit", outfit["suit"]}};
        return catalogue;
    }

    static std::string FullSuitName(const std::string& name, const std::string& full) {
        // The full name must add something after the short one, and it may not end in an
        // underscore, because the text behind the last underscore becomes the variant and would be
        // empty.
        if (!full.starts_with(name + "_") || full.ends_with("_")) {
            throw PackError(fmt::format("the full name \"{}\" does not continue the suit's name", full));
        }
        return full;
    }

    // The suffix that completes a short suit name, by the avatar's own rule.
    static std::string SuitSuffix(const std::string& sex, const std::string& suit) {
        if (suit.find('_') != std::string::npos) {
            throw PackError("a suit is named in its short form, without '_'");
        }
        if (sex == "male") {
            // The last number is the variant and the one before it repeats the figure's digit.
            // "suit3" becomes "suit3_1_1_2" for the male figure and "suit3_1_0_2" for the female
            // one, so the same short name never makes the same address for both.
            return suit == "suit3" || suit == "suit4" ? "_1_1_2" : "_1_1_1";
        }
        if (suit == "suit1" || suit == "suit2") {
            return "_1_0_1";
        }
        static const std::set<std::string> second = {"suit3",  "suit4",  "suit5",  "suit6",  "suit7",
                                                     "suit10", "suit11", "suit12", "suit13", "suit14"};
        return second.contains(suit) ? "_1_0_2" : "_1_0_3";
    }

    void MakeSuit(const Figure& figure, const Json& suit, const std::string& full) {
        GlbDocument document;
        // The index is kept rather than a reference, because adding the skeleton's nodes can move
        // the list's storage. The mesh and skin are filled in through it further down.
        const int body = static_cast<int>(document.nodes.size());
        document.nodes.push_back({.name = "body"});
        // Holders are left out here, but the bones are the same and in the same order as in the
        // figure's own model, so the joint indices in figure.joints fit both.
        const auto nodes = AddSkeleton(document, figure, false);
        const int skin = AddSkin(document, figure, nodes);
        MeshBuilder mesh;
        const Placement place{.skeleton = &figure.skeleton};
        const auto& paints = suit.at("paint");
        const auto skinColour = figure.json.at("skin");
        for (const auto& piece : figure.json.at("body")) {
            const auto name = piece.at("piece").get<std::string>();
            const auto hidden = suit.value("hide", Json::array());
            // Hidden pieces are left out of the mesh altogether rather than covered by the
            // clothes.
            if (std::find(hidden.begin(), hidden.end(), Json(name)) != hidden.end()) {
                continue;
            }
            // A piece that the suit does not paint shows the figure's skin colour, so a suit lists
            // just what it covers. Pieces are skinned by their own "bone" or "weights", whatever
            // the paint.
            AddShape(mesh, piece, place, &figure.joints, paints.contains(name) ? paints[name] : skinColour);
        }
        // Extra shapes belong to this suit alone and carry their own colour and bones. All colours
        // lie in the vertices, so one material is enough for the whole suit.
        for (const auto& extra : suit.value("extras", Json::array())) {
            AddShape(mesh, extra, place, &figure.joints);
        }
        const int material = AddMaterial(document, {.name = full});
        document.nodes[static_cast<std::size_t>(body)].mesh =
            AddMesh(document, "body", {mesh.Finish(true, false, material)});
        document.nodes[static_cast<std::size_t>(body)].skin = skin;
        const auto model = "Models_Suit_" + full;
        Emit("SuitPackage", model, {"Suit"}, ".glb", document.Write());
        EmitTemplate("SuitPackage", "Suit_" + full, model, {"Suit"});
    }

    // A face part: the head wearing the face picture and, as its second material, the beard;
    // below it the eyebrows. One model serves every variant of the sex.
    void MakeFace(const Figure& figure, const std::string& name, std::string png,
                  const std::set<std::string>& variants) {
        GlbDocument document;
        // Head and eyebrow must be the first two nodes, because the code below addresses them as 0
        // and 1 and the eyebrow names 0 as its parent. The skeleton follows from index 2.
        document.nodes.push_back({.name = "head"});
        document.nodes.push_back({.name = "eyebrow", .parent = 0});
        const auto nodes = AddSkeleton(document, figure, false);
        const int skin = AddSkin(document, figure, nodes);
        const Placement place{.skeleton = &figure.skeleton};
        const auto& head = figure.json.at("head");

        MeshBuilder face;
        for (const auto& shape : head.at("shapes")) {
            const auto first = face.vertices.size();
            AddShape(face, shape, place, &figure.joints);
            const bool pictured = shape.value("pictured", false);
            for (auto index = first; index < face.vertices.size(); ++index) {
                auto& vertex = face.vertices[index];
                // Shapes that are not "pictured" take a single spot near the left edge of the
                // picture, so they show its plain skin colour and match the face at the seam.
                vertex.uv = pictured ? FaceUv(figure, vertex.position) : glm::vec2(0.02f, 0.5f);
                // White replaces the colour that AddShape set, so the vertex colour does not tint
                // the picture.
                vertex.color = glm::vec4(1.0f);
            }
        }
        const int faceTexture = AddTexture(document, std::move(png));
        const int faceMaterial = AddMaterial(document, {.name = name, .texture = faceTexture});
        // Beard and eyebrows lie on shells just outside the head and share the face picture's square.
        const auto shell = [&](float grow, float top, float bottom, int rows) {
            MeshBuilder mesh;
            Json shape = {
                {"ellipsoid",
                 {{"center", {figure.headCentre.x, figure.headCentre.y, figure.headCentre.z}},
                  {"radii", {figure.headRadii.x * grow, figure.headRadii.y * grow, figure.headRadii.z * grow}},
                  {"top", top},
                  {"front", bottom},
                  {"arc_from", 0},
                  {"arc_to", 180}}},
                {"segments", {12, rows}},
                {"color", "#ffffff"},
                {"bone", "Head"}};
            AddShape(mesh, shape, place, &figure.joints);
            for (auto& vertex : mesh.vertices) {
                // The point is shrunk back onto the head before it is projected, so a beard or
                // brow lands where it was drawn over the face. Without the division by the growth
                // factor the picture would slide slightly outwards.
                vertex.uv = FaceUv(figure, figure.headCentre + (vertex.position - figure.headCentre) / grow);
            }
            return mesh;
        };
        // With alpha 0 and masking on, this surface draws nothing. It keeps the beard's place as
        // the head's second primitive, so the order of the two below must stay.
        const int noBeard = AddMaterial(document, {.name = "beard_none", .color = {1, 1, 1, 0}, .mask = true});
        document.nodes[0].mesh =
            AddMesh(document, "head",
                    {face.Finish(true, true, faceMaterial), shell(1.02f, 95, 178, 6).Finish(true, true, noBeard)});
        document.nodes[0].skin = skin;

        const auto eyebrow = figure.json.at("default").at("eyebrow").get<std::string>();
        const auto found = _materials.find(eyebrow);
        if (found == _materials.end()) {
            throw PackError(fmt::format("the default eyebrow \"{}\" is not made", eyebrow));
        }
        const int browTexture = AddTexture(document, RenderFacePicture(Picture(found->second, {}), found->second));
        const int browMaterial = AddMaterial(document, {.name = eyebrow, .texture = browTexture, .mask = true});
        document.nodes[1].mesh =
            AddMesh(document, "eyebrow", {shell(1.025f, 45, 95, 4).Finish(true, true, browMaterial)});
        document.nodes[1].skin = skin;

        const auto model = fmt::format("Models_{}_{}", name, figure.digit);
        Emit("DefaultPackage", model, {"AssetsBundles"}, ".glb", document.Write());
        // The variants share one model, so another one costs a small template and not a further
        // copy of the face.
        for (const auto& variant : variants) {
            EmitTemplate("DefaultPackage", fmt::format("Prefabs_{}_{}_{}", name, figure.digit, variant), model,
                         {"AssetsBundles"});
        }
    }

    // Clips sampled from their key poses and waves; every clip moves every bone, so that one
    // clip following another leaves nothing of the first.
    void MakeClips(GlbDocument& document, const Figure& figure, const std::vector<int>& nodes) {
        for (const auto& [name, clip] : _json.at("clips").items()) {
            _at = name;
            const float duration = clip.at("duration").get<float>();
            if (duration <= 0) {
                throw PackError("a clip lasts more than no time");
            }
            const auto& tracks = clip.at("tracks");
            for (const auto& [bone, track] : tracks.items()) {
                const int index = figure.skeleton.Find(bone);
                // Refuses an unknown name (-1), the root (0) and holders (boneCount and above).
                // The root gets no channel in any clip, so a track for it would have no effect.
                if (index <= 0 || static_cast<std::size_t>(index) >= figure.boneCount) {
                    throw PackError(fmt::format("the clip moves \"{}\", which is no bone", bone));
                }
            }
            // At least one step is kept for very short clips, since the key times are divided by
            // the step count: 0.01 seconds rounds to 0 steps and is raised to 1.
            const int frames = std::max(1, static_cast<int>(std::lround(duration * FramesPerSecond)));
            GlbDocument::Animation animation{.name = name};
            for (std::size_t index = 1; index < figure.boneCount; ++index) {
                const auto& bone = figure.skeleton.bones[index];
                const auto rest = bone.position - figure.skeleton.bones[static_cast<std::size_t>(bone.parent)].position;
                const auto found = tracks.find(bone.name);
                GlbDocument::Channel rotation{.node = nodes[index], .rotation = true};
                GlbDocument::Channel move{.node = nodes[index], .rotation = false};
                // A bone without a track still gets two keys at rest, at the start and the end of
                // the clip.
                const int steps = found == tracks.end() ? 1 : frames;
                for (int step = 0; step <= steps; ++step) {
                    const float time = duration * static_cast<float>(step) / static_cast<float>(steps);
                    glm::vec3 angles(0.0f);
                    glm::vec3 offset(0.0f);
                    if (found != tracks.end()) {
                        angles = Sample(*found, time, duration);
                        if (found->contains("move")) {
                            offset = Sample(found->at("move"), time, duration);
                        }
                    }
                    const auto q = Euler(angles);
                    rotation.times.push_back(time);
                    // The model format stores a quaternion as x, y, z, w, whereas the constructor
                    // of glm::quat takes w first, as in RotationOf.
                    rotation.values.emplace_back(q.x, q.y, q.z, q.w);
                    // Translation keys are written for bones that have a "move" and, in each clip,
                    // for the pelvis, so a clip without a pelvis move sets it back to its rest
                    // place.
                    if (bone.name == "Pelvis" || (found != tracks.end() && found->contains("move"))) {
                        move.times.push_back(time);
                        // An animated translation replaces the node's own, so the rest offset from
                        // the parent has to be part of the value. The fourth number is filler.
                        move.values.emplace_back(rest + offset, 0.0f);
                    }
                }
                animation.channels.push_back(std::move(rotation));
                if (!move.times.empty()) {
                    animation.channels.push_back(std::move(move));
                }
            }
            document.animations.push_back(std::move(animation));
        }
    }

    // A track's value at `time`: eased key poses plus waves ("osc") between "from" and "to".
    static glm::vec3 Sample(const Json& track, float time, float duration) {
        glm::vec3 value(0.0f);
        const auto keys = track.value("keys", Json::array());
        if (!keys.empty()) {
            std::size_t next = 0;
            while (next < keys.size() && keys[next][0].get<float>() < time) {
                ++next;
            }
            if (next == 0) {
                value = Vec3(keys[0][1]);
            } else if (next == keys.size()) {
                value = Vec3(keys.back()[1]);
            } else {
                const float a = keys[next - 1][0].get<float>();
                const float b = keys[next][0].get<float>();
                const float t = b > a ? Smooth((time - a) / (b - a)) : 1.0f;
                // With keys of 0 at 0 seconds and 40 at 1 second, the value at 0.25 seconds is 40
                // * 0.15625 = 6.25. Because of the easing the motion comes to rest at each key.
                value = Vec3(keys[next - 1][1]) * (1 - t) + Vec3(keys[next][1]) * t;
            }
        }
        for (const auto& wave : track.value("osc", Json::array())) {
            const float from = wave.value("from", 0.0f);
            const float to = wave.value("to", duration);
            // Outside its span a wave adds nothing. Leaving out empty and reversed spans also
            // protects the division by the span's length below.
            if (time < from || time > to || to <= from) {
                continue;
            }
            // A wave that covers the whole clip gets no fade unless it asks for one, so with a
            // whole number of cycles its end meets its start when the clip repeats. One that
            // covers part of the clip fades over 0.2 seconds at both ends instead of jumping in
            // and out.
            const float fade = wave.value("fade", from > 0 || to < duration ? 0.2f : 0.0f);
            float envelope = 1;
            if (fade > 0) {
                envelope = std::min(Smooth((time - from) / fade), Smooth((to - time) / fade));
            }
            // Counted in turns, not degrees: a phase of 0.25 starts the wave at its peak.
            const float phase = wave.value("phase", 0.0f);
            const float cycles = wave.at("cycles").get<float>();
            value +=
                Vec3(wave.at("amp")) * std::sin(2 * Pi * (cycles * (time - from) / (to - from) + phase)) * envelope;
        }
        return value;
    }

    // The action catalogue as written, once every state is a clip and every prop is made.
    void MakeActions() {
        _at = "actions";
        const auto& actions = _json.at("actions");
        for (const auto& group : actions.at("groups")) {
            for (const auto& action : group.at("actions")) {
                const auto state = action.at("name").get<std::string>();
                if (!_clips.contains(state)) {
                    throw PackError(fmt::format("the action state \"{}\" has no clip", state));
                }
                for (const auto* hand : {"left_prop", "right_prop"}) {
                    if (action.contains(hand)) {
                        const auto prop = action[hand].at("name").get<std::string>();
                        // An empty name is allowed and means that the hand holds nothing. Children
                        // of props are not in this set, so an action may name just the prop
                        // itself.
                        if (!prop.empty() && !_props.contains(prop)) {
                            throw PackError(
                                fmt::format("the action \"{}\" holds \"{}\", which is no prop", state, prop));
                        }
                    }
                }
            }
        }
        Emit("CommonPackage", "Config_action_info", {"AssetsBundles"}, ".json", actions.dump(1));
    }

    std::string HairIcon(const Figure& figure, const Json& hair) const {
        // The first shape stands for the whole style, and its colour must be a plain string here;
        // a paint with bands would raise an error, though the mesh itself accepts one.
        const auto colour = hair.at("shapes").at(0).at("color").get<std::string>();
        const bool longHair = hair.value("long", false);
        return IconSvg(
            fmt::format(
                "<svg>{}<circle cx=\"128\" cy=\"140\" r=\"70\" fill=\"{}\"/>"
                "<path d=\"M52 140 C52 60 204 60 204 140 C180 110 150 100 128 104 C100 100 70 116 52 140 Z\" "
                "fill=\"{}\"/></svg>",
                longHair ? fmt::format("<path d=\"M50 130 L40 220 L216 220 L206 130 Z\" fill=\"{}\"/>", colour) : "",
                figure.json.at("skin").get<std::string>(), colour),
            "#FFF1E8");
    }

    static std::string AccessoryIcon(const Json& accessory) {
        const auto colour = accessory.at("shapes").at(0).at("color").get<std::string>();
        // "icon" chooses the drawing and nothing else. Left out, it means glasses; an unknown word
        // falls through to the last drawing, two triangles that meet at a round centre.
        const auto kind = accessory.value("icon", "glasses");
        std::string art;
        if (kind == "glasses") {
            art = fmt::format(
                "<circle cx=\"84\" cy=\"128\" r=\"34\" fill=\"none\" stroke=\"{0}\" stroke-width=\"12\"/>"
                "<circle cx=\"172\" cy=\"128\" r=\"34\" fill=\"none\" stroke=\"{0}\" stroke-width=\"12\"/>"
                "<path d=\"M118 124 Q128 114 138 124\" fill=\"none\" stroke=\"{0}\" stroke-width=\"10\"/>",
                colour);
        } else if (kind == "hat") {
            art = fmt::format(
                "<ellipse cx=\"128\" cy=\"170\" rx=\"96\" ry=\"22\" fill=\"{0}\"/>"
                "<path d=\"M76 170 C76 80 180 80 180 170 Z\" fill=\"{0}\"/>",
                colour);
        } else if (kind == "headphones") {
            art = fmt::format(
                "<path d=\"M60 150 C60 50 196 50 196 150\" fill=\"none\" stroke=\"{0}\" stroke-width=\"16\"/>"
                "<rect x=\"40\" y=\"130\" width=\"40\" height=\"64\" rx=\"16\" fill=\"{0}\"/>"
                "<rect x=\"176\" y=\"130\" width=\"40\" height=\"64\" rx=\"16\" fill=\"{0}\"/>",
                colour);
        } else if (kind == "ears") {
            art = fmt::format(
                "<path d=\"M56 180 L80 60 L128 150 Z\" fill=\"{0}\"/><path d=\"M200 180 L176 60 L128 150 Z\" "
                "fill=\"{0}\"/>",
                colour);
        } else {
            art = fmt::format(
                "<path d=\"M128 128 L56 84 L56 172 Z\" fill=\"{0}\"/><path d=\"M128 128 L200 84 L200 172 Z\" "
                "fill=\"{0}\"/>"
                "<circle cx=\"128\" cy=\"128\" r=\"22\" fill=\"{0}\"/>",
                colour);
        }
        return IconSvg("<svg>" + art + "</svg>", "#FFF1E8");
    }

    static std::string SuitIcon(const Json& suit) {
        const auto& paint = suit.at("paint");
        const auto colourOf = [&](const char* piece, const char* fallback) -> std::string {
            if (!paint.contains(piece)) {
                return fallback;
            }
            // A paint with bands or a panel counts by its base colour, so the tile leaves out such
            // details. An unpainted piece is shown in the pale fallback tone.
            return paint[piece].is_string() ? paint[piece].get<std::string>()
                                            : paint[piece].at("color").get<std::string>();
        };
        const auto top = colourOf("torso", "#F6D2B8");
        const auto legs = colourOf("thigh", "#F6D2B8");
        const bool dress = suit.value("dress", false);
        // A dark outline keeps a pale outfit apart from the pale tile: 5.6:1 against it.
        constexpr std::string_view outline = R"(stroke="#7A5A4C" stroke-width="6" stroke-linejoin="round")";
        // A dress is one flared shape in the colour of the torso, anything else two legs in the
        // colour of the thighs. The flag changes the tile alone; MakeSuit does not read it. The
        // upper part is drawn afterwards and covers the join at the waist.
        const auto lower =
            dress ? fmt::format("<path d=\"M84 130 L60 220 L196 220 L172 130 Z\" fill=\"{}\" {}/>", top, outline)
                  : fmt::format(
                        "<path d=\"M88 130 L80 226 L122 226 L128 160 L134 226 L176 226 L168 130 Z\" fill=\"{}\" {}/>",
                        legs, outline);
        return IconSvg(
            fmt::format(
                "<svg>{}<path d=\"M88 40 L40 70 L56 110 L84 100 L84 140 L172 140 L172 100 L200 110 L216 70 L168 40 "
                "C160 60 96 60 88 40 Z\" fill=\"{}\" {}/></svg>",
                lower, top, outline),
            "#FFF1E8");
    }

    fs::path _folder;
    Json _json;
    // The name of the item or section in hand, quoted in error messages. addRigid also hands the
    // part's name to its callers through it, so it is more than a note for errors.
    std::string _at = "figures.json";
    std::set<std::string> _props;
    std::set<std::string> _clips;
    std::map<std::string, std::string> _materials;  // name to picture file
    // Package and address of all entries so far, joined by a slash; Emit uses it to refuse
    // duplicates.
    std::set<std::string> _addresses;
    std::vector<GeneratedEntry> _entries;
};

}  // namespace

std::vector<GeneratedEntry> FigureGenerator::Generate(const fs::path& folder) {
    // A new Generator for each call starts with empty sets, so repeated calls do not clash over
    // addresses. Run moves its entries out and so is good for one use.
    return Generator(folder).Run();
}

}  // namespace Ulvane::Packer
