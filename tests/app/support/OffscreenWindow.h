// An offscreen window for tests that draw: skips the test when this machine cannot make
// an OpenGL context at all.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/GlWindow.h"

namespace app::test {

// Null (and the reason printed) when no context can be made.
std::unique_ptr<GlWindow> tryOffscreenWindow(bool openGlEs = false);

}  // namespace app::test

#define PA_REQUIRE_GL(window, ...)                              \
    auto window = ::app::test::tryOffscreenWindow(__VA_ARGS__); \
    if (!window) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver"
