#include "pencil/PencilRules.h"

namespace pencil {

namespace {

// Width of the pencil at size 0, and what each size step adds, in scale units.
constexpr float kBaseWidth = 0.12f;
constexpr float kWidthPerSize = 0.01f;

}  // namespace

std::optional<pa::Vec3> scaleForSize(int size) {
    if (size < kMinSize || size > kMaxSize) return std::nullopt;
    const float w = kBaseWidth + kWidthPerSize * static_cast<float>(size);
    return pa::Vec3{w / 2.0f, w, w};
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"pencil2", "pencil"}, {"pencil", "pencil2"}};
    return table;
}

}  // namespace pencil
