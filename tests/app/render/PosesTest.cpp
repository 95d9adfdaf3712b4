#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/render/Poses.h"
#include "platform/core/GlmConvert.h"

namespace app {
namespace {

float difference(const glm::mat4& a, const glm::mat4& b) {
    float d = 0.0f;
    for (int c = 0; c < 4; ++c)
        d += glm::length(a[c] - b[c]);
    return d;
}

// A player tells the five controllers apart: over two seconds each pose moves, and no
// two poses move alike. An unknown pose is the rest pose.
TEST(Poses, EachControllerMovesItsOwnWay) {
    const std::array<std::string, 5> poses = {"walk", "idle", "punch", "dance", "lost"};
    const glm::mat4 rest(1.0f);
    for (float t = 0.0f; t < 2.0f; t += 0.25f)
        EXPECT_EQ(difference(poseMatrix(samplePose("unknown", t, 2.0f)), rest), 0.0f);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        float moved = 0.0f;
        for (float t = 0.05f; t < 2.0f; t += 0.1f)
            moved = std::max(moved, difference(poseMatrix(samplePose(poses[i], t, 2.0f)), rest));
        EXPECT_GT(moved, 0.02f) << poses[i] << " does not move";
        for (std::size_t j = i + 1; j < poses.size(); ++j) {
            float apart = 0.0f;
            for (float t = 0.05f; t < 2.0f; t += 0.1f)
                apart += difference(poseMatrix(samplePose(poses[i], t, 2.0f)),
                                    poseMatrix(samplePose(poses[j], t, 2.0f)));
            EXPECT_GT(apart, 0.5f) << poses[i] << " looks like " << poses[j];
        }
    }
}

}  // namespace
}  // namespace app
