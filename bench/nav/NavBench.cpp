// Navigation costs on a field shaped like the minion battle: 60 x 20 units, two long walls
// splitting it into three lanes, rocks in the lanes, two hundred units walking the lanes
// against each other.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/DataNode.h"

namespace pa {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTop = 0.5f;
constexpr float kLanes[3] = {-6.75f, 0.0f, 6.75f};
constexpr float kEnd = 26.0f;

struct BattleField {
    Clock clock;
    Scene scene{"battle", nullptr, &clock};
    std::string file = "battle.json";
    nlohmann::json section;
    std::vector<std::string> warnings;

    // 2 lane walls and 18 rocks: 20 obstacles. cellSize 0: the default.
    explicit BattleField(float cellSize) {
        scene.createObject("Ground").setLocalScale({60.0f, 1.0f, 20.0f});
        section = {{"surfaces", {"Ground"}}, {"obstacles", nlohmann::json::array()}};
        if (cellSize > 0.0f) section["cellSize"] = cellSize;
        addObstacle("WallLeft", {0.0f, 1.5f, -3.4f}, {44.0f, 2.0f, 0.6f});
        addObstacle("WallRight", {0.0f, 1.5f, 3.4f}, {44.0f, 2.0f, 0.6f});
        for (int i = 0; i < 18; ++i) {
            float x = -18.0f + 6.0f * static_cast<float>(i / 3);
            float z = kLanes[i % 3] + ((i % 2) ? 1.2f : -1.2f);
            addObstacle("Rock" + std::to_string(i), {x, 1.0f, z}, {1.2f, 1.0f, 1.2f});
        }
    }

    void addObstacle(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.setLocalPosition(at);
        o.setLocalScale(size);
        section["obstacles"].push_back(name);
    }

    std::unique_ptr<NavWorld> build() {
        DataNode node(section, file, "navigation");
        return std::make_unique<NavWorld>(scene, &node, warnings);
    }
};

// Argument: the cell size in hundredths of a unit; 0 is the default (0.2).
void BM_BuildBattleFieldMesh(benchmark::State& state) {
    BattleField field(static_cast<float>(state.range(0)) / 100.0f);
    field.scene.finishLoading();
    for (auto _ : state) {
        auto nav = field.build();
        benchmark::DoNotOptimize(nav.get());
    }
}
BENCHMARK(BM_BuildBattleFieldMesh)
    ->ArgName("cellSizeCm")
    ->Arg(0)
    ->Arg(15)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 100 units a side, walking their lanes toward the other end and back.
struct Battle {
    BattleField field{0.0f};
    std::unique_ptr<NavWorld> nav;
    std::vector<NavAgent*> units;

    Battle() {
        field.scene.finishLoading();
        nav = field.build();
        Template& t = field.scene.createTemplate("Minion");
        NavAgent& proto = t.createNode("Minion", nullptr).add<NavAgent>();
        proto.radius = 0.35f;
        for (int i = 0; i < 200; ++i) {
            float side = i < 100 ? -1.0f : 1.0f;
            float lane = kLanes[i % 3];
            Vec3 at(side * (kEnd - static_cast<float>(i % 5)), kTop,
                    lane + 0.5f * static_cast<float>((i / 3) % 3 - 1));
            GameObject& o = field.scene.spawn(t, at, identityRotation());
            NavAgent* a = o.get<NavAgent>();
            a->setDestination({-side * kEnd, kTop, lane});
            units.push_back(a);
        }
        for (int i = 0; i < 120; ++i)
            nav->update(kFrame);
    }

    // Units at rest turn round.
    void turnArrived() {
        for (NavAgent* a : units) {
            if (a->velocity() != Vec3(0.0f)) continue;
            Vec3 d = a->destination();
            a->setDestination({-d.x, d.y, d.z});
        }
    }
};

void BM_CrowdUpdate200(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        battle.nav->update(kFrame);
        battle.turnArrived();
    }
}
BENCHMARK(BM_CrowdUpdate200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Fighting units re-target every frame: each one chases a unit of the other side.
void BM_CrowdUpdate200ChasingEveryFrame(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        for (std::size_t i = 0; i < battle.units.size(); ++i) {
            const NavAgent* foe = battle.units[(i + 100) % battle.units.size()];
            battle.units[i]->setDestination(foe->object().position());
        }
        battle.nav->update(kFrame);
    }
}
BENCHMARK(BM_CrowdUpdate200ChasingEveryFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pa
