/*
 * Tests how a script's array fields get their names when bound as a numbered row, and that the
 * registry refuses a name it already has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {
namespace {

class Rows : public Script {
public:
    // Each array element becomes a field of its own. Numbering starts at 1 unless first is given,
    // so three elements from 4 are r4, r5 and r6. With firstBare the first name has no number but
    // still counts, so the next is cake2.
    static void bind(ScriptBinder<Rows>& b) {
        b.fieldRow("egg", &Rows::eggs);
        b.fieldRow("r", &Rows::draws, {.first = 4});
        b.fieldRow("cake", &Rows::cakes, {.firstBare = true});
    }
    int eggs[2] = {};
    float draws[3] = {};
    Ref<GameObject> cakes[3];
};

std::vector<std::string> names(const ScriptType& type) {
    std::vector<std::string> out;
    for (const FieldInfo& f : type.fields())
        out.push_back(f.name);
    return out;
}

TEST(Reflection, NumberedRowsNameEachFieldFromTheirFirstNumber) {
    ScriptRegistry registry;
    registry.add<Rows>("Rows");
    EXPECT_EQ(
        names(*registry.find("Rows")),
        (std::vector<std::string>{"egg1", "egg2", "r4", "r5", "r6", "cake", "cake2", "cake3"}));
}

TEST(Reflection, AScriptNameRegisteredTwiceIsAnError) {
    ScriptRegistry registry;
    registry.add<Rows>("Rows");
    // Even the same type under the same name is refused.
    EXPECT_THROW(registry.add<Rows>("Rows"), EngineError);
}

}  // namespace
}  // namespace pa
