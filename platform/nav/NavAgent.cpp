/*
 * Forwards an agent's requests to the navigation world that has adopted it and reads the component
 * from scene data. While link_.world is null, requests are stored in the agent's own fields. Once
 * it is set, the world receives them and the fields stay untouched here.
 */
#include "platform/nav/NavAgent.h"

#include <string>

#include "platform/core/Constants.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/nav/detail/NavWorldImpl.h"
#include "platform/scene/ComponentTable.h"

namespace pa {

void NavAgent::setDestination(Vec3 worldTarget) {
    if (link_.world) {
        link_.world->setDestination(*this, worldTarget);
        return;
    }
    // No world yet: kept as asked and matched to the mesh when a world adopts the agent.
    destination_ = worldTarget;
    hasDestination_ = true;
    link_.destinationOnMesh = false;
}

void NavAgent::setEnabled(bool on) {
    if (link_.world)
        link_.world->setEnabled(*this, on);
    else
        enabled_ = on;
}

// Uses the world's path length while the agent is in the crowd, otherwise a straight line.
// baseOffset is taken off first because the destination lies on the mesh: an origin at height 1
// with offset 1, level with a destination 5 units away, gives 5, not about 5.1.
float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    if (link_.crowdIndex >= 0) return remaining_;
    return pa::distance(object().position() - Vec3(0.0f, baseOffset, 0.0f), destination_);
}

namespace {

// An optional number that must be >= 0 (or > 0 when `positive`).
float readNonNegative(const DataNode& node, const char* key, float fallback,
                      bool positive = false) {
    if (!node.has(key)) return fallback;
    DataNode field = node.at(key);
    float v = field.asFloat();
    // Written as negated comparisons so that NaN, which fails both, is rejected too.
    if (positive ? !(v > 0.0f) : !(v >= 0.0f))
        field.fail(std::string(key) + (positive ? " must be above 0" : " must not be negative"));
    return v;
}

// "agent": {"speed": .., "acceleration": .., "radius": .., "stoppingDistance": ..,
// "baseOffset": ..}
void readAgent(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly(
        {"speed", "acceleration", "radius", "stoppingDistance", "baseOffset", "updateRotation"});
    auto& a = object.add<NavAgent>();
    // Passing the member itself as fallback keeps the header's initial values as the defaults.
    a.speed = readNonNegative(node, "speed", a.speed);
    a.acceleration = readNonNegative(node, "acceleration", a.acceleration);
    a.radius = readNonNegative(node, "radius", a.radius, true);
    if (a.radius > kMaxNavAgentRadius)
        node.at("radius").fail("radius is at most " + formatNumber(kMaxNavAgentRadius));
    a.stoppingDistance = readNonNegative(node, "stoppingDistance", a.stoppingDistance);
    a.baseOffset = node.getFloat("baseOffset", a.baseOffset);
    a.updateRotation = node.getBool("updateRotation", a.updateRotation);
}

}  // namespace

void registerNavComponents(ComponentTable& table) {
    table.add("agent", readAgent);
}

}  // namespace pa
