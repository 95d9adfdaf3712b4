#include "burger/BurgerRules.h"

#include <array>

namespace burger {

namespace {

// Written out so that each slot is the float nearest its decimal: adding 0.2f twenty
// times drifts off those values.
constexpr std::array<float, kStackSlots + 1> kLayerHeights{
    0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f,
    2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.2f, 4.4f, 4.6f};

}  // namespace

float layerHeight(int n) {
    if (n < 0 || n > kStackSlots) return 0.0f;
    return kLayerHeights[static_cast<std::size_t>(n)];
}

std::string sizeVerdict(int count) {
    if (count <= 3) return "A small size burger";
    if (count <= 7) return "A medium size burger!";
    if (count <= 11) return "A big size burger!!";
    return "A huge size burger!!!";
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"burger2", "burger1", "burger2"},
                                             {"burger1", "burger2"}};
    return table;
}

}  // namespace burger
