/*
 * Adds the farm's five script types to the registry it is given, each under a string equal to its
 * class name, and keeps no state itself.
 */
#include "fruit/FruitScripts.h"

#include "fruit/fruitEmploy.h"
#include "fruit/fruitEmployee.h"
#include "fruit/fruitGround.h"
#include "fruit/fruitTree.h"
#include "fruit/playerFruit.h"
#include "platform/core/ScriptRegistry.h"

namespace fruit {

void registerFruitScripts(pa::ScriptRegistry& registry) {
    registry.add<playerFruit>("playerFruit");
    registry.add<fruitGround>("fruitGround");
    registry.add<fruitTree>("fruitTree");
    registry.add<fruitEmploy>("fruitEmploy");
    registry.add<fruitEmployee>("fruitEmployee");
}

}  // namespace fruit
