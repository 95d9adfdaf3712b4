/*
 * Decides which round sprites are wholly hidden by nearer ones, using a software depth picture
 * with one value per pixel. Each sprite is listed in the square tiles its disc touches, so a
 * change looks only at its neighbours. insert judges a new sprite against the picture, and
 * hideBehind then finds those it hides. remove only marks tiles as dirty; settle must follow to
 * rebuild their depth and bring back sprites that show again. Sizes and depths are compared with
 * margins that lean towards drawing a sprite.
 */
#include "app/render/SpriteCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {
// Marks a pixel no sprite covers. Infinity is never less than a sprite's depth, so such a pixel
// always keeps a sprite visible.
constexpr float kNone = std::numeric_limits<float>::infinity();
}

// Forgets all sprites, which must be inserted again for the new size. Tile counts round up, so a
// partly filled tile at the right or top edge still exists.
void SpriteCover::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    tilesX_ = (width_ + kTile - 1) / kTile;
    const int tilesY = (height_ + kTile - 1) / kTile;
    depth_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kNone);
    tiles_.resize(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY));
    for (auto& t : tiles_)
        t.clear();
    dirtyTile_.assign(tiles_.size(), 0);
    drawnInTile_.assign(tiles_.size(), 0);
    dirtyTiles_.clear();
    for (Sprite& s : sprites_)
        s = Sprite{};
    count_ = 0;
    drawnCount_ = 0;
}

// The inclusive range of pixels the disc may touch, cut to the screen. With x at 10 and a radius
// plus margin of 2, it runs from floor(7.5) = 7 to ceil(11.5) = 12. A disc off the screen gives a
// box whose start lies past its end.
SpriteCover::Box SpriteCover::touchBox(const Disc& d) const {
    // Pixel i has its centre at i + 0.5.
    const float r = d.radius + kCoverMargin;
    Box b{static_cast<int>(std::floor(d.x - r - 0.5f)),
          static_cast<int>(std::floor(d.y - r - 0.5f)), static_cast<int>(std::ceil(d.x + r - 0.5f)),
          static_cast<int>(std::ceil(d.y + r - 0.5f))};
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, width_ - 1);
    b.y1 = std::min(b.y1, height_ - 1);
    return b;
}

template <class F>
void SpriteCover::forEachTile(const Box& b, F&& f) {
    // An empty box must stop here: integer division rounds towards zero, so an end of -1 would
    // otherwise fall into tile 0.
    if (b.x0 > b.x1 || b.y0 > b.y1) return;
    for (int ty = b.y0 / kTile; ty <= b.y1 / kTile; ++ty)
        for (int tx = b.x0 / kTile; tx <= b.x1 / kTile; ++tx)
            f(ty * tilesX_ + tx);
}

PixelRect SpriteCover::tileRect(int t) const {
    const int x = (t % tilesX_) * kTile;
    const int y = (t / tilesX_) * kTile;
    return {x, y, std::min(kTile, width_ - x), std::min(kTile, height_ - y)};
}

// Adds or takes away one drawn sprite in each tile it touches. Every change of a sprite's drawn
// state needs its matching call, or occupied would report wrong areas.
void SpriteCover::countDrawn(const Disc& d, int by) {
    forEachTile(touchBox(d), [&](int t) {
        drawnInTile_[static_cast<std::size_t>(t)] = static_cast<std::uint32_t>(
            static_cast<int>(drawnInTile_[static_cast<std::size_t>(t)]) + by);
    });
}

// Joins neighbouring tiles of a row into one rectangle: drawn tiles 1, 2 and 3 give a single one,
// from the left of tile 1 to the right of tile 3. Rows are not joined with each other.
void SpriteCover::occupied(std::vector<PixelRect>& out) const {
    out.clear();
    const int tilesY = tilesX_ ? static_cast<int>(tiles_.size()) / tilesX_ : 0;
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX_;) {
            if (!drawnInTile_[static_cast<std::size_t>(ty * tilesX_ + tx)]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < tilesX_ && drawnInTile_[static_cast<std::size_t>(ty * tilesX_ + tx)])
                ++tx;
            PixelRect r = tileRect(ty * tilesX_ + start);
            const PixelRect last = tileRect(ty * tilesX_ + tx - 1);
            r.width = last.x + last.width - r.x;
            out.push_back(r);
        }
    }
}

// True when every pixel centre within the widened disc already holds something nearer by more than
// the depth margin. A disc with no pixel on the screen passes too and so counts as hidden.
bool SpriteCover::hiddenNow(const Disc& d) const {
    const Box b = touchBox(d);
    const float r = d.radius + kCoverMargin;
    const float r2 = r * r;
    for (int y = b.y0; y <= b.y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - d.y;
        const float* row =
            depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = b.x0; x <= b.x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - d.x;
            if (dx * dx + dy * dy <= r2 && !(row[x] < d.depth - kDepthMargin)) return false;
        }
    }
    return true;
}

// The disc is shrunk here but widened in hiddenNow, so pixels on a sprite's edge are not relied on
// to hide another. A sprite no larger than the margin covers nothing.
void SpriteCover::cover(const Disc& d) {
    const float r = d.radius - kCoverMargin;
    if (r <= 0.0f) return;
    const float r2 = r * r;
    const Box b = touchBox(d);
    for (int y = b.y0; y <= b.y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - d.y;
        float* row = depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = b.x0; x <= b.x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - d.x;
            if (dx * dx + dy * dy <= r2) row[x] = std::min(row[x], d.depth);
        }
    }
}

// An id already present is replaced. Sprites that this one now hides stay drawn until hideBehind
// is called for it.
bool SpriteCover::insert(std::uint32_t id, const Disc& disc) {
    remove(id);
    if (id >= sprites_.size()) sprites_.resize(std::max<std::size_t>(id + 1, sprites_.size() * 2));
    Sprite& s = sprites_[id];
    s.disc = disc;
    s.present = true;
    s.drawn = !hiddenNow(disc);
    ++count_;
    if (s.drawn) {
        ++drawnCount_;
        cover(disc);
        countDrawn(disc, 1);
    }
    // Hidden sprites are listed as well, since settle finds the ones to bring back through these
    // lists.
    forEachTile(touchBox(disc), [&](int t) { tiles_[static_cast<std::size_t>(t)].push_back(id); });
    return s.drawn;
}

void SpriteCover::hideBehind(std::uint32_t id, std::vector<std::uint32_t>& hidden) {
    hidden.clear();
    if (!drawn(id)) return;
    const Disc front = sprites_[id].disc;
    // A new stamp value marks the sprites already looked at in this call, so one that spans
    // several tiles is tested once. Stamping the front sprite first leaves it out.
    ++stamp_;
    sprites_[id].stamp = stamp_;
    forEachTile(touchBox(front), [&](int t) {
        for (std::uint32_t other : tiles_[static_cast<std::size_t>(t)]) {
            Sprite& s = sprites_[other];
            if (s.stamp == stamp_) continue;
            s.stamp = stamp_;
            if (!s.drawn || !(front.depth < s.disc.depth - kDepthMargin) || !hiddenNow(s.disc))
                continue;
            // The depth picture needs no repair: all pixels this sprite covered now hold nearer
            // depths, so no value of its own is left in it.
            s.drawn = false;
            --drawnCount_;
            countDrawn(s.disc, -1);
            hidden.push_back(other);
        }
    });
}

void SpriteCover::remove(std::uint32_t id) {
    if (!contains(id)) return;
    Sprite& s = sprites_[id];
    forEachTile(touchBox(s.disc), [&](int t) {
        auto& list = tiles_[static_cast<std::size_t>(t)];
        auto at = std::find(list.begin(), list.end(), id);
        // The last id fills the gap, which is cheap and allowed because the order within a tile
        // has no meaning.
        if (at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
        // What it covered must be worked out again from the others.
        if (s.drawn && !dirtyTile_[static_cast<std::size_t>(t)]) {
            dirtyTile_[static_cast<std::size_t>(t)] = 1;
            dirtyTiles_.push_back(t);
        }
    });
    --count_;
    if (s.drawn) {
        --drawnCount_;
        countDrawn(s.disc, -1);
    }
    // Cleared last, as the steps above still need its disc and drawn state.
    s = Sprite{};
}

// revealed gets the sprites that show again, cleared the rebuilt tiles, and redrawn every drawn
// sprite touching them, the revealed ones included, because clearing a tile wipes their pixels
// too.
void SpriteCover::settle(std::vector<std::uint32_t>& revealed, std::vector<std::uint32_t>& redrawn,
                         std::vector<PixelRect>& cleared) {
    revealed.clear();
    redrawn.clear();
    cleared.clear();
    if (dirtyTiles_.empty()) return;
    ++stamp_;
    // All dirty tiles are emptied before any sprite covers again. Doing both tile by tile would
    // wipe what a sprite had just written into the next dirty tile.
    for (int t : dirtyTiles_) {
        const int x0 = (t % tilesX_) * kTile;
        const int y0 = (t / tilesX_) * kTile;
        for (int y = y0; y < std::min(y0 + kTile, height_); ++y)
            std::fill_n(
                depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x0,
                std::min(kTile, width_ - x0), kNone);
    }
    // The drawn sprites there cover again; then the hidden ones, nearest first, show if
    // some pixel of theirs is left.
    std::vector<std::uint32_t> hidden;
    for (int t : dirtyTiles_) {
        cleared.push_back(tileRect(t));
        for (std::uint32_t id : tiles_[static_cast<std::size_t>(t)]) {
            Sprite& s = sprites_[id];
            if (s.stamp == stamp_) continue;
            s.stamp = stamp_;
            if (s.drawn) {
                cover(s.disc);
                redrawn.push_back(id);
            } else {
                hidden.push_back(id);
            }
        }
        dirtyTile_[static_cast<std::size_t>(t)] = 0;
    }
    dirtyTiles_.clear();
    // Nearest first, so that a sprite brought back can keep those behind it hidden.
    std::sort(hidden.begin(), hidden.end(), [&](std::uint32_t a, std::uint32_t b) {
        return sprites_[a].disc.depth < sprites_[b].disc.depth;
    });
    for (std::uint32_t id : hidden) {
        Sprite& s = sprites_[id];
        if (hiddenNow(s.disc)) continue;
        s.drawn = true;
        ++drawnCount_;
        cover(s.disc);
        countDrawn(s.disc, 1);
        revealed.push_back(id);
        redrawn.push_back(id);
    }
}

}  // namespace app
