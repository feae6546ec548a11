/*
 * Keeps a process-wide pointer to the application object, set by OnCreate and cleared on
 * destruction.
 */
#include "foundation/BaseApplication.h"

namespace Ulvane {
namespace {

BaseApplication* instance = nullptr;

}  // namespace

BaseApplication::~BaseApplication() {
    // An older object destroyed late must not clear a newer one's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

BaseApplication* BaseApplication::Instance() {
    return instance;
}

void BaseApplication::OnCreate() {
    instance = this;
}

}  // namespace Ulvane
