/*
 * Compiles a vertex and a fragment shader, links them and stores the program only once the link
 * has succeeded. The caller's flag, for which contextIsEs can supply the value, picks the version
 * line put before each source. A failure deletes the GL objects made so far and throws, so an
 * earlier program stays in use.
 */
#include "app/render/GlProgram.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and is 0 when there is no log; at least one zeroed byte
    // keeps the result a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const std::string& body, bool es) {
    // Both versions accept the same body; ES also needs a default float precision.
    std::string source = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    source += body;
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader, so it is read before the deletion.
        std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

void GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource, bool es) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, es);
    GLuint fs = 0;
    // Without this catch, a fragment shader that fails to compile would leak the vertex shader.
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, es);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go with the program, so these two calls
    // serve both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program does not link: ") + log.data());
    }
    // Uniform locations fetched before a rebuild belong to the old program and must be looked up
    // again.
    if (program_) glDeleteProgram(program_);
    program_ = program;
}

GLint GlProgram::uniform(const char* name) const {
    // Gives -1 for a name that is not an active uniform; glUniform calls ignore that location.
    return glGetUniformLocation(program_, name);
}

bool contextIsEs() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

}  // namespace app
