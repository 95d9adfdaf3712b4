/*
 * Answers the lookups that the catcher and the spawners share, from tag to catch row, from kind to
 * template and from random draw to kind, and builds the label texts.
 */
#include "fishing/FishingRules.h"

#include "platform/core/Format.h"

namespace fishing {

std::optional<CatchRow> catchFor(std::string_view tag) {
    for (const CatchRow& row : kCatchTable)
        if (row.tag == tag) return row;
    return std::nullopt;
}

const pa::Template* templateFor(Swimmer kind, const pa::Template* fish, const pa::Template* fish2,
                                const pa::Template* crab, const pa::Template* boot) {
    switch (kind) {
        case Swimmer::Fish:
            return fish;
        case Swimmer::Fish2:
            return fish2;
        case Swimmer::Crab:
            return crab;
        case Swimmer::Boot:
            return boot;
    }
    // Reached only by a value outside the four kinds; the callers treat it like an unset template
    // and spawn nothing.
    return nullptr;
}

pa::Vec3 itemOffset(int caught) {
    return {0.0f, 0.0f, -0.2f * static_cast<float>(caught + 1)};
}

// The tests run in rising order, so each needs only its upper bound: 14.9 gives Fish, 15 already
// gives Fish2 and 40 gives Crab.
Swimmer releaseFor(float r) {
    if (r < 15.0f) return Swimmer::Fish;
    if (r < 40.0f) return Swimmer::Fish2;
    if (r < 65.0f) return Swimmer::Crab;
    return Swimmer::Boot;
}

std::string worthLabel(int value) {
    return pa::prefixedNumber("Worth: $", value);
}

std::string totalLabel(int total) {
    return pa::prefixedNumber("Total Worth Till Now: $", total);
}

std::string recordLabel(int best) {
    return pa::prefixedNumber("Highest Worth Record: $", best);
}

std::string trialLabel(int level) {
    return pa::prefixedNumber("Trial ", level);
}

int runningTotal(int earlier, int run) {
    // A store written by other means may hold anything; the total never wraps around.
    return pa::saturatingAdd(earlier, run);
}

}  // namespace fishing
