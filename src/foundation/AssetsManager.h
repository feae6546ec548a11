#pragma once
#include "foundation/BaseComponent.h"
#include "foundation/Package.h"

#include <memory>
#include <vector>

namespace Ulvane {

namespace Platform {
class HttpClient;
}

// The eight asset packages. Set-up creates them, in the order of `AssetsPackageInfo`, in the
// mode of the build configuration, with their files under the module's "packages" folder
// (`FileManager`); unloading destroys them. The getters are valid between the two and throw
// std::logic_error otherwise. Main thread only.
class AssetsManager : public BaseComponent {
public:
    static AssetsManager& Instance();
    // The module uses `Instance()` only; tests make their own.
    AssetsManager();
    ~AssetsManager() override;

    // The folder under the persistent data folder that holds one folder per package.
    static constexpr std::string_view StoreFolder = "packages";

    Package& DefaultPackage() { return At(0); }
    Package& GiftPackage() { return At(1); }
    Package& GardenPackage() { return At(2); }
    Package& LivePackage() { return At(3); }
    Package& CommonPackage() { return At(4); }
    Package& SvgaPackgaeg() { return At(5); }
    Package& SuitPackage() { return At(6); }
    Package& ActivityPackage() { return At(7); }
    // All eight, in table order; empty unless set up.
    const std::vector<std::unique_ptr<Package>>& Packages() const { return _packages; }

protected:
    std::vector<BaseComponent*> Dependencies() override;
    void DoSetup() override;
    void DoUnload() override;

private:
    Package& At(std::size_t index);

    std::unique_ptr<Platform::HttpClient> _client;
    std::vector<std::unique_ptr<Package>> _packages;  // before the client goes
};

}  // namespace Ulvane
