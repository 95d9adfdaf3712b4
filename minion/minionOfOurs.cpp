/*
 * Registers the green unit through bindUnit, with no extra fields or methods.
 */
#include "minion/minionOfOurs.h"

#include "platform/core/Template.h"
#include "platform/render/RenderComponents.h"

void minionOfOurs::bind(pa::ScriptBinder<minionOfOurs>& b) {
    bindUnit(b);
}
