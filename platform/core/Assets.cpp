/*
 * Numbers component types from 0 and keeps named materials, sprites and animation controllers in
 * separate maps, through one shared add and one shared find.
 */
#include "platform/core/Assets.h"

#include <atomic>

#include "platform/core/Component.h"

namespace pa {

int nextComponentTypeId() {
    // Atomic, so types first used on different threads still get different ids.
    static std::atomic<int> next{0};
    return next++;
}

namespace {

template <class T>
T& addNamed(std::map<std::string, std::unique_ptr<T>>& map, const std::string& name) {
    // operator[] makes a null slot for a new name. A name already held keeps its asset and
    // settings, so adding it again returns the same object.
    auto& slot = map[name];
    if (!slot) slot = std::make_unique<T>();
    slot->name = name;
    return *slot;
}

template <class T>
const T* findNamed(const std::map<std::string, std::unique_ptr<T>>& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

Material& Assets::addMaterial(const std::string& name) {
    return addNamed(materials_, name);
}
Sprite& Assets::addSprite(const std::string& name) {
    return addNamed(sprites_, name);
}
AnimController& Assets::addAnimController(const std::string& name) {
    return addNamed(anims_, name);
}
const Material* Assets::material(const std::string& name) const {
    return findNamed(materials_, name);
}
const Sprite* Assets::sprite(const std::string& name) const {
    return findNamed(sprites_, name);
}
const AnimController* Assets::animController(const std::string& name) const {
    return findNamed(anims_, name);
}

}  // namespace pa
