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

}  // namespace pa::test
