#include "platform/nav/NavSection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Constants.h"
#include "platform/core/Format.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/DataNode.h"

namespace pa {

namespace {

// The objects named by the array `key`, as world transforms of their unit boxes. An object
// named twice is an error; distinct objects with the very same box are cut or laid once
// (each costs a pass over the cells it covers, the whole floor for a big one).
std::vector<Mat4> readObjects(const DataNode& section, const char* key, const Scene& scene) {
    std::vector<Mat4> out;
    if (!section.has(key)) return out;
    DataNode list = section.at(key);
    if (!list.isArray()) list.fail("expected an array of object names");
    if (list.size() > static_cast<std::size_t>(kMaxNavObjects))
        list.fail("lists more than " + std::to_string(kMaxNavObjects) + " objects");
    std::vector<std::pair<const GameObject*, std::size_t>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        DataNode item = list.at(i);
        std::string name = item.asString();
        const GameObject* object = scene.find(name);
        if (!object) {
            std::string leaf = name.substr(name.rfind('/') + 1);
            if (name.find('/') == std::string::npos && scene.findAllNamed(leaf).size() > 1)
                item.fail("\"" + name + "\" names several objects; use a parent/child path");
            item.fail("no object \"" + name + "\" in the scene");
        }
        for (const auto& [earlier, at] : seen)
            if (earlier == object)
                item.fail("\"" + name + "\" is listed before, at " + std::string(key) + "/" +
                          std::to_string(at));
        seen.emplace_back(object, i);
        const Mat4 box = object->localToWorld();
        // Every corner of the unit box, so that a huge scale is caught as well as a far position.
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner(box * Vec4((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                                         (c & 4) ? 0.5f : -0.5f, 1.0f));
            for (int axis = 0; axis < 3; ++axis)
                if (!(std::abs(corner[axis]) <= kMaxNavCoordinate))
                    item.fail("\"" + name + "\" reaches beyond " + formatNumber(kMaxNavCoordinate) +
                              " units from the origin, the most a navigation mesh covers");
        }
        if (std::find(out.begin(), out.end(), box) == out.end()) out.push_back(box);
    }
    return out;
}

}  // namespace

NavBuildInput readNavigationSection(const DataNode& section, const Scene& scene) {
    section.allowOnly({"surfaces", "obstacles", "cellSize", "cellHeight", "agentRadius",
                       "agentHeight", "maxClimb", "maxSlope", "snapDistance"});
    NavBuildInput in;
    NavSettings& s = in.settings;
    s.cellSize = section.getFloatIn("cellSize", s.cellSize, 0.01f, 10.0f);
    // The ranges here look at one field at a time; the ratio test below catches bad pairs. An
    // agentHeight of 3 with a cellHeight of 0.01 passes both ranges, but gives 300 cells and is
    // refused.
    s.cellHeight = section.getFloatIn("cellHeight", s.cellHeight, 0.01f, 10.0f);
    s.agentRadius = section.getFloatIn("agentRadius", s.agentRadius, 0.0f, kMaxNavAgentRadius);
    s.agentHeight = section.getFloatIn("agentHeight", s.agentHeight, 0.01f, 100.0f);
    s.maxClimb = section.getFloatIn("maxClimb", s.maxClimb, 0.0f, 100.0f);
    s.maxSlope = section.getFloatIn("maxSlope", s.maxSlope, 0.0f, 89.0f, "degrees");
    s.snapDistance = section.getFloatIn("snapDistance", s.snapDistance, 0.01f, 1000.0f);
    // The voxel heightfield keeps heights of agents in 8 bits.
    if (s.agentHeight / s.cellHeight > 250.0f || s.maxClimb / s.cellHeight > 250.0f)
        section.fail("agentHeight and maxClimb may be at most 250 cellHeights");

    if (!section.has("surfaces")) section.fail("missing \"surfaces\" (the walkable objects)");
    in.surfaces = readObjects(section, "surfaces", scene);
    // A list that is present but empty gets past the check above, so it is refused here, on the
    // list's own node.
    if (in.surfaces.empty()) section.at("surfaces").fail("needs at least one walkable object");
    in.obstacles = readObjects(section, "obstacles", scene);
    return in;
}

}  // namespace pa
