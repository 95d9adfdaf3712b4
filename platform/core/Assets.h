// Named assets that scene files declare and scripts reference: materials, sprites and
// animation controllers. They are plain descriptions; drawing them is the player's job.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace pa {

struct Material {
    std::string name;
    // Linear RGBA in [0, 1].
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Emissive materials ignore lighting (glowing pickups, effects).
    bool emissive = false;
};

struct Sprite {
    std::string name;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // "rect", "circle" or "diamond": the silhouette the player draws.
    std::string shape = "rect";
    // Optional caption drawn over the sprite (an icon's letter, an item's name).
    std::string label;
};

// An animation controller: a named pose set (walk, idle, punch, dance, lost).
struct AnimController {
    std::string name;
    // The procedural pose the player draws: one of walk, idle, punch, dance, lost.
    std::string pose;
};

// Owns the assets of one scene. Lookups by name return nullptr when absent.
class Assets {
public:
    Material& addMaterial(const std::string& name);
    Sprite& addSprite(const std::string& name);
    AnimController& addAnimController(const std::string& name);

    const Material* material(const std::string& name) const;
    const Sprite* sprite(const std::string& name) const;
    const AnimController* animController(const std::string& name) const;

    const std::map<std::string, std::unique_ptr<Material>>& materials() const { return materials_; }
    const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    std::map<std::string, std::unique_ptr<Material>> materials_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<AnimController>> anims_;
};

}  // namespace pa
