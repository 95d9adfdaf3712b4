#pragma once

namespace pa {
class ScriptRegistry;
}

namespace fruit {

// Registers the fruit farm's scripts: the farmer, land plots, trees, hire point and pickers.
void registerFruitScripts(pa::ScriptRegistry& registry);

}  // namespace fruit
