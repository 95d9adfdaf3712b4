/*
 * Draws a gathered view with OpenGL: mesh instances by bucket, round sprites as points, and a
 * picture of the resting sprites kept in textures from frame to frame. draw() first brings the GPU
 * copies of the opaque buckets and the layer's sprites up to date, sending only changed runs when
 * the view directly follows the last one. It then repairs or redraws the layer's picture, clears
 * the frame, lays the picture into it, and draws particles, opaque instances and finally blended
 * ones. Construction, drawing and destruction all need the context to be current.
 */
#include "app/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/SceneShaders.h"

namespace app {

namespace {

// The smallest rectangle holding both.
PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    // Works on edges, since widths cannot be merged directly: x 0 with width 10 and x 20 with
    // width 5 give x 0 with width 25, gap included.
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

constexpr pa::MeshKind kKinds[] = {pa::MeshKind::Box, pa::MeshKind::Sphere, pa::MeshKind::Cylinder,
                                   pa::MeshKind::Capsule, pa::MeshKind::Plane};
// Coarse spheres are drawn as points by a shader of their own, so this bucket has no mesh and is
// set apart wherever geometry is built or drawn.
const std::size_t kSpriteBucket = bucketOf(pa::MeshKind::Sphere, MeshDetail::Coarse);
const std::size_t kBoxBucket = bucketOf(pa::MeshKind::Box, MeshDetail::Fine);
template <class U>
void findUniforms(const GlProgram& p, U& u) {
    // Both programs go through this one list. A location below 0 means the program does not use
    // that name, and setUniforms relies on this for `eye`.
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
    es_ = contextIsEs();
    program_.build(kMeshVertexShader, kMeshFragmentShader, es_);
    findUniforms(program_, meshUniforms_);
    spriteProgram_.build(kSphereSpriteVertexShader, kSphereSpriteFragmentShader, es_);
    findUniforms(spriteProgram_, spriteUniforms_);

    for (pa::MeshKind kind : kKinds) {
        for (int d = 0; d < kMeshDetailCount; ++d) {
            auto detail = static_cast<MeshDetail>(d);
            const std::size_t b = bucketOf(kind, detail);
            if (b == kSpriteBucket) continue;
            meshes_[b] = buildMesh(kind, detail);
            const MeshData& data = meshes_[b];
            MeshGeometry& g = geometry_[b];
            glGenBuffers(1, &g.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &g.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
            // The indices are 16 bits wide, so no mesh built here can address more than 65536
            // vertices.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            g.indexCount = static_cast<GLsizei>(data.indices.size());
        }
    }
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        const bool sprites = b == kSpriteBucket;
        const MeshGeometry* g = sprites ? nullptr : &geometry_[b];
        const MeshData* mesh = sprites ? nullptr : &meshes_[b];
        opaque_[b].make(g, mesh);
        transparent_[b].make(g, mesh);
    }
    particles_.make(&geometry_[kBoxBucket], &meshes_[kBoxBucket]);
    layer_.make(nullptr, nullptr);
    // The layer's list of sprites to draw again belongs to its vertex array.
    glBindVertexArray(layer_.vertexArray());
    glGenBuffers(1, &layerIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIndices_);

    layerProgram_.build(kLayerVertexShader, kLayerFragmentShader, es_);
    layerColorUniform_ = layerProgram_.uniform("uColor");
    layerDepthUniform_ = layerProgram_.uniform("uDepth");
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Attribute 0 is a corner's x and y. The vertex array remembers quadBuffer_ as its source, so
    // layLayer can refill that buffer each frame without describing it again.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        glDeleteBuffers(1, &geometry_[b].indices);
        glDeleteBuffers(1, &geometry_[b].vertices);
    }
    glDeleteBuffers(1, &layerIndices_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadVao_);
    // OpenGL's delete calls pass over the name 0, so a layer picture that was never made needs no
    // test.
    glDeleteFramebuffers(1, &layerFramebuffer_);
    glDeleteTextures(1, &layerColor_);
    glDeleteTextures(1, &layerDepth_);
}

std::size_t GlRenderer::instanceBytes() const {
    std::size_t n = particles_.bytes() + layer_.bytes();
    for (std::size_t b = 0; b < kBucketCount; ++b)
        n += opaque_[b].bytes() + transparent_[b].bytes();
    return n;
}

// Counts the layer's two textures at 8 bytes a pixel: 1920 x 1080 makes 16,588,800 bytes.
std::size_t GlRenderer::layerBytes() const {
    // RGBA8 and a 24-bit depth (held in 32 bits).
    return static_cast<std::size_t>(layerWidth_) * static_cast<std::size_t>(layerHeight_) * 8;
}

// Makes the layer's textures fit the given size. Returns true when they are new, and so hold
// nothing drawn before, and false when the present ones already fit.
bool GlRenderer::layerTarget(int width, int height) {
    if (layerFramebuffer_ && width == layerWidth_ && height == layerHeight_) return false;
    glDeleteFramebuffers(1, &layerFramebuffer_);
    glDeleteTextures(1, &layerColor_);
    glDeleteTextures(1, &layerDepth_);
    auto texture = [&](GLuint& t, GLint format, GLenum layout, GLenum type) {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Filters without mipmaps are required: only level 0 is given, and under the default
        // minifying filter the texture would count as incomplete. Nearest also keeps neighbouring
        // depths from being mixed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    };
    texture(layerColor_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    texture(layerDepth_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The frame may be going to a framebuffer other than 0, so the one bound on entry is
    // remembered and put back.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &layerFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerColor_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layerDepth_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

// Brings the layer's picture up to date. With `whole` all the layer's sprites are drawn again;
// otherwise only the cleared rectangles are wiped and only the sprites listed in `layer.draw` are
// drawn. Needs at least one occupied rectangle, because front() is taken below; draw() does not
// call it without one.
void GlRenderer::drawLayer(const SceneView& view, bool whole, int width, int height) {
    const SpriteLayer& layer = view.layer;
    if (!whole && layer.cleared.empty() && layer.draw.empty()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDepthMask(GL_TRUE);
    // glClear takes no notice of the viewport, only of the scissor box; without this test each
    // clear would wipe the full picture.
    glEnable(GL_SCISSOR_TEST);
    // Drawn whole, the picture is cleared where it may hold sprites: it never holds any
    // outside the tiles they occupied.
    for (const PixelRect& r : whole ? std::vector<PixelRect>{layerContent_} : layer.cleared) {
        glScissor(r.x, r.y, r.width, r.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    PixelRect content = layer.occupied.front();
    for (const PixelRect& r : layer.occupied)
        content = bounding(content, r);
    // Set only after the clear above, which needs the old value. A partial update can only widen
    // the rectangle, since older drawing may remain outside the tiles now occupied; a whole redraw
    // shrinks it to fit again.
    layerContent_ = whole ? content : bounding(content, layerContent_);
    const std::size_t count = whole ? layer.sprites.size() : layer.draw.size();
    if (count > 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        if (!es_) glEnable(GL_PROGRAM_POINT_SIZE);
        glUseProgram(spriteProgram_.id());
        setUniforms(spriteUniforms_, view, height);
        glBindVertexArray(layer_.vertexArray());
        if (whole) {
            glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIndices_);
            if (count > layerIndexCapacity_) {
                // Grows to twice the need so that a slowly rising count does not reallocate each
                // frame: 100 sprites reserve 256 indices, and 300 reserve 600, which then serve
                // until more than 600 are needed.
                layerIndexCapacity_ = std::max<std::size_t>(256, 2 * count);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(layerIndexCapacity_ * sizeof(std::uint32_t)),
                             nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)),
                            layer.draw.data());
            glDrawElements(GL_POINTS, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
        }
        ++drawCalls_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Copies the picture into the frame as two triangles for each occupied rectangle, so areas without
// sprites cost no shading. The depth texture is bound beside the colour for the shader to read.
void GlRenderer::layLayer(const SceneView& view, int width, int height) {
    if (view.layer.sprites.empty() || view.layer.occupied.empty()) return;
    quads_.clear();
    const float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
    for (const PixelRect& r : view.layer.occupied) {
        // Pixels become clip coordinates from -1 to 1: in a viewport 800 wide, x 200 gives 200 * 2
        // / 800 - 1 = -0.5.
        const float x0 = static_cast<float>(r.x) * sx - 1.0f;
        const float y0 = static_cast<float>(r.y) * sy - 1.0f;
        const float x1 = static_cast<float>(r.x + r.width) * sx - 1.0f;
        const float y1 = static_cast<float>(r.y + r.height) * sy - 1.0f;
        quads_.insert(quads_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(float)),
                 quads_.data(), GL_STREAM_DRAW);
    glUseProgram(layerProgram_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerColor_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, layerDepth_);
    glUniform1i(layerColorUniform_, 0);
    glUniform1i(layerDepthUniform_, 1);
    // These triangles wind counterclockwise, while draw() has made clockwise the front, so culling
    // would discard them.
    glDisable(GL_CULL_FACE);
    // Two floats make a corner: one rectangle adds 12 floats, hence 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size() / 2));
    ++drawCalls_;
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::draw(const SceneView& view, int viewportWidth, int viewportHeight) {
    drawCalls_ = 0;
    uploaded_ = 0;
    // The GPU copy of the opaque buckets follows the view gathering by gathering; any other
    // view (or a gathering missed) is taken whole.
    const bool follows =
        view.cache && view.cache.get() == lastCache_ && view.gathering == lastGathering_ + 1;
    // Remembered before any return, so that the next call compares with this view. After gathering
    // 7 only gathering 8 of the same cache follows; 7 drawn again, or 9, is uploaded whole.
    lastCache_ = view.cache.get();
    lastGathering_ = view.gathering;

    // Even a frame without a camera keeps the copy current.
    BucketChanges all;
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        const auto& instances = view.opaque[b];
        const bool fresh = opaque_[b].reserve(instances.size());
        // A list of changes helps only a buffer that already holds the rest. A stream that
        // reserve() reports as fresh, or a view that does not follow, therefore gets the default
        // `all` instead.
        const BucketChanges& changes = follows && !fresh ? view.opaqueChanges[b] : all;
        uploaded_ += opaque_[b].update(instances, slotRunsToUpload(changes, instances.size()),
                                       expanding_);
    }
    const auto& layerSprites = view.layer.sprites;
    const bool layerFresh = layer_.reserve(layerSprites.size());
    uploaded_ += layer_.update(
        layerSprites,
        slotRunsToUpload(follows && !layerFresh ? view.layer.changes : all, layerSprites.size()),
        expanding_);
    // The picture can be repaired in part only if it still shows the gathering before this one; a
    // break in the sequence, a fresh buffer, a stale picture or the view's own request forces a
    // whole redraw.
    const bool wholeLayer = !follows || layerFresh || view.layer.redraw || layerStale_;
    if (!view.camera.found || view.layer.occupied.empty()) {
        // Nothing to lay under this frame: the picture is drawn whole when sprites return.
        layerStale_ = true;
        // With no remembered cache the next view cannot count as following, so its buckets and
        // layer are sent in full.
        if (!view.camera.found) lastCache_ = nullptr;
    } else {
        // New textures have undefined contents, so the whole viewport is declared as content and a
        // whole redraw clears all of it.
        if (layerTarget(viewportWidth, viewportHeight))
            layerContent_ = {0, 0, viewportWidth, viewportHeight};
        drawLayer(view, wholeLayer, viewportWidth, viewportHeight);
        layerStale_ = false;
    }

    glViewport(0, 0, viewportWidth, viewportHeight);
    const pa::Vec4 bg = view.camera.found ? view.camera.background : pa::Vec4(0.1f, 0.1f, 0.12f, 1);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    // glClear obeys the depth mask: with writing off, the depth of the frame before would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

    // The resting sprites first: what comes after is tested against their depth.
    layLayer(view, viewportWidth, viewportHeight);
    // When it has tiles to lay, layLayer leaves culling off and its own program in use, so both
    // are set again for the meshes.
    glEnable(GL_CULL_FACE);
    glUseProgram(program_.id());
    setUniforms(meshUniforms_, view, viewportHeight);
    if (!view.particles.empty()) {
        // Particles are boxes drawn with the mesh program, so they come before drawPass, which may
        // end with the sprite program in use.
        uploaded_ += particles_.stream(view.particles, expanding_);
        drawMeshes(particles_, view.particles.size());
    }
    drawPass(opaque_, view.opaque, view, viewportHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended instances are still tested against the opaque depth but do not write their own, so
    // one does not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    for (std::size_t b = 0; b < kBucketCount; ++b)
        if (!view.transparent[b].empty())
            uploaded_ += transparent_[b].stream(view.transparent[b], expanding_);
    // The opaque pass may have switched to the sprite program.
    glUseProgram(program_.id());
    setUniforms(meshUniforms_, view, viewportHeight);
    drawPass(transparent_, view.transparent, view, viewportHeight);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Draws the mesh buckets with the program already in use, then the sprite bucket as points with
// its own. The caller must set the mesh program and its uniforms first, and again before drawing
// more meshes.
void GlRenderer::drawPass(const std::array<InstanceStream, kBucketCount>& streams,
                          const Buckets& buckets, const SceneView& view, int viewportHeight) {
    for (std::size_t b = 0; b < kBucketCount; ++b)
        if (b != kSpriteBucket && !buckets[b].empty()) drawMeshes(streams[b], buckets[b].size());
    if (buckets[kSpriteBucket].empty()) return;
    glUseProgram(spriteProgram_.id());
    setUniforms(spriteUniforms_, view, viewportHeight);
    glBindVertexArray(streams[kSpriteBucket].vertexArray());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(buckets[kSpriteBucket].size()));
    ++drawCalls_;
}

void GlRenderer::setUniforms(const Uniforms& u, const SceneView& view, int viewportHeight) {
    const CameraView& c = view.camera;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(c.viewProjection));
    // The direction is reversed and brought to unit length: (0, -2, 0) becomes (0, 1, 0). Passing
    // the address of `x` below relies on x, y and z lying next to each other in Vec3.
    const pa::Vec3 toLight = -pa::normalize(view.light.direction);
    glUniform3fv(u.toLight, 1, &toLight.x);
    const pa::Vec3 lightColor = view.light.color * 0.75f;
    glUniform3fv(u.lightColor, 1, &lightColor.x);
    glUniform3f(u.skyAmbient, 0.42f, 0.44f, 0.48f);
    glUniform3f(u.groundAmbient, 0.22f, 0.21f, 0.2f);
    // A program without uEye is taken to need none of the camera values that follow.
    if (u.eye < 0) return;
    glUniform3fv(u.eye, 1, &c.eye.x);
    // Pixels covered by one unit at distance 1: a height of 720 and a tanHalfFov of 0.5 give 720 /
    // (2 * 0.5) = 720. The layer and the frame pass the same height, so a sprite keeps its size
    // when it moves between them.
    glUniform1f(u.pointScale, static_cast<float>(viewportHeight) / (2.0f * c.tanHalfFov));
    glUniform3fv(u.right, 1, &c.right.x);
    glUniform3fv(u.up, 1, &c.up.x);
    glUniform3fv(u.forward, 1, &c.forward.x);
}

void GlRenderer::drawMeshes(const InstanceStream& s, std::size_t count) {
    s.draw(count);
    ++drawCalls_;
}

}  // namespace app
