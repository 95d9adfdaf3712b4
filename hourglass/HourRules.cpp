/*
 * Turns sand colours into tags and rival codes into colours, and draws the colour of a refill.
 * Spawners and rivals both go through these mappings, so a retagged spawner matches what a rival
 * tests for on contact.
 */
#include "hourglass/HourRules.h"

#include "hourglass/HourglassTags.h"
#include "platform/core/Random.h"

namespace hourglass {

std::string_view spawnerTag(Sand sand) {
    switch (sand) {
        case Sand::Red:
            return tags::kRedParent;
        case Sand::Orange:
            return tags::kOrangeParent;
        case Sand::Green:
            break;
    }
    // Green leaves the switch to end here, as would a value outside the enum.
    return tags::kGreenParent;
}

std::string_view pieceTag(Sand sand) {
    switch (sand) {
        case Sand::Red:
            return tags::kRed;
        case Sand::Orange:
            return tags::kOrange;
        case Sand::Green:
            break;
    }
    return tags::kGreen;
}

std::optional<Sand> rivalSand(int color) {
    if (color == kRedRival) return Sand::Red;
    if (color == kOrangeRival) return Sand::Orange;
    return std::nullopt;
}

std::optional<Sand> refillColour(bool orange, bool red, pa::Random& random) {
    if (orange && red) {
        static constexpr Sand kAll[] = {Sand::Green, Sand::Red, Sand::Orange};
        // The integer range excludes its upper bound, so the index is 0, 1 or 2 and stays inside
        // the array.
        return kAll[random.range(0, 3)];
    }
    if (orange) return random.range(0, 2) == 0 ? Sand::Green : Sand::Orange;
    if (red) return random.range(0, 2) == 0 ? Sand::Green : Sand::Red;
    return std::nullopt;
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"hour2", "hour"}, {"hour", "hour2"}};
    return table;
}

}  // namespace hourglass
