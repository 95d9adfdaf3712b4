#include "app/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/SceneShaders.h"

namespace app {

namespace {

// The smallest rectangle holding both.
PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

constexpr pa::MeshKind kKinds[] = {pa::MeshKind::Box, pa::MeshKind::Sphere, pa::MeshKind::Cylinder,
                                   pa::MeshKind::Capsule, pa::MeshKind::Plane};
const std::size_t kSpriteBucket = bucketOf(pa::MeshKind::Sphere, MeshDetail::Coarse);
const std::size_t kBoxBucket = bucketOf(pa::MeshKind::Box, MeshDetail::Fine);
// The least room a buffer is made with, in bytes (256 plain instances).
constexpr std::size_t kLeastRoomBytes = 256 * sizeof(MeshInstance);
// Meshes of at most this many vertices are drawn expanded (a copy per instance in one
// plain call). Up to here the copies cost less than a software rasteriser's setting up
// of an instance: 64 vertices of 92 bytes hold about 6 KB per instance.
constexpr std::size_t kExpandedVertexLimit = 64;

const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The instance data as vertex attributes 2 to 6, records of `stride` bytes holding a
// MeshInstance at `base`: per instance (divisor 1) for instanced meshes, per vertex
// (divisor 0) for sprites and expanded meshes.
void instanceAttributes(GLuint divisor, std::size_t stride, std::size_t base) {
    const std::size_t offsets[] = {offsetof(MeshInstance, row0), offsetof(MeshInstance, row1),
                                   offsetof(MeshInstance, row2), offsetof(MeshInstance, color),
                                   offsetof(MeshInstance, emissive)};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, i == 4 ? 1 : 4, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride), byteOffset(base + offsets[i]));
        glVertexAttribDivisor(2 + i, divisor);
    }
}

// The mesh's vertex as attributes 0 and 1, records of `stride` bytes holding it at `base`.
void meshAttributes(std::size_t stride, std::size_t base) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          byteOffset(base + offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          byteOffset(base + offsetof(MeshVertex, normal)));
}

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
            Geometry& g = geometry_[b];
            glGenBuffers(1, &g.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &g.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            g.indexCount = static_cast<GLsizei>(data.indices.size());
        }
    }
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        const bool sprites = b == kSpriteBucket;
        const Geometry* g = sprites ? nullptr : &geometry_[b];
        const MeshData* mesh = sprites ? nullptr : &meshes_[b];
        makeInstances(opaque_[b], g, mesh);
        makeInstances(transparent_[b], g, mesh);
    }
    makeInstances(particles_, &geometry_[kBoxBucket], &meshes_[kBoxBucket]);
    makeInstances(layer_, nullptr, nullptr);
    glGenBuffers(1, &layerIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIndices_);

    layerProgram_.build(kLayerVertexShader, kLayerFragmentShader, es_);
    layerColorUniform_ = layerProgram_.uniform("uColor");
    layerDepthUniform_ = layerProgram_.uniform("uDepth");
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void GlRenderer::makeInstances(Instances& s, const Geometry* g, const MeshData* mesh) {
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.buffer);
    if (mesh && mesh->vertices.size() <= kExpandedVertexLimit) {
        s.expanded = mesh;
        glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
        meshAttributes(sizeof(ExpandedVertex), offsetof(ExpandedVertex, mesh));
        instanceAttributes(0, sizeof(ExpandedVertex), offsetof(ExpandedVertex, instance));
        glGenBuffers(1, &s.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        return;
    }
    if (g) {
        glBindBuffer(GL_ARRAY_BUFFER, g->vertices);
        meshAttributes(sizeof(MeshVertex), 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->indices);
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    instanceAttributes(g ? 1 : 0, sizeof(MeshInstance), 0);
}

GlRenderer::~GlRenderer() {
    auto drop = [](Instances& s) {
        glDeleteBuffers(1, &s.indices);
        glDeleteBuffers(1, &s.buffer);
        glDeleteVertexArrays(1, &s.vao);
    };
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        drop(opaque_[b]);
        drop(transparent_[b]);
        glDeleteBuffers(1, &geometry_[b].indices);
        glDeleteBuffers(1, &geometry_[b].vertices);
    }
    drop(particles_);
    drop(layer_);
    glDeleteBuffers(1, &layerIndices_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteFramebuffers(1, &layerFramebuffer_);
    glDeleteTextures(1, &layerColor_);
    glDeleteTextures(1, &layerDepth_);
}

std::size_t GlRenderer::instanceBytes() const {
    auto bytes = [](const Instances& s) {
        if (!s.expanded) return s.capacity * sizeof(MeshInstance);
        return s.capacity * (s.expanded->vertices.size() * sizeof(ExpandedVertex) +
                             s.expanded->indices.size() * sizeof(std::uint32_t));
    };
    std::size_t n = bytes(particles_) + bytes(layer_);
    for (std::size_t b = 0; b < kBucketCount; ++b)
        n += bytes(opaque_[b]) + bytes(transparent_[b]);
    return n;
}

std::size_t GlRenderer::layerBytes() const {
    // RGBA8 and a 24-bit depth (held in 32 bits).
    return static_cast<std::size_t>(layerWidth_) * static_cast<std::size_t>(layerHeight_) * 8;
}

bool GlRenderer::layerTarget(int width, int height) {
    if (layerFramebuffer_ && width == layerWidth_ && height == layerHeight_) return false;
    glDeleteFramebuffers(1, &layerFramebuffer_);
    glDeleteTextures(1, &layerColor_);
    glDeleteTextures(1, &layerDepth_);
    auto texture = [&](GLuint& t, GLint format, GLenum layout, GLenum type) {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    };
    texture(layerColor_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    texture(layerDepth_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glBindTexture(GL_TEXTURE_2D, 0);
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

void GlRenderer::drawLayer(const SceneView& view, bool whole, int width, int height) {
    const SpriteLayer& layer = view.layer;
    if (!whole && layer.cleared.empty() && layer.draw.empty()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDepthMask(GL_TRUE);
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
    layerContent_ = whole ? content : bounding(content, layerContent_);
    const std::size_t count = whole ? layer.sprites.size() : layer.draw.size();
    if (count > 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        if (!es_) glEnable(GL_PROGRAM_POINT_SIZE);
        glUseProgram(spriteProgram_.id());
        setUniforms(spriteUniforms_, view, height);
        glBindVertexArray(layer_.vao);
        if (whole) {
            glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIndices_);
            if (count > layerIndexCapacity_) {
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

void GlRenderer::layLayer(const SceneView& view, int width, int height) {
    if (view.layer.sprites.empty() || view.layer.occupied.empty()) return;
    quads_.clear();
    const float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
    for (const PixelRect& r : view.layer.occupied) {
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
    glDisable(GL_CULL_FACE);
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
    lastCache_ = view.cache.get();
    lastGathering_ = view.gathering;

    // Even a frame without a camera keeps the copy current.
    BucketChanges all;
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        const auto& instances = view.opaque[b];
        const bool fresh = reserve(opaque_[b], instances.size());
        const BucketChanges& changes = follows && !fresh ? view.opaqueChanges[b] : all;
        update(opaque_[b], instances, slotRunsToUpload(changes, instances.size()));
    }
    const auto& layerSprites = view.layer.sprites;
    const bool layerFresh = reserve(layer_, layerSprites.size());
    update(
        layer_, layerSprites,
        slotRunsToUpload(follows && !layerFresh ? view.layer.changes : all, layerSprites.size()));
    const bool wholeLayer = !follows || layerFresh || view.layer.redraw || layerStale_;
    if (!view.camera.found || view.layer.occupied.empty()) {
        // Nothing to lay under this frame: the picture is drawn whole when sprites return.
        layerStale_ = true;
        if (!view.camera.found) lastCache_ = nullptr;
    } else {
        if (layerTarget(viewportWidth, viewportHeight))
            layerContent_ = {0, 0, viewportWidth, viewportHeight};
        drawLayer(view, wholeLayer, viewportWidth, viewportHeight);
        layerStale_ = false;
    }

    glViewport(0, 0, viewportWidth, viewportHeight);
    const pa::Vec4 bg = view.camera.found ? view.camera.background : pa::Vec4(0.1f, 0.1f, 0.12f, 1);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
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
    glEnable(GL_CULL_FACE);
    glUseProgram(program_.id());
    setUniforms(meshUniforms_, view, viewportHeight);
    if (!view.particles.empty()) {
        stream(particles_, view.particles);
        drawMeshes(particles_, kBoxBucket, view.particles.size());
    }
    drawPass(opaque_, view.opaque, view, viewportHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (std::size_t b = 0; b < kBucketCount; ++b)
        if (!view.transparent[b].empty()) stream(transparent_[b], view.transparent[b]);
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

void GlRenderer::drawPass(std::array<Instances, kBucketCount>& streams, const Buckets& buckets,
                          const SceneView& view, int viewportHeight) {
    for (std::size_t b = 0; b < kBucketCount; ++b)
        if (b != kSpriteBucket && !buckets[b].empty()) drawMeshes(streams[b], b, buckets[b].size());
    if (buckets[kSpriteBucket].empty()) return;
    glUseProgram(spriteProgram_.id());
    setUniforms(spriteUniforms_, view, viewportHeight);
    glBindVertexArray(streams[kSpriteBucket].vao);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(buckets[kSpriteBucket].size()));
    ++drawCalls_;
}

void GlRenderer::setUniforms(const Uniforms& u, const SceneView& view, int viewportHeight) {
    const CameraView& c = view.camera;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(c.viewProjection));
    const pa::Vec3 toLight = -pa::normalize(view.light.direction);
    glUniform3fv(u.toLight, 1, &toLight.x);
    const pa::Vec3 lightColor = view.light.color * 0.75f;
    glUniform3fv(u.lightColor, 1, &lightColor.x);
    glUniform3f(u.skyAmbient, 0.42f, 0.44f, 0.48f);
    glUniform3f(u.groundAmbient, 0.22f, 0.21f, 0.2f);
    if (u.eye < 0) return;
    glUniform3fv(u.eye, 1, &c.eye.x);
    glUniform1f(u.pointScale, static_cast<float>(viewportHeight) / (2.0f * c.tanHalfFov));
    glUniform3fv(u.right, 1, &c.right.x);
    glUniform3fv(u.up, 1, &c.up.x);
    glUniform3fv(u.forward, 1, &c.forward.x);
}

bool GlRenderer::reserve(Instances& s, std::size_t count) {
    if (count <= s.capacity) return false;
    s.capacity = std::max((kLeastRoomBytes + recordBytes(s) - 1) / recordBytes(s), 2 * count);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.capacity * recordBytes(s)), nullptr,
                 GL_DYNAMIC_DRAW);
    if (s.expanded) {
        // The mesh's triangles once per instance of room, each copy on its own vertices.
        const MeshData& mesh = *s.expanded;
        std::vector<std::uint32_t> indices;
        indices.reserve(s.capacity * mesh.indices.size());
        for (std::size_t i = 0; i < s.capacity; ++i) {
            const auto first = static_cast<std::uint32_t>(i * mesh.vertices.size());
            for (std::uint16_t k : mesh.indices)
                indices.push_back(first + k);
        }
        // The element buffer belongs to the stream's vertex array.
        glBindVertexArray(s.vao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    return true;
}

std::size_t GlRenderer::recordBytes(const Instances& s) {
    return s.expanded ? s.expanded->vertices.size() * sizeof(ExpandedVertex) : sizeof(MeshInstance);
}

void GlRenderer::update(Instances& s, const std::vector<MeshInstance>& instances,
                        const std::vector<SlotRun>& runs) {
    if (runs.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    const std::size_t record = recordBytes(s);
    for (const SlotRun& r : runs) {
        const void* data = instances.data() + r.first;
        if (s.expanded) {
            expanding_.clear();
            for (std::uint32_t i = r.first; i < r.first + r.count; ++i)
                for (const MeshVertex& v : s.expanded->vertices)
                    expanding_.push_back({v, instances[i]});
            data = expanding_.data();
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(r.first * record),
                        static_cast<GLsizeiptr>(r.count * record), data);
        uploaded_ += r.count;
    }
}

void GlRenderer::stream(Instances& s, const std::vector<MeshInstance>& instances) {
    if (!reserve(s, instances.size())) {
        // A fresh store, so that the driver need not wait for the last frame's draw.
        glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.capacity * recordBytes(s)),
                     nullptr, GL_STREAM_DRAW);
    }
    update(s, instances, {{0, static_cast<std::uint32_t>(instances.size())}});
}

void GlRenderer::drawMeshes(Instances& s, std::size_t bucket, std::size_t count) {
    glBindVertexArray(s.vao);
    if (s.expanded)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * s.expanded->indices.size()),
                       GL_UNSIGNED_INT, nullptr);
    else
        glDrawElementsInstanced(GL_TRIANGLES, geometry_[bucket].indexCount, GL_UNSIGNED_SHORT,
                                nullptr, static_cast<GLsizei>(count));
    ++drawCalls_;
}

}  // namespace app
