// Which round sprites are hidden, every pixel of them, behind nearer sprites, kept up to
// date as sprites come to rest and go: in a heap of thousands of apples only the top
// layer shows, and a sprite left out costs the rasteriser nothing.
//
// Sprites are discs of constant depth in window pixels (y up, as OpenGL's), drawn where
// the pixel's centre lies in the disc. A pixel counts as covered by a sprite only a little
// inside its disc and as possibly touched a little beyond it (kCoverMargin either side,
// well above the rasteriser's sub-pixel rounding), and depths count as nearer only by more
// than a 24-bit depth buffer's rounding, so that a sprite left out would not have shown.
// A sprite is hidden when every pixel it may touch is covered by a drawn sprite nearer;
// ties are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "app/render/SceneView.h"

namespace app {

class SpriteCover {
public:
    struct Disc {
        // Centre in window pixels, radius in pixels, depth as the depth buffer compares.
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
        float depth = 0.0f;
    };

    // Pixels either side of a disc's edge that neither count as covered nor as untouched.
    static constexpr float kCoverMargin = 0.05f;
    // Depth (-1 .. 1) by which a cover must be nearer: a few steps of a 24-bit depth buffer
    // and of the rounding in working the depth out, which differs from the shader's.
    static constexpr float kDepthMargin = 2e-6f;

    // Empties the cover for a window of `width` x `height` pixels.
    void reset(int width, int height);
    // Adds sprite `id` (ids are small and dense; each at most once); returns whether it is
    // drawn, i.e. not hidden behind the sprites drawn so far.
    bool insert(std::uint32_t id, const Disc& disc);
    // After settle(): the drawn sprites that sprite `id` (drawn) now hides, every pixel of
    // them, are drawn no more and told to `hidden`. For sprites added one by one rather
    // than nearest first, so that those buried later do not count as drawn.
    void hideBehind(std::uint32_t id, std::vector<std::uint32_t>& hidden);
    // Takes sprite `id` out. Sprites it was hiding are found again by settle().
    void remove(std::uint32_t id);
    // After removals: every hidden sprite that shows again is drawn from now on and
    // reported to `revealed` (nearest first). `redrawn` gets every drawn sprite (revealed
    // ones too) that may touch `cleared`, the tiles whose picture has to be drawn again.
    void settle(std::vector<std::uint32_t>& revealed, std::vector<std::uint32_t>& redrawn,
                std::vector<PixelRect>& cleared);
    // The tiles a drawn sprite may touch, merged along rows.
    void occupied(std::vector<PixelRect>& out) const;

    bool contains(std::uint32_t id) const { return id < sprites_.size() && sprites_[id].present; }
    bool drawn(std::uint32_t id) const { return contains(id) && sprites_[id].drawn; }
    std::size_t drawnCount() const { return drawnCount_; }
    std::size_t hiddenCount() const { return count_ - drawnCount_; }

private:
    static constexpr int kTile = 16;

    struct Sprite {
        Disc disc;
        bool present = false;
        bool drawn = false;
        // Last settle that looked at it.
        std::uint32_t stamp = 0;
    };
    struct Box {
        int x0, y0, x1, y1;  // pixels, inclusive
    };

    Box touchBox(const Disc& d) const;
    PixelRect tileRect(int tile) const;
    void countDrawn(const Disc& d, int by);
    bool hiddenNow(const Disc& d) const;
    void cover(const Disc& d);
    template <class F>
    void forEachTile(const Box& b, F&& f);

    int width_ = 0;
    int height_ = 0;
    int tilesX_ = 0;
    // Per pixel, the nearest depth of a drawn sprite covering it (+inf: none).
    std::vector<float> depth_;
    // Per tile of kTile x kTile pixels, the sprites that may touch it.
    std::vector<std::vector<std::uint32_t>> tiles_;
    // Per tile, the drawn sprites that may touch it.
    std::vector<std::uint32_t> drawnInTile_;
    std::vector<std::uint8_t> dirtyTile_;
    std::vector<int> dirtyTiles_;
    std::vector<Sprite> sprites_;
    std::size_t count_ = 0;
    std::size_t drawnCount_ = 0;
    std::uint32_t stamp_ = 0;
};

}  // namespace app
