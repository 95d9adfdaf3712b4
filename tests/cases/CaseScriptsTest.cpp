/*
 * Fixes the names, kinds and order of the fields that the case scripts bind, along with the
 * methods called by name. The expected lists are built by hand, the scripts are registered in a
 * fresh registry, and each type found there is compared with its list. No scene or engine is
 * needed. A renamed, added or moved field makes a comparison fail, so a deliberate change has to
 * be made here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cases/CasesScripts.h"
#include "platform/core/ScriptRegistry.h"
#include "tests/support/BoundKind.h"

namespace cases::test {
namespace {

using K = pa::test::BoundKind;
using Fields = std::vector<std::pair<std::string, K>>;

// Appends a numbered run of fields. With firstBare the first has no number, giving little,
// little2, little3, little4; without it the run is case1 to case4.
void addRow(Fields& fields, const std::string& prefix, int count, K kind, bool firstBare) {
    for (int n = 1; n <= count; ++n)
        fields.emplace_back(n == 1 && firstBare ? prefix : prefix + std::to_string(n), kind);
}

// Scene files, dumps and the console see the fields by these names, kinds and order.
TEST(CaseScripts, BindEveryFieldByNameKindAndOrder) {
    // Built in steps because the numbered cases sit in the middle; the order of the steps is the
    // expected binding order.
    Fields run = {{"began", K::Bool},
                  {"done", K::Bool},
                  {"caseCount", K::Int},
                  {"level", K::Int},
                  {"money", K::Float}};
    addRow(run, "case", 4, K::Object, false);
    run.insert(run.end(), {{"beginButton", K::Object},
                           {"winButton", K::Object},
                           {"levelText", K::Text},
                           {"moneyText", K::Text},
                           {"moneyInfoText", K::Text},
                           {"caseInfoText", K::Text},
                           {"cam1", K::Object},
                           {"cam2", K::Object},
                           {"moneyTextObj", K::Object},
                           {"skinParent", K::Object},
                           {"joystick", K::Joystick},
                           {"desiredPos", K::Vec3}});

    Fields reel = {{"stop", K::Bool}};
    addRow(reel, "case", 4, K::Object, false);
    for (const char* name :
         {"player", "caseButton", "openingPanel", "skinShower", "nextButton", "canvas"})
        reel.emplace_back(name, K::Object);
    // The eight item kinds come first, then the seven grade slots filled from them for a spin.
    for (const char* name : {"dragonLore", "karambit", "mp9", "mac10", "famas", "galil", "glock",
                             "sawed", "objCovert", "objClassified", "objRestricted",
                             "objRestricted2", "objMilspec", "objMilspec2", "objMilspec3"})
        reel.emplace_back(name, K::Template);
    addRow(reel, "objToSpawn", 10, K::Template, true);
    for (const char* name :
         {"showcaseDragonlore", "showcaseKarambit", "showcaseMp9", "showcaseMac10", "showcaseFamas",
          "showcaseGalil", "showcaseGlock", "showcaseSawed"})
        reel.emplace_back(name, K::Object);
    addRow(reel, "little", 4, K::Object, true);
    for (const char* name : {"imageDragon", "imageKarambit", "imageMp9", "imageMac10", "imageFamas",
                             "imageGalil", "imageGlock", "imageSawed"})
        reel.emplace_back(name, K::Sprite);
    // The numbering starts at 4, one field for each of the ten strip draws.
    for (int n = 4; n <= 13; ++n)
        reel.emplace_back("r" + std::to_string(n), K::Float);
    reel.insert(reel.end(), {{"total", K::Float},
                             {"totalCount", K::Int},
                             {"receiveText", K::Text},
                             {"caseInfoText", K::Text},
                             {"valueText", K::Text},
                             {"particle", K::Object}});

    const Fields item = {{"skinParent", K::Object},
                         {"parent", K::Object},
                         {"panel", K::Object},
                         {"moveSpeed", K::Float},
                         {"stopped", K::Bool}};
    const Fields spinner = {{"target", K::Object}};
    // csLittleImage must bind no fields, so it is compared with an empty list instead of being
    // left out.
    const Fields none;

    pa::ScriptRegistry registry;
    registerCasesScripts(registry);
    const std::pair<const char*, const Fields*> scripts[] = {
        {"csPlayer", &run},    {"coinRotate", &spinner}, {"skinParent", &reel},
        {"csSkinMove", &item}, {"skinShower", &spinner}, {"csLittleImage", &none}};
    for (const auto& [name, expected] : scripts) {
        SCOPED_TRACE(name);
        const pa::ScriptType* type = registry.find(name);
        // Fatal, since the type is dereferenced next; a missing script also ends the checks of
        // those after it.
        ASSERT_NE(type, nullptr);
        // Compares whole lists, so length and order count as well as names and kinds.
        EXPECT_EQ(pa::test::boundFields(*type), *expected);
    }

    // The buttons and the named delayed calls.
    pa::test::expectMethods(registry, "csPlayer", {"begin", "next", "setupCases"});
    // Scenes and delayed calls reach these methods by text, so a rename would still compile and
    // fail only at run time.
    pa::test::expectMethods(registry, "skinParent",
                            {"openCase", "firstPick", "pick", "spawn", "resetShowcase"});
}

}  // namespace
}  // namespace cases::test
