// Draws a SceneView with OpenGL: one instanced call per mesh kind and level of detail,
// opaque first, then see-through instances far to near without depth writes. Small
// spheres are one call of round, lit point sprites (a software rasteriser pays per
// instance and per triangle; a sprite is one vertex).
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context for its whole life.
#pragma once

#include <array>

#include "app/render/GlProgram.h"
#include "app/render/SceneView.h"

namespace app {

class GlRenderer {
public:
    // Throws std::runtime_error when the shaders do not build.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Clears the framebuffer of `viewportPixels` to the camera's background and draws.
    void draw(const SceneView& view, int viewportWidth, int viewportHeight);
    // Draw calls issued by the last draw().
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        // Bytes of the instance buffer; it only grows.
        GLsizeiptr capacity = 0;
    };

    struct Uniforms {
        GLint viewProjection = -1;
        GLint toLight = -1;
        GLint lightColor = -1;
        GLint skyAmbient = -1;
        GLint groundAmbient = -1;
        // Sprites only.
        GLint eye = -1;
        GLint pointScale = -1;
        GLint right = -1;
        GLint up = -1;
        GLint forward = -1;
    };

    void setUniforms(const GlProgram& program, const Uniforms& u, const SceneView& view,
                     int viewportHeight);
    // Streams `instances` into `buffer` (growing `capacity`).
    static void upload(GLuint buffer, GLsizeiptr& capacity,
                       const std::vector<MeshInstance>& instances);
    void drawBucket(GpuMesh& mesh, const std::vector<MeshInstance>& instances);
    void drawSprites(const std::vector<MeshInstance>& instances);
    void drawPass(
        const std::array<std::vector<MeshInstance>, kMeshKindCount * kMeshDetailCount>& buckets,
        const SceneView& view, int viewportHeight);

    GlProgram program_;
    Uniforms meshUniforms_;
    GlProgram spriteProgram_;
    Uniforms spriteUniforms_;
    GLuint spriteVao_ = 0;
    GLuint spriteBuffer_ = 0;
    GLsizeiptr spriteCapacity_ = 0;
    bool es_ = false;
    std::array<GpuMesh, kMeshKindCount * kMeshDetailCount> meshes_{};
    int drawCalls_ = 0;
};

}  // namespace app
