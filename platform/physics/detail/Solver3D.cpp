#include "platform/physics/detail/Solver3D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/WrittenCapacity.h"

namespace pa::physics_detail {

namespace {

constexpr float kGravity = -9.81f;
// Passes over the contacts: a stack (a ball on a ball on the ground) needs several
// for its pushes to settle within one step, or it jitters and never comes to rest.
constexpr int kPasses = 8;
// Share of the pushing speed that friction may take from sliding.
constexpr float kFriction = 0.5f;

struct Row {
    const Touch* touch;
    float wa;
    float wb;
};

// The rows of the touches that push, kept between steps for their room.
std::vector<Row>& solverRows() {
    thread_local std::vector<Row> rows;
    return rows;
}

// Only a solid collider pushes, and only an awake dynamic body gives way.
float giveWay(const Entry3D& body, const Entry3D& other) {
    return body.isAwakeDynamic() && !other.trigger ? body.inverseMass : 0.0f;
}

}  // namespace

void integrate(Entry3D& body, float dt) {
    if (body.useGravity) body.velocity.y += kGravity * dt;
    body.origin += body.velocity * dt;
}

void reserveSolverRows(std::size_t touches) {
    reserveWritten(solverRows(), touches);
}

void resolve(const std::vector<Touch>& touches) {
    std::vector<Row>& rows = solverRows();
    rows.clear();
    // Touches within the slop count too: a body lying on one that is pushed up must
    // come along, though their gap is zero when the step starts.
    for (const Touch& t : touches) {
        // Most touches are a walker's in a heap of triggers: neither entry is read for them.
        if (!t.pushes) continue;
        Row r{&t, giveWay(*t.a, *t.b), giveWay(*t.b, *t.a)};
        if (r.wa + r.wb > 0.0f) rows.push_back(r);
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        // A pass that changes nothing leaves the next ones nothing to do either.
        bool changed = false;
        for (const Row& r : rows) {
            Entry3D& a = *r.touch->a;
            Entry3D& b = *r.touch->b;
            const Vec3 n = r.touch->normal;
            const float w = r.wa + r.wb;
            // What is left of the overlap after the pushes so far.
            float left = r.touch->depth - pa::dot(a.push - b.push, n);
            // A side that does not give way (the ground under a field of balls) is left
            // unwritten: its share is zero, and a store to the one entry that every row
            // reads would chain the rows one after another.
            const bool movesA = r.wa > 0.0f;
            const bool movesB = r.wb > 0.0f;
            if (left > 0.0f) {
                if (movesA) a.push += n * (left * r.wa / w);
                if (movesB) b.push -= n * (left * r.wb / w);
                changed = true;
            }
            Vec3 rel = a.velocity - b.velocity;
            float approach = pa::dot(rel, n);
            if (approach >= 0.0f) continue;
            changed = true;
            float j = -approach / w;
            if (movesA) a.velocity += n * (j * r.wa);
            if (movesB) b.velocity -= n * (j * r.wb);
            Vec3 slide = rel - n * approach;
            float speed = pa::length(slide);
            if (speed < 1e-6f) continue;
            float jt = std::min(speed / w, kFriction * j);
            Vec3 dir = slide / speed;
            if (movesA) a.velocity -= dir * (jt * r.wa);
            if (movesB) b.velocity += dir * (jt * r.wb);
        }
        if (!changed) break;
    }
}

}  // namespace pa::physics_detail
