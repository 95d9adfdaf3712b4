#include "app/render/InstanceStream.h"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

// The least room a buffer is made with, in bytes (256 plain instances), so that a scene of a
// few boxes holds a few boxes' worth.
constexpr std::size_t kLeastRoomBytes = 256 * sizeof(MeshInstance);
// Meshes of at most this many vertices are drawn expanded. Up to here the copies cost less
// than a software rasteriser's setting up of an instance: 64 vertices of 92 bytes hold
// about 6 KB per instance; the fine rounds (114 to 130 vertices) stay instanced.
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

}  // namespace

InstanceStream::~InstanceStream() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void InstanceStream::make(const MeshGeometry* geometry, const MeshData* mesh) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    if (mesh && mesh->vertices.size() <= kExpandedVertexLimit) {
        expanded_ = mesh;
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        meshAttributes(sizeof(ExpandedVertex), offsetof(ExpandedVertex, mesh));
        instanceAttributes(0, sizeof(ExpandedVertex), offsetof(ExpandedVertex, instance));
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    } else {
        if (geometry) {
            indexCount_ = geometry->indexCount;
            glBindBuffer(GL_ARRAY_BUFFER, geometry->vertices);
            meshAttributes(sizeof(MeshVertex), 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry->indices);
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        instanceAttributes(geometry ? 1 : 0, sizeof(MeshInstance), 0);
    }
    glBindVertexArray(0);
}

bool InstanceStream::reserve(std::size_t count) {
    if (count <= capacity_) return false;
    const std::size_t record = recordBytes();
    capacity_ = std::max((kLeastRoomBytes + record - 1) / record, 2 * count);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * record), nullptr,
                 GL_DYNAMIC_DRAW);
    if (expanded_) {
        // The mesh's triangles once per instance of room, each copy on its own vertices.
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity_ * expanded_->indices.size());
        for (std::size_t i = 0; i < capacity_; ++i) {
            const auto first = static_cast<std::uint32_t>(i * expanded_->vertices.size());
            for (std::uint16_t k : expanded_->indices)
                indices.push_back(first + k);
        }
        // The element buffer belongs to the stream's vertex array.
        glBindVertexArray(vao_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    return true;
}

std::size_t InstanceStream::update(const std::vector<MeshInstance>& instances,
                                   const std::vector<SlotRun>& runs,
                                   std::vector<ExpandedVertex>& scratch) {
    if (runs.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t record = recordBytes();
    std::size_t sent = 0;
    for (const SlotRun& r : runs) {
        const void* data = instances.data() + r.first;
        if (expanded_) {
            scratch.clear();
            for (std::uint32_t i = r.first; i < r.first + r.count; ++i)
                for (const MeshVertex& v : expanded_->vertices)
                    scratch.push_back({v, instances[i]});
            data = scratch.data();
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(r.first * record),
                        static_cast<GLsizeiptr>(r.count * record), data);
        sent += r.count;
    }
    return sent;
}

std::size_t InstanceStream::stream(const std::vector<MeshInstance>& instances,
                                   std::vector<ExpandedVertex>& scratch) {
    if (!reserve(instances.size())) {
        // A fresh store, so that the driver need not wait for the last frame's draw.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * recordBytes()),
                     nullptr, GL_STREAM_DRAW);
    }
    return update(instances, {{0, static_cast<std::uint32_t>(instances.size())}}, scratch);
}

void InstanceStream::draw(std::size_t count) const {
    glBindVertexArray(vao_);
    if (expanded_)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * expanded_->indices.size()),
                       GL_UNSIGNED_INT, nullptr);
    else
        glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
}

std::size_t InstanceStream::bytes() const {
    if (!expanded_) return capacity_ * sizeof(MeshInstance);
    return capacity_ * (expanded_->vertices.size() * sizeof(ExpandedVertex) +
                        expanded_->indices.size() * sizeof(std::uint32_t));
}

std::size_t InstanceStream::recordBytes() const {
    return expanded_ ? expanded_->vertices.size() * sizeof(ExpandedVertex) : sizeof(MeshInstance);
}

}  // namespace app
