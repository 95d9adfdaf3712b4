// Test support: rows of numbered objects (PREFIX1, PREFIX2, ...) that a game shows one by one,
// read as the player sees them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pa::test {

// The row `prefix`1..`prefix``count` of `scene`: "x" for each shown, "." for each hidden.
inline std::string shownMarks(const Scene& scene, const std::string& prefix, int count) {
    std::string s;
    for (int i = 1; i <= count; ++i)
        s += scene.find(prefix + std::to_string(i))->activeSelf() ? "x" : ".";
    return s;
}

// The last shown of the row `prefix`1..`prefix``count` of `scene` (0 when none), after
// expecting every one before it shown too; failures name the object as `what` and its number.
inline int leadingShown(const Scene& scene, const std::string& prefix, int count,
                        const std::string& what) {
    int shown = 0;
    for (int i = 1; i <= count; ++i)
        if (scene.find(prefix + std::to_string(i))->activeSelf()) shown = i;
    for (int i = 1; i <= shown; ++i)
        EXPECT_TRUE(scene.find(prefix + std::to_string(i))->activeSelf()) << what << " " << i;
    return shown;
}

}  // namespace pa::test
