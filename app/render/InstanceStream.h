// One stream of mesh instances on the GPU (a bucket of one pass, the particles, the sprite
// layer) and the vertex array that draws it.
//
// A stream keeps its instances in slots from frame to frame: `update` sends only the runs of
// slots it is given (glBufferSubData in place; no mapping, so OpenGL ES 3.0 and WebGL 2 do the
// same), and the buffer grows ahead of need, twice what it must hold, so that a growing scene
// reallocates it rarely.
//
// Meshes of few vertices (boxes, planes, the coarse rounds) are held expanded: a copy of the
// mesh per slot, each of its vertices carrying the instance's data, drawn as one plain call
// through an index list of the mesh's triangles once per slot of room. Software WebGL
// (SwiftShader) runs an instanced call as one draw per instance, about 11 us each on a
// phone-class core, so 860 boxes cost 9 ms that way and next to nothing as one call. The
// larger meshes are drawn instanced, and round sprites as points, one vertex each. The
// shader reads the same attributes either way: the mesh's vertex at 0 and 1, the instance's
// data at 2 to 6.
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context for its whole life.
#pragma once

#include <cstddef>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/Meshes.h"
#include "app/render/SceneView.h"

namespace app {

// A mesh's geometry on the GPU, for the streams that draw it instanced.
struct MeshGeometry {
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

class InstanceStream {
public:
    // A vertex of an expanded stream: the mesh's vertex and its instance's data.
    struct ExpandedVertex {
        MeshVertex mesh;
        MeshInstance instance;
    };

    InstanceStream() = default;
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    // Makes the stream of `mesh`, whose GPU copy is `geometry` (round sprites: both null).
    // `mesh` must outlive the stream.
    void make(const MeshGeometry* geometry, const MeshData* mesh);

    // Room for `count` instances; true when the buffer was made afresh (and so holds nothing).
    bool reserve(std::size_t count);
    // Sends the runs of `instances` the GPU copy lacks; returns the instances sent.
    // `scratch` holds the expanded copies while they are sent.
    std::size_t update(const std::vector<MeshInstance>& instances, const std::vector<SlotRun>& runs,
                       std::vector<ExpandedVertex>& scratch);
    // Sends `instances` whole into a fresh store (streamed each frame); returns them counted.
    std::size_t stream(const std::vector<MeshInstance>& instances,
                       std::vector<ExpandedVertex>& scratch);
    // Draws the first `count` slots of a mesh stream in one call.
    void draw(std::size_t count) const;

    // The vertex array, for the caller's own calls (sprites as points).
    GLuint vertexArray() const { return vao_; }
    // Bytes held on the GPU.
    std::size_t bytes() const;

private:
    // Bytes of the buffer per instance.
    std::size_t recordBytes() const;

    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    // The expanded copies' triangles (expanded streams only).
    GLuint indices_ = 0;
    // Instances the buffer has room for; it only grows.
    std::size_t capacity_ = 0;
    // Set when the stream holds a copy of this mesh per instance.
    const MeshData* expanded_ = nullptr;
    // Indices of the mesh drawn instanced (0 for sprites).
    GLsizei indexCount_ = 0;
};

}  // namespace app
