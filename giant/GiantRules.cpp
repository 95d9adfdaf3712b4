/*
 * Turns size steps into scales and answers the fight's other table questions. It keeps no state
 * between calls apart from constant data.
 */
#include "giant/GiantRules.h"

#include <array>

namespace giant {

namespace {

// Scale by size 0 ... 21. 17 repeats 16's 1.3, so the top size reaches only 1.5.
constexpr std::array<float, kMaxSize + 1> kScales = {
    0.5f,  0.55f, 0.6f,  0.65f, 0.7f,  0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f,
    1.05f, 1.1f,  1.15f, 1.2f,  1.25f, 1.3f,  1.3f, 1.35f, 1.4f, 1.45f, 1.5f};

}  // namespace

std::optional<float> scaleForSize(int size) {
    if (size >= kLowestSnapped && size < kMinSize) return kScales[0];
    // Tested before the lookup, so the cast below only sees 0 to 21.
    if (size < kMinSize || size > kMaxSize) return std::nullopt;
    return kScales[static_cast<std::size_t>(size)];
}

std::optional<float> applySize(int& size) {
    std::optional<float> scale = scaleForSize(size);
    // Only the band below 0 is rewritten: -1 becomes 0 with scale 0.5, while -5 has no scale and
    // stays -5.
    if (scale && size < kMinSize) size = kMinSize;
    return scale;
}

int groupSize(int opCount) {
    switch (opCount) {
        case 5:
        case 7:
        case 8:
        case 9:
        case 10:
        case 15:
        case 20:
            return opCount;
        default:
            return 0;
    }
}

const shell::NextSceneTable& nextScenes() {
    // Built on the first call; later calls return the same table.
    static const shell::NextSceneTable table{{"giant2", "giant"}, {"giant", "giant2"}};
    return table;
}

}  // namespace giant
