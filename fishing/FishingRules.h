// The numbers of fishing that more than one script (and the tests) share: what each kind
// of swimmer is worth, how often a spawner releases each kind, where caught items line up
// behind the catcher, and the finish screen's texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fishing/FishingTags.h"
#include "platform/core/Math.h"

namespace pa {
class Template;
}

namespace fishing {

// The four kinds of swimmer, in the order of the catch table.
enum class Swimmer { Fish, Fish2, Crab, Boot };

struct CatchRow {
    Swimmer kind;
    std::string_view tag;
    // Whole dollars added to the run's worth.
    int worth;
};

inline constexpr CatchRow kCatchTable[] = {
    {Swimmer::Fish, tags::kFish, 25},
    {Swimmer::Fish2, tags::kFish2, 15},
    {Swimmer::Crab, tags::kCrab, 3},
    {Swimmer::Boot, tags::kBoot, 0},
};

// The one of a script's four templates that goes with `kind` (any of them may be unset).
const pa::Template* templateFor(Swimmer kind, const pa::Template* fish, const pa::Template* fish2,
                                const pa::Template* crab, const pa::Template* boot);

// The catch-table row of a touched object's tag, or none for any other tag.
std::optional<CatchRow> catchFor(std::string_view tag);

// Caught items shown behind the catcher; later catches still count.
inline constexpr int kShownItems = 13;

// Where the item of catch number `caught` (0 for the first) goes, from the catcher:
// 0.2 further back along world z per item, so -0.2, -0.4, ... -2.6.
pa::Vec3 itemOffset(int caught);

// The kind a spawner releases for a draw `r` in [0, 100]: fish below 15, fish2 below 40,
// crab below 65, boot from 65 on (15, 25, 25 and 35 per cent).
Swimmer releaseFor(float r);

// The finish screen's lines.
std::string worthLabel(int value);
std::string totalLabel(int total);
std::string recordLabel(int best);
// The label of the level counter in this game: "Trial 3".
std::string trialLabel(int level);

// Earlier runs' total plus this run, held at the largest integer rather than wrapping.
int runningTotal(int earlier, int run);

}  // namespace fishing
