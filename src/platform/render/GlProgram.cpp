/*
 * Builds a GL program from two sources: the vertex stage compiles first, then the fragment stage,
 * then both are linked, and the first step to fail deletes what exists so far and leaves its log
 * in the error string.
 */
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace Ulvane::Platform::Detail {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = fmt::format("shader does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // A failed vertex stage skips the fragment stage, so `error` keeps the log of the first
    // failure.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (fragment == 0) {
        // GL ignores the name 0 here, so this one call serves both a failed vertex stage and a
        // failed fragment stage.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders stay alive with the program; these names are no longer needed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = fmt::format("shader program does not link: {}", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Ulvane::Platform::Detail
