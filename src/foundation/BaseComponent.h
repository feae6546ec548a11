#pragma once
#include <vector>

namespace Ulvane {

// A long-lived service with declared dependencies, set up once and unloaded when the module
// unloads. Each service is a single process-wide instance that is never destroyed.
class BaseComponent {
public:
    virtual ~BaseComponent() = default;

    // Sets up the dependencies first (depth first, in their order), then this component.
    // A `DoSetup` that throws leaves this component not set up; a later call tries again.
    void Setup();
    // Releases the component when it is set up; dependencies are not consulted.
    void Unload();
    bool HasSetup() const { return _hasSetup; }

    // The services in their fixed set-up order; the application fills it at start.
    static void SetComponents(std::vector<BaseComponent*> components);
    static const std::vector<BaseComponent*>& Components();
    // Setup on each service in order, stopping at the first that throws.
    static void SetupComponents();
    // Unload on each service in the same order (not reversed).
    static void UnloadComponents();

protected:
    virtual std::vector<BaseComponent*> Dependencies() = 0;
    virtual void DoSetup() = 0;
    virtual void DoUnload() = 0;

private:
    bool _hasSetup = false;
};

}  // namespace Ulvane
