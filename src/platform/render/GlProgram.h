#pragma once
#include <string>

namespace Ulvane::Platform::Detail {

// Compiles and links a vertex and a fragment shader into a program of the current context.
// Returns its name, which the caller deletes, or 0 with the compiler's or linker's log in
// `error`; nothing is left behind on failure.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace Ulvane::Platform::Detail
