#pragma once
#include <stdexcept>
#include <string>

namespace Ulvane::Platform {

// A template that cannot be read or built. The message names the template and, where
// there is one, the member, as a path such as "children[1].components[0].speed".
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Ulvane::Platform
