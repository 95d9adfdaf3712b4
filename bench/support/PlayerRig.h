// The desktop player on an offscreen window for benchmarks: SDL's offscreen driver on
// Mesa (llvmpipe here), a fresh save store in a temporary folder, every game's scripts.
// Mesa's render threads are two unless LP_NUM_THREADS says otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameIndex.h"
#include "app/GlWindow.h"
#include "app/PlayerSession.h"
#include "app/render/Gl.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace pa::bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

struct PlayerRig {
    std::filesystem::path data;
    std::unique_ptr<app::GlWindow> window;
    ScriptRegistry registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<app::PlayerSession> session;

    // The window, the engine and the session, with the scene not yet loaded. Marks
    // `state` skipped (and returns false) when there is no OpenGL.
    bool open(benchmark::State& state) {
        setenv("LP_NUM_THREADS", "2", 0);
        char tmpl[] = "/tmp/pocket-arcade-bench-XXXXXX";
        if (!mkdtemp(tmpl)) {
            state.SkipWithError("no temp folder");
            return false;
        }
        data = tmpl;
        try {
            app::WindowDef def;
            def.offscreen = true;
            window = std::make_unique<app::GlWindow>(def);
        } catch (const app::WindowError& e) {
            state.SkipWithError(e.what());
            return false;
        }
        app::registerAllScripts(registry);
        EngineDef ed;
        ed.scenesDir = PA_SCENES_DIR;
        ed.dataDir = data;
        engine = std::make_unique<Engine>(registry, ed);
        session = std::make_unique<app::PlayerSession>(*engine, *window, false);
        return true;
    }

    bool load(benchmark::State& state, const std::string& scene) {
        if (!engine->loader().exists(scene) || !session->load(scene)) {
            state.SkipWithError(("scene " + scene + " is missing or does not load").c_str());
            return false;
        }
        return true;
    }

    ~PlayerRig() {
        session.reset();
        engine.reset();
        window.reset();
        std::error_code ec;
        if (!data.empty()) std::filesystem::remove_all(data, ec);
    }

    void click(const char* method) {
        if (UiButton* b = findButton(engine->scene(), method)) engine->ui().queueClick(*b);
    }

    // Played and drawn frames, each one finished before the next, so that no queued work
    // of the warm-up lands in the first timed frame.
    void warmUp(int frames) {
        for (int i = 0; i < frames; ++i) {
            session->step(kFrameSeconds);
            glFinish();
        }
    }
};

}  // namespace pa::bench
