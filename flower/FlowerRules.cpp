/*
 * Stateless lookups behind the plant: the player script hands in its growth count and gets back
 * which parts to show or which verdict to print, and hands its level to the scene table when
 * moving on.
 */
#include "flower/FlowerRules.h"

#include "platform/core/Math.h"

namespace flower {

std::optional<Parts> stageParts(int count) {
    if (count < 0) return std::nullopt;
    Parts shown;
    switch (count) {
        case 0:
            break;
        case 1:
            shown.set(kBranch);
            break;
        case 2:
            shown.set(kBranch).set(kLeaf);
            break;
        case 3:
            shown.set(kBranch).set(kLeaf2);
            break;
        case 4:
            shown.set(kBud);
            break;
        default: {
            // flower2 up to flower(count - 2): two parts at stage 5, ten at 13 and beyond.
            const int last = pa::min(count, kMaxStage) - 2;
            // At count 5 `last` is 3, so flower2 and flower3 show. At 20 the cap gives 11, whose
            // bit is 13, the highest in Parts; a higher one would make set() throw.
            for (int n = 2; n <= last; ++n)
                shown.set(static_cast<std::size_t>(kFlower2 + n - 2));
        }
    }
    return shown;
}

std::string verdict(int count) {
    if (count <= 3) return "Not bad!";
    if (count <= 7) return "Good job!";
    return "Nice job!";
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"flower2", "flower1", "flower2"},
                                             {"flower1", "flower2"}};
    return table;
}

}  // namespace flower
