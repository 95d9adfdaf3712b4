// Keyboard state by key name ("space", "s", "w", "a", "d", "left", "right", "up", "down",
// "escape"): keys held now, and keys that went down this frame.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace pa {

class Keys {
public:
    bool held(std::string_view key) const { return held_.find(key) != held_.end(); }
    // Went down since the previous frame ended.
    bool pressed(std::string_view key) const { return down_.find(key) != down_.end(); }

    void press(std::string_view key);
    void release(std::string_view key);
    // Focus lost: every key is up.
    void releaseAll() { held_.clear(); }
    // Called by the engine when a frame ends.
    void endFrame() { down_.clear(); }
    const std::set<std::string, std::less<>>& heldKeys() const { return held_; }

private:
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> down_;
};

}  // namespace pa
