// Draws a SceneView with OpenGL: one call per mesh kind and level of detail, opaque first
// (near to far, so that hidden surfaces fail the depth test before they are shaded), then
// see-through instances far to near without depth writes. Small spheres are one call of
// round, lit point sprites (a software rasteriser pays per instance and per triangle; a
// sprite is one vertex).
//
// The opaque instances live on the GPU from frame to frame (InstanceStream): a bucket's
// stream takes only the slots the view lists as changed. See-through instances and
// particles are few and streamed each frame. Round sprites at rest are drawn into a
// picture of their own (the view's SpriteLayer: colour and depth in textures), again only
// where they changed, and that picture is laid under each frame where it holds sprites.
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context for its whole life.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/render/GlProgram.h"
#include "app/render/InstanceStream.h"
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
    // Instances the last draw() sent to the GPU.
    std::size_t instancesUploaded() const { return uploaded_; }
    // Bytes of the instance buffers held on the GPU.
    std::size_t instanceBytes() const;
    // Bytes of the sprite layer's picture (colour and depth).
    std::size_t layerBytes() const;

private:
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

    using Buckets = std::array<std::vector<MeshInstance>, kBucketCount>;

    void setUniforms(const Uniforms& u, const SceneView& view, int viewportHeight);
    void drawMeshes(const InstanceStream& s, std::size_t count);
    void drawPass(const std::array<InstanceStream, kBucketCount>& streams, const Buckets& buckets,
                  const SceneView& view, int viewportHeight);
    // Brings the layer's picture up to date: whole, or where the view says it changed.
    void drawLayer(const SceneView& view, bool whole, int width, int height);
    // Lays the layer's picture under the frame where it holds sprites.
    void layLayer(const SceneView& view, int width, int height);
    // A layer picture of `width` x `height`; true when made afresh (and so empty).
    bool layerTarget(int width, int height);

    GlProgram program_;
    Uniforms meshUniforms_;
    GlProgram spriteProgram_;
    Uniforms spriteUniforms_;
    bool es_ = false;
    std::array<MeshGeometry, kBucketCount> geometry_{};
    std::array<MeshData, kBucketCount> meshes_{};
    // The expanded copies of the runs being sent.
    std::vector<InstanceStream::ExpandedVertex> expanding_;
    std::array<InstanceStream, kBucketCount> opaque_;
    std::array<InstanceStream, kBucketCount> transparent_;
    InstanceStream particles_;
    InstanceStream layer_;
    // The slots of the layer's sprites to draw again, and the room for them.
    GLuint layerIndices_ = 0;
    std::size_t layerIndexCapacity_ = 0;
    GlProgram layerProgram_;
    GLint layerColorUniform_ = -1;
    GLint layerDepthUniform_ = -1;
    GLuint layerFramebuffer_ = 0;
    GLuint layerColor_ = 0;
    GLuint layerDepth_ = 0;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    // Where the picture may hold sprites, and whether it is behind the view (to be drawn
    // whole before it is laid again).
    PixelRect layerContent_;
    bool layerStale_ = true;
    // The rectangles the layer is laid under, as triangles.
    GLuint quadVao_ = 0;
    GLuint quadBuffer_ = 0;
    std::vector<float> quads_;
    // The view (its cache) and gathering last drawn: the GPU copy follows it when the
    // next draw is of the gathering after.
    const void* lastCache_ = nullptr;
    std::uint64_t lastGathering_ = 0;
    int drawCalls_ = 0;
    std::size_t uploaded_ = 0;
};

}  // namespace app
