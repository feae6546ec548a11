#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

struct GroupCommand;
class RouteTable;
class World;

// One feature of the back end (song queue, seats, gifts…): its state and its routes, in one
// file of sandbox/features that registers it with ULVANE_SANDBOX_FEATURE(TheClass) inside the
// namespace. The server makes
// one of each at start, in name order, with the shared `World`, and asks for its routes once.
// Routes run under the server's state lock, so a feature needs no lock of its own.
class Feature {
public:
    virtual ~Feature() = default;
    virtual void AddRoutes(RouteTable& routes) = 0;
    // A member's command in a room's group, under the state lock on the main thread; for state
    // that no request reports (who sits where, who sings along).
    virtual void OnGroupCommand(const GroupCommand& /*command*/) {}
};

// The registered features, filled before `main` by the registration in each feature file.
class FeatureTable {
public:
    using Maker = std::unique_ptr<Feature> (*)(World&);
    struct Entry {
        std::string name;
        Maker make;
    };

    static bool Add(std::string name, Maker make);
    // Sorted by name, so every start builds the same server.
    static std::vector<Entry> Entries();
};

}  // namespace Ulvane::Sandbox

// Registers a feature class with a constructor taking `World&`. Use once, after the class, inside
// namespace Ulvane::Sandbox.
#define ULVANE_SANDBOX_FEATURE(Type)                                                                \
    namespace {                                                                                     \
    [[maybe_unused]] const bool registered##Type = ::Ulvane::Sandbox::FeatureTable::Add(            \
        #Type, [](::Ulvane::Sandbox::World& world) -> std::unique_ptr<::Ulvane::Sandbox::Feature> { \
            return std::make_unique<Type>(world);                                                   \
        });                                                                                         \
    }
