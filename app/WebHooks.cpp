/*
 * Answers calls from the web page about the running game through two pointers that the setters
 * fill in and that nothing here deletes. The exported functions test the pointer they need first,
 * so a call made while it is null gets a plain answer such as "none", 0 or an empty item list.
 * Text answers are built in a static string of their function, because the page receives only a
 * pointer into it.
 */
#include "app/WebHooks.h"

#include <emscripten.h>

#include <cstdio>
#include <random>
#include <string>

#include "app/ui/GameMenu.h"
#include "platform/console/ConsoleQuery.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"

namespace {

pa::Engine* webEngine = nullptr;
const app::GameMenu* webMenu = nullptr;

void appendBox(std::string& out, pa::Vec2 min, pa::Vec2 max) {
    // Coordinates are rounded to one decimal: corners (10, 20) and (110.5, 60) give [10.0, 20.0,
    // 110.5, 60.0].
    char box[96];
    std::snprintf(box, sizeof box, "[%.1f, %.1f, %.1f, %.1f]", min.x, min.y, max.x, max.y);
    out += box;
}

void appendText(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        // Quotes and backslashes are escaped, and control characters, which JSON forbids raw
        // inside a string, are dropped. The cast keeps the bytes of UTF-8 letters, which are
        // negative where char is signed, from being dropped with them.
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += '"';
}

std::string textOf(const pa::ConsoleValue& value) {
    switch (value.kind) {
        case pa::ConsoleValue::Kind::Number: {
            char number[32];
            // Nine significant digits carry a 32-bit float through text unchanged, and %g leaves
            // out trailing zeros, so 3.0 reads "3".
            std::snprintf(number, sizeof number, "%.9g", value.number);
            return number;
        }
        case pa::ConsoleValue::Kind::Bool:
            return value.boolean ? "true" : "false";
        case pa::ConsoleValue::Kind::None:
            return "none";
        case pa::ConsoleValue::Kind::String:
        case pa::ConsoleValue::Kind::Path:
            return value.text;
    }
    return "none";
}

}  // namespace

namespace app {

void setWebEngine(pa::Engine* engine) {
    webEngine = engine;
}

void setWebMenu(const GameMenu* menu) {
    webMenu = menu;
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* pa_query(const char* path) {
    static std::string answer;
    if (webEngine == nullptr || !webEngine->hasScene()) {
        answer = "none";
        return answer.c_str();
    }
    // Exceptions end here as text, so that none leaves through the C interface into the page's
    // script.
    try {
        std::string missing;
        const std::optional<pa::ConsoleValue> value =
            pa::ConsoleQuery(*webEngine).read(path, missing);
        answer = value ? textOf(*value) : "none";
    } catch (const std::exception& e) {
        answer = std::string("error: ") + e.what();
    }
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pa_menu_items() {
    static std::string answer;
    answer = "{\"open\": ";
    answer += webMenu != nullptr && webMenu->isOpen() ? "true" : "false";
    answer += ", \"panel\": ";
    // Without a menu a default item stands in, so the JSON keeps the same keys.
    const app::MenuItem panel = webMenu ? webMenu->panel() : app::MenuItem{};
    appendBox(answer, panel.min, panel.max);
    answer += ", \"items\": [";
    if (webMenu != nullptr) {
        bool first = true;
        for (const app::MenuItem& item : webMenu->items()) {
            answer += first ? "{\"label\": " : ", {\"label\": ";
            first = false;
            appendText(answer, item.label);
            answer += ", \"box\": ";
            appendBox(answer, item.min, item.max);
            answer += "}";
        }
    }
    answer += "]}";
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int pa_save_int(const char* key, int value) {
    if (webEngine == nullptr || key == nullptr || *key == '\0') return 0;
    try {
        webEngine->saveStore().setInt(key, value);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pocket-arcade: %s\n", e.what());
        return 0;
    }
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int pa_spawn_scattered(const char* name, int count, float minX,
                                                       float maxX, float y, float minZ,
                                                       float maxZ) {
    if (webEngine == nullptr || !webEngine->hasScene()) return 0;
    pa::Scene& scene = webEngine->scene();
    const pa::Template* copied = scene.findTemplate(name);
    // Written as negated comparisons so that NaN bounds are turned away too: `minX > maxX` would
    // be false for them and let them through.
    if (copied == nullptr || count <= 0 || !(minX <= maxX) || !(minZ <= maxZ)) return 0;
    // Seeded anew at each call, so equal arguments give equal points, and a repeated call puts its
    // copies where the first one did.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(minX, maxX);
    std::uniform_real_distribution<float> z(minZ, maxZ);
    for (int i = 0; i < count; ++i)
        scene.spawn(*copied, {x(rng), y, z(rng)}, pa::identityRotation());
    return count;
}

extern "C" EMSCRIPTEN_KEEPALIVE int pa_play_frames(int count) {
    if (webEngine == nullptr || !webEngine->hasScene()) return 0;
    for (int i = 0; i < count; ++i) {
        webEngine->frame(1.0f / 60.0f);
        const std::vector<std::string> errors = webEngine->takeErrors();
        for (const std::string& e : errors)
            std::fprintf(stderr, "pocket-arcade: %s\n", e.c_str());
        // The failing frame is not counted: errors in the third frame return 2.
        if (!errors.empty()) return i;
    }
    return count;
}
