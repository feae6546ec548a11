#pragma once
#include "foundation/IApplication.h"

namespace Ulvane {

// Base of the application class: remembers the created object for code that needs it.
class BaseApplication : public IApplication {
public:
    ~BaseApplication() override;

    // The application object once created; nullptr before. Owned by `LifeCycle`. Main thread.
    static BaseApplication* Instance();

    void OnCreate() override;
};

}  // namespace Ulvane
