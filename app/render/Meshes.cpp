/*
 * Generates vertices and indices for simple shapes centred on the origin. Round shapes are lists
 * of rings from bottom to top, which revolve turns into vertices and joins with quads; boxes,
 * planes and cylinder caps add their corners directly. All of them go through Builder, which
 * normalises the normals and settles the winding, so a shape may list its corners in either
 * direction. The radii in meshBoundRadius follow from the sizes used here and must change with
 * them.
 */
#include "app/render/Meshes.h"

#include <cmath>

#include "platform/core/GlmConvert.h"

namespace app {

namespace {

using pa::Vec3;

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    // Indices have 16 bits, so a mesh must stay within 65536 vertices. The fine sphere needs 7
    // rings of 16 and 2 poles, 114 in all.
    std::uint16_t vertex(Vec3 p, Vec3 n) {
        mesh_.vertices.push_back({p, pa::normalize(n)});
        return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
    }

    // Adds a triangle turned so that its winding matches the outward normals of its
    // corners; a degenerate one (a pole of a sphere) is dropped.
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = mesh_.vertices;
        Vec3 face = pa::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (pa::dot(face, face) < 1e-12f) return;
        Vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        // Afterwards the cross product of the edges points outward, which is clockwise from
        // outside in the left-handed world, the front face that GlRenderer sets.
        if (pa::dot(face, outward) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // The corners must go round the quad in order. Where two of them are the same pole vertex, one
    // triangle is dropped and the other closes the shape.
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    MeshData& mesh_;
};

// One ring of a surface of revolution about y: radius and height, and the normal's
// radial and vertical parts.
struct Ring {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

// Each ring is joined to the one before it, so the rings must be listed in order along the
// surface.
void revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    std::vector<std::uint16_t> prev;
    for (const Ring& r : rings) {
        std::vector<std::uint16_t> cur;
        const bool pole = r.radius < 1e-6f;
        // A pole is one vertex: fewer vertices to shade for the same shape.
        const std::uint16_t tip = pole ? b.vertex({0.0f, r.y, 0.0f}, {0.0f, r.normalY, 0.0f}) : 0;
        for (int j = 0; j < segments; ++j) {
            // The pole's single index is repeated for each segment, so the joining loop can treat
            // it like a full ring.
            if (pole) {
                cur.push_back(tip);
                continue;
            }
            float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(phi);
            float s = std::sin(phi);
            cur.push_back(b.vertex({r.radius * c, r.y, r.radius * s},
                                   {r.normalRadial * c, r.normalY, r.normalRadial * s}));
        }
        if (!prev.empty()) {
            for (int j = 0; j < segments; ++j) {
                // The last segment wraps to the first: with 8 segments, j = 7 joins vertex 0.
                int k = (j + 1) % segments;
                b.quad(prev[j], prev[k], cur[k], cur[j]);
            }
        }
        prev = std::move(cur);
    }
}

// Rings of an ellipsoidal cap from its equator (at `y0`) towards a pole `height` away
// (negative: downwards), with horizontal radius `radius`.
void capRings(std::vector<Ring>& out, float y0, float radius, float height, int bands,
              bool towardsPole) {
    for (int i = 0; i <= bands; ++i) {
        // Both directions keep the rings going upwards. With 2 bands, a bottom cap takes steps 2,
        // 1, 0 from pole to equator, and a top cap 0, 1, 2.
        int step = towardsPole ? i : bands - i;
        float theta = 0.5f * kPi * static_cast<float>(step) / static_cast<float>(bands);
        float r = radius * std::cos(theta);
        float y = y0 + height * std::sin(theta);
        // Gradient of the ellipsoid: (x / a^2, y / b^2).
        float nr = std::cos(theta) / radius;
        // The sign turns the normal downwards for a bottom cap. At its pole with height -0.5 this
        // gives -2, which vertex() normalises to -1.
        float ny = std::sin(theta) / std::fabs(height) * (height < 0.0f ? -1.0f : 1.0f);
        out.push_back({r, y, nr, ny});
    }
}

void buildBox(Builder& b) {
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // For the top and bottom faces u is the x axis, since a u along y would be parallel to n
        // and make this product zero.
        Vec3 w = pa::cross(n, u);
        Vec3 c = n * 0.5f;
        // Each face has four vertices of its own, because corners shared between faces could not
        // keep flat normals.
        auto v0 = b.vertex(c - u * 0.5f - w * 0.5f, n);
        auto v1 = b.vertex(c + u * 0.5f - w * 0.5f, n);
        auto v2 = b.vertex(c + u * 0.5f + w * 0.5f, n);
        auto v3 = b.vertex(c - u * 0.5f + w * 0.5f, n);
        b.quad(v0, v1, v2, v3);
    }
}

void buildPlane(Builder& b) {
    Vec3 n{0, 1, 0};
    auto v0 = b.vertex({-0.5f, 0, -0.5f}, n);
    auto v1 = b.vertex({0.5f, 0, -0.5f}, n);
    auto v2 = b.vertex({0.5f, 0, 0.5f}, n);
    auto v3 = b.vertex({-0.5f, 0, 0.5f}, n);
    b.quad(v0, v1, v2, v3);
}

void buildSphere(Builder& b, int segments, int bands) {
    std::vector<Ring> rings;
    capRings(rings, 0.0f, 0.5f, -0.5f, bands / 2, false);
    std::vector<Ring> top;
    // The upper half takes the remaining bands, so an odd count still adds up: 5 splits into 2 and
    // 3.
    capRings(top, 0.0f, 0.5f, 0.5f, bands - bands / 2, true);
    // The equator already ends the lower half, so the first ring of the top is skipped.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    revolve(b, rings, segments);
}

void buildCylinderCap(Builder& b, float y, int segments) {
    Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    auto centre = b.vertex({0, y, 0}, n);
    std::vector<std::uint16_t> ring;
    for (int j = 0; j < segments; ++j) {
        float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        // The rim is not shared with the side, whose normals point outwards instead of along y.
        ring.push_back(b.vertex({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n));
    }
    for (int j = 0; j < segments; ++j)
        b.triangle(centre, ring[j], ring[(j + 1) % segments]);
}

void buildCylinder(Builder& b, int segments) {
    revolve(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
    buildCylinderCap(b, 0.5f, segments);
    buildCylinderCap(b, -0.5f, segments);
}

void buildCapsule(Builder& b, int segments, int capBands) {
    std::vector<Ring> rings;
    capRings(rings, -0.5f, 0.5f, -0.5f, capBands, false);
    std::vector<Ring> top;
    capRings(top, 0.5f, 0.5f, 0.5f, capBands, true);
    // Both equators are kept, unlike in the sphere: they lie at y = -0.5 and 0.5, and the quads
    // between them form the straight side.
    rings.insert(rings.end(), top.begin(), top.end());
    revolve(b, rings, segments);
}

}  // namespace

MeshData buildMesh(pa::MeshKind kind, MeshDetail detail) {
    MeshData mesh;
    Builder b(mesh);
    const bool fine = detail == MeshDetail::Fine;
    switch (kind) {
        case pa::MeshKind::Box:
            buildBox(b);
            break;
        case pa::MeshKind::Plane:
            buildPlane(b);
            break;
        case pa::MeshKind::Sphere:
            buildSphere(b, fine ? 16 : 8, fine ? 8 : 4);
            break;
        case pa::MeshKind::Cylinder:
            buildCylinder(b, fine ? 16 : 8);
            break;
        case pa::MeshKind::Capsule:
            buildCapsule(b, fine ? 16 : 8, fine ? 4 : 2);
            break;
    }
    return mesh;
}

float meshBoundRadius(pa::MeshKind kind) {
    switch (kind) {
        case pa::MeshKind::Sphere:
            return 0.5f;
        case pa::MeshKind::Plane:
        case pa::MeshKind::Cylinder:
            // From the centre to a plane's corner or a cylinder's rim is sqrt(0.25 + 0.25) =
            // 0.70711, rounded up so that the bound encloses it.
            return 0.7072f;
        case pa::MeshKind::Capsule:
            // Half the straight side, 0.5, plus the cap's height, 0.5.
            return 1.0f;
        case pa::MeshKind::Box:
            // A corner lies at sqrt(3 * 0.25) = 0.86603, again rounded up.
            return 0.8661f;
    }
    return 1.0f;
}

}  // namespace app
