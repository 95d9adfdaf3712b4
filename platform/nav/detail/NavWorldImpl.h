// The inside of NavWorld: which agents the scene has, which of them walk in the crowd, and
// the requests the agents pass on. Internal to the nav module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace pa {

class DataNode;
class GameObject;
class NavAgent;
class Scene;

namespace detail {

class NavWorldImpl {
public:
    NavWorldImpl(Scene& scene, const DataNode* section, std::vector<std::string>& warnings);
    // Leaves every agent unknown to any world, as a fresh agent.
    ~NavWorldImpl();
    NavWorldImpl(const NavWorldImpl&) = delete;
    NavWorldImpl& operator=(const NavWorldImpl&) = delete;

    const NavMesh* mesh() const { return mesh_.get(); }

    void objectShown(GameObject& object);
    void objectHidden(GameObject& object);

    // The agents' requests.
    void setDestination(NavAgent& agent, Vec3 target);
    void setEnabled(NavAgent& agent, bool on);

    void update(float dt);
    // The agent's object is going for good: the world lets go of the agent.
    void objectDestroyed(GameObject& object);

private:
    bool wantsToWalk(const NavAgent& agent) const;
    // Puts the agent in the crowd or takes it out, as its state asks.
    void sync(NavAgent& agent);
    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    // Matches a destination set before the world knew the agent to the mesh.
    void matchDestination(NavAgent& agent);
    void afterStep(NavAgent& agent);
    CrowdAgentParams paramsOf(const NavAgent& agent) const;
    void applyParams(NavAgent& agent);
    void warn(const std::string& message);

    Scene& scene_;
    std::vector<std::string>& warnings_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    // Every agent the world has met, shown or hidden, in the order met.
    std::vector<NavAgent*> agents_;
    int warningCount_ = 0;
    bool warnedNoMesh_ = false;
};

}  // namespace detail
}  // namespace pa
