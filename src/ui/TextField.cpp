#include "ui/TextField.h"

namespace Ulvane {

TextField::TextField(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {
    // The element may outlive this wrapper: the destructor removes the listener.
    _listener = RootElement().AddChangeListener([this](const std::string& value) {
        if (const auto callback = _callback) {
            callback(value);
        }
    });
}

TextField::~TextField() {
    RootElement().RemoveChangeListener(_listener);
}

}  // namespace Ulvane
