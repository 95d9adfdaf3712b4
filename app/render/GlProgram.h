// A linked shader program. Sources are written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: they start without a #version line, which is chosen for the context.
#pragma once

#include <string>

#include "app/render/Gl.h"

namespace app {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    // `es` picks "#version 300 es" instead of "#version 330 core".
    void build(const std::string& vertexSource, const std::string& fragmentSource, bool es);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const;

private:
    GLuint program_ = 0;
};

// True when the current context is OpenGL ES.
bool contextIsEs();

}  // namespace app
