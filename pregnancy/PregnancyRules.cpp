#include "pregnancy/PregnancyRules.h"

#include "platform/core/Format.h"

namespace pregnancy {

int barStep(float health) {
    // 90 and up is the full bar; from there each ten points lower is one step down, to
    // bar10 for anything above 0. The empty bar is 0 and below.
    for (int step = 0; step < kBarSteps - 2; ++step)
        if (health >= 90.0f - 10.0f * static_cast<float>(step)) return step;
    return health > 0.0f ? kBarSteps - 2 : kBarSteps - 1;
}

int growthForMonth(int month) {
    switch (month) {
        case 2:
            return 0;
        case 4:
            return 1;
        case 5:
            return 2;
        case 6:
            return 3;
        case 7:
            return 4;
        case 9:
            return 5;
        default:
            return -1;
    }
}

std::string monthLabel(int month) {
    return pa::prefixedNumber("Month ", month);
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"preg2", "preg"}, {"preg", "preg2"}};
    return table;
}

}  // namespace pregnancy
