// Keyboard state by key name ("space", "s", "w", "a", "d", "left", "right", "up", "down",
// "escape"): keys held now, and keys that went down this frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pa {

class Keys {
public:
    bool held(std::string_view key) const { return contains(held_, key); }
    // Went down since the previous frame ended.
    bool pressed(std::string_view key) const { return contains(down_, key); }

    void press(std::string_view key);
    void release(std::string_view key);
    // Focus lost: every key is up.
    void releaseAll() { held_.clear(); }
    // Called by the engine when a frame ends.
    void endFrame() { down_.clear(); }
    // Each held key once, in name order.
    const std::vector<std::string>& heldKeys() const { return held_; }

private:
    static bool contains(const std::vector<std::string>& keys, std::string_view key) {
        for (const std::string& k : keys)
            if (k == key) return true;
        return false;
    }

    // In name order, each key once. A handful of keys at most: a short list beats a tree.
    std::vector<std::string> held_;
    std::vector<std::string> down_;
};

}  // namespace pa
