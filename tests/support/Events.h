// Test support: the analytics events a game sent, as tests read them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"

namespace pa::test {

// How many events of `kind` ("levelStarted", "levelFinished") the engine has sent.
inline std::size_t eventsOfKind(Engine& engine, std::string_view kind) {
    std::size_t n = 0;
    for (const AnalyticsEvent& e : engine.analytics().events())
        n += e.kind == kind;
    return n;
}

// Expects the last event sent to be "levelFinished" with `completed` and `score`.
inline void expectLastFinished(Engine& engine, bool completed, float score) {
    const AnalyticsEvent& last = engine.analytics().events().back();
    EXPECT_EQ(last.kind, "levelFinished");
    EXPECT_EQ(last.completed, completed);
    EXPECT_EQ(last.score, score);
}

}  // namespace pa::test
