/*
 * Draws a scene's instance buckets in an opaque pass and then a blended one. The constructor
 * builds two shader programs and a vertex array for each mesh bucket, except that coarse spheres
 * are drawn as point sprites from an array of their own. Each pass sets the uniforms, streams the
 * non-empty buckets into GPU buffers and issues one draw call for each. The index from bucketOf
 * ties a bucket of the view to its GPU mesh, and both paths read the same MeshInstance layout.
 */
#include "app/render/GlRenderer.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/SceneShaders.h"

namespace app {

namespace {

// A new kind must be added here too, since the constructor uploads meshes for these kinds only.
constexpr pa::MeshKind kKinds[] = {pa::MeshKind::Box, pa::MeshKind::Sphere, pa::MeshKind::Cylinder,
                                   pa::MeshKind::Capsule, pa::MeshKind::Plane};
const std::size_t kSpriteBucket = bucketOf(pa::MeshKind::Sphere, MeshDetail::Coarse);

// While a buffer is bound, GL reads the pointer argument as a byte offset into that buffer.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The instance data as vertex attributes 2 to 6: per instance (divisor 1) for meshes,
// per vertex (divisor 0) for sprites.
void instanceAttributes(GLuint divisor) {
    // The order fixes the shader locations: row0 is attribute 2, row1 is 3, row2 is 4, color is 5
    // and emissive is 6.
    const std::size_t offsets[] = {offsetof(MeshInstance, row0), offsetof(MeshInstance, row1),
                                   offsetof(MeshInstance, row2), offsetof(MeshInstance, color),
                                   offsetof(MeshInstance, emissive)};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        // Attributes 2 to 5 hold four floats, and the last one (i = 4) holds one. The call records
        // the buffer bound to GL_ARRAY_BUFFER at this moment, so the caller must bind the instance
        // buffer first.
        glVertexAttribPointer(2 + i, i == 4 ? 1 : 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              byteOffset(offsets[i]));
        glVertexAttribDivisor(2 + i, divisor);
    }
}

// A template because Uniforms is a private type of GlRenderer, which a free function cannot name.
// Names that a program does not use come back as -1.
template <class U>
void findUniforms(const GlProgram& p, U& u) {
    u.viewProjection = p.uniform("uViewProjection");
    u.toLight = p.uniform("uToLight");
    u.lightColor = p.uniform("uLightColor");
    u.skyAmbient = p.uniform("uSkyAmbient");
    u.groundAmbient = p.uniform("uGroundAmbient");
    u.eye = p.uniform("uEye");
    u.pointScale = p.uniform("uPointScale");
    u.right = p.uniform("uRight");
    u.up = p.uniform("uUp");
    u.forward = p.uniform("uForward");
}

}  // namespace

GlRenderer::GlRenderer() {
    // Must come before both builds, which choose their version line from it.
    es_ = contextIsEs();
    program_.build(kMeshVertexShader, kMeshFragmentShader, es_);
    findUniforms(program_, meshUniforms_);
    spriteProgram_.build(kSphereSpriteVertexShader, kSphereSpriteFragmentShader, es_);
    findUniforms(spriteProgram_, spriteUniforms_);

    for (pa::MeshKind kind : kKinds) {
        for (int d = 0; d < kMeshDetailCount; ++d) {
            auto detail = static_cast<MeshDetail>(d);
            // This bucket's GpuMesh keeps its zero names; the destructor can still pass them to
            // GL, which ignores the deletion of name 0.
            if (bucketOf(kind, detail) == kSpriteBucket) continue;
            MeshData data = buildMesh(kind, detail);
            GpuMesh& m = meshes_[bucketOf(kind, detail)];
            glGenVertexArrays(1, &m.vao);
            glBindVertexArray(m.vao);
            glGenBuffers(1, &m.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  byteOffset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  byteOffset(offsetof(MeshVertex, normal)));
            glGenBuffers(1, &m.indices);
            // The element buffer binding is stored in the vertex array, so the array must already
            // be bound here and must stay bound until the attributes are set.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            m.indexCount = static_cast<GLsizei>(data.indices.size());
            glGenBuffers(1, &m.instances);
            glBindBuffer(GL_ARRAY_BUFFER, m.instances);
            // The instance buffer has no storage yet. upload() allocates it later under the same
            // name, so these attribute pointers stay valid.
            instanceAttributes(1);
        }
    }
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    // With divisor 0 each MeshInstance is one vertex, that is, one point. Attributes 0 and 1 stay
    // disabled in this array.
    instanceAttributes(0);
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.instances);
        glDeleteBuffers(1, &m.indices);
        glDeleteBuffers(1, &m.vertices);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &spriteBuffer_);
    glDeleteVertexArrays(1, &spriteVao_);
}

void GlRenderer::draw(const SceneView& view, int viewportWidth, int viewportHeight) {
    drawCalls_ = 0;
    glViewport(0, 0, viewportWidth, viewportHeight);
    const pa::Vec4 bg = view.camera.found ? view.camera.background : pa::Vec4(0.1f, 0.1f, 0.12f, 1);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    // glClear obeys the depth mask: with writes off, the old depth values would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is the background alone and drawCalls_ stays 0.
    if (!view.camera.found) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes wind clockwise seen from outside in the left-handed world.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Desktop OpenGL sizes sprites from the shader only when asked; ES always does.
    if (!es_) glEnable(GL_PROGRAM_POINT_SIZE);

    drawPass(view.opaque, view, viewportHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depth, but do not block one
    // another.
    glDepthMask(GL_FALSE);
    drawPass(view.transparent, view, viewportHeight);

    // Depth writes come back on, while blending, culling and the depth test are left off for
    // whatever draws next. draw() sets up its own state again each time.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlRenderer::drawPass(
    const std::array<std::vector<MeshInstance>, kMeshKindCount * kMeshDetailCount>& buckets,
    const SceneView& view, int viewportHeight) {
    // glUniform calls act on the program in use, so glUseProgram has to come before setUniforms,
    // here and for the sprites.
    glUseProgram(program_.id());
    setUniforms(program_, meshUniforms_, view, viewportHeight);
    // Buckets go in index order with the sprites last, so the order of instances counts only
    // within a bucket.
    for (std::size_t b = 0; b < meshes_.size(); ++b)
        if (b != kSpriteBucket) drawBucket(meshes_[b], buckets[b]);
    if (buckets[kSpriteBucket].empty()) return;
    glUseProgram(spriteProgram_.id());
    setUniforms(spriteProgram_, spriteUniforms_, view, viewportHeight);
    drawSprites(buckets[kSpriteBucket]);
}

void GlRenderer::setUniforms(const GlProgram&, const Uniforms& u, const SceneView& view,
                             int viewportHeight) {
    const CameraView& c = view.camera;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(c.viewProjection));
    // The shader gets the unit vector towards the light, the reverse of the light's direction: (0,
    // -2, 0) becomes (0, 1, 0).
    const pa::Vec3 toLight = -pa::normalize(view.light.direction);
    glUniform3fv(u.toLight, 1, &toLight.x);
    const pa::Vec3 lightColor = view.light.color * 0.75f;
    glUniform3fv(u.lightColor, 1, &lightColor.x);
    glUniform3f(u.skyAmbient, 0.42f, 0.44f, 0.48f);
    glUniform3f(u.groundAmbient, 0.22f, 0.21f, 0.2f);
    // The location of uEye tells the two programs apart: one without it skips the uniforms that
    // only sprites use.
    if (u.eye < 0) return;
    glUniform3fv(u.eye, 1, &c.eye.x);
    // Pixels per world unit at distance 1. With a height of 720 and tanHalfFov 0.5 this is 720 / 1
    // = 720, so a unit length at distance 10 covers 72 pixels.
    glUniform1f(u.pointScale, static_cast<float>(viewportHeight) / (2.0f * c.tanHalfFov));
    glUniform3fv(u.right, 1, &c.right.x);
    glUniform3fv(u.up, 1, &c.up.x);
    glUniform3fv(u.forward, 1, &c.forward.x);
}

void GlRenderer::upload(GLuint buffer, GLsizeiptr& capacity,
                        const std::vector<MeshInstance>& instances) {
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growing to twice the need avoids a new size at each small increase: 1000 bytes against a
    // capacity of 800 make it 2000.
    if (bytes > capacity) capacity = bytes * 2;
    // A fresh store each frame, so the driver need not wait for the last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    // Only the used part is filled; the rest is undefined, and the instance count keeps the draw
    // from reading it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

void GlRenderer::drawBucket(GpuMesh& mesh, const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindVertexArray(mesh.vao);
    upload(mesh.instances, mesh.capacity, instances);
    // The null pointer is offset 0 in the vertex array's element buffer. GL_UNSIGNED_SHORT must
    // match the std::uint16_t indices uploaded by the constructor.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++drawCalls_;
}

// Relies on drawPass to have put the sprite program in use and to have returned early for an empty
// bucket.
void GlRenderer::drawSprites(const std::vector<MeshInstance>& instances) {
    glBindVertexArray(spriteVao_);
    upload(spriteBuffer_, spriteCapacity_, instances);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(instances.size()));
    ++drawCalls_;
}

}  // namespace app
