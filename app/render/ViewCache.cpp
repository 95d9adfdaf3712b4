#include "app/detail/ViewCache.h"

namespace app::detail {

// The slots of the buckets and of the sprite layer, and the cover: where each entry is
// drawn, kept as entries change.
ViewCache::SlotInfo& ViewCache::infoOf(pa::ObjectId id) {
    if (id.index >= slots_.size())
        slots_.resize(std::max<std::size_t>(id.index + 1, slots_.size() * 2));
    SlotInfo& s = slots_[id.index];
    if (s.generation != id.generation) s = SlotInfo{id.generation, 0, 0};
    return s;
}

void ViewCache::start(const pa::Scene& scene, SceneView& out) {
    *this = ViewCache{};
    sceneSerial_ = scene.serial();
    out.camera = {};
    out.light = {};
    for (auto& b : out.opaque)
        b.clear();
    for (auto& c : out.opaqueChanges)
        c = BucketChanges{};
    out.layer = SpriteLayer{};
    // What the scene listed before this view begins is in the walk of gather().
    const_cast<pa::Scene&>(scene).takeDrawChanges(changed_, gone_);
    out_ = &out;
}

void ViewCache::look(const pa::GameObject& o, bool fresh) {
    SlotInfo& info = infoOf(o.handle());
    auto list = [&](std::vector<pa::ObjectId>& to, Listed what, bool has) {
        if (has && !(info.listed & what)) {
            info.listed |= what;
            to.push_back(o.handle());
        }
    };
    list(labels_, kLabel, o.get<pa::WorldText>() != nullptr);
    list(particles_, kParticles, o.get<pa::ParticleEffect>() != nullptr);
    list(animators_, kAnimator, o.get<pa::Animator>() != nullptr);
    list(canvases_, kCanvas, o.get<pa::Canvas>() != nullptr);
    refreshMesh(o, !fresh);
}

void ViewCache::refreshMesh(const pa::GameObject& o, bool moving) {
    SlotInfo& info = infoOf(o.handle());
    const auto* r = o.get<pa::MeshRenderer>();
    const bool drawn = r && o.active() && !underCanvas(o);
    if (!drawn) {
        if (info.entry) dropEntry(info.entry - 1);
        return;
    }
    std::uint32_t index;
    if (info.entry) {
        index = info.entry - 1;
    } else {
        if (freeEntries_.empty()) {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        } else {
            index = freeEntries_.back();
            freeEntries_.pop_back();
        }
        info.entry = index + 1;
        entries_[index] = Entry{};
        entries_[index].handle = o.handle();
        entries_[index].object = &o;
    }
    Entry& e = entries_[index];
    const Mat4 world = drawnWorld(o);
    const pa::Material* m = r->material();
    const Vec4 color = m ? m->color : Vec4(1.0f);
    e.instance = instanceOf(world, color, m && m->emissive);
    e.centre = xyzOf(world[3]);
    e.radius = meshBoundRadius(r->mesh) * maxColumnLength(world);
    const bool transparent = color.w < 0.999f;
    if (e.mesh != r->mesh || e.transparent != transparent) unplace(e, index);
    e.mesh = r->mesh;
    e.transparent = transparent;
    if (!moving) {
        // The whole view is placed next; see-through ones are listed for it.
        if (e.transparent) place(e, index);
        return;
    }
    if (!e.moving) moving_.push_back(index);
    e.moving = true;
    e.changedAt = gathering_;
    place(e, index);
}

void ViewCache::dropEntry(std::uint32_t index) {
    Entry& e = entries_[index];
    unplace(e, index);
    if (SlotInfo* info = e.handle.index < slots_.size() ? &slots_[e.handle.index] : nullptr;
        info && info->generation == e.handle.generation)
        info->entry = 0;
    e = Entry{};
    freeEntries_.push_back(index);
}

MeshDetail ViewCache::detailOf(const Entry& e, float depth) const {
    // Boxes and planes have nothing to spare: they stay in one bucket.
    const bool round = e.mesh != pa::MeshKind::Box && e.mesh != pa::MeshKind::Plane;
    if (round && depth > 0.0f &&
        2.0f * e.radius * out_->camera.focalLength / depth < kCoarseBelowPoints)
        return MeshDetail::Coarse;
    return MeshDetail::Fine;
}

SpriteCover::Disc ViewCache::discOf(const Entry& e) const {
    // As the sprite shader places it: the sphere's front, its size from the centre's depth.
    const CameraView& c = out_->camera;
    const MeshInstance& i = e.instance;
    const Vec3 centre(i.row0.w, i.row1.w, i.row2.w);
    const Vec3 c0(i.row0.x, i.row1.x, i.row2.x), c1(i.row0.y, i.row1.y, i.row2.y),
        c2(i.row0.z, i.row1.z, i.row2.z);
    const float radius =
        0.5f * std::sqrt(std::max(pa::dot(c0, c0), std::max(pa::dot(c1, c1), pa::dot(c2, c2))));
    const glm::vec4 clipCentre = c.viewProjection * glm::vec4(pa::toGlm(centre), 1.0f);
    const Vec3 front = centre + pa::normalize(c.eye - centre) * radius;
    const glm::vec4 clip = c.viewProjection * glm::vec4(pa::toGlm(front), 1.0f);
    const float pointScale = pixels_.y / (2.0f * c.tanHalfFov);
    const float size = std::max(1.0f, 2.0f * radius * pointScale / std::max(clipCentre.w, 1e-4f));
    return {(clip.x / clip.w * 0.5f + 0.5f) * pixels_.x,
            (clip.y / clip.w * 0.5f + 0.5f) * pixels_.y, 0.5f * size, clip.z / clip.w};
}

void ViewCache::markSlot(std::size_t bucket, std::uint32_t slot) {
    BucketChanges& c = out_->opaqueChanges[bucket];
    if (!c.all) c.slots.push_back(slot);
}

void ViewCache::addToBucket(Entry& e, std::uint32_t index, std::size_t bucket) {
    auto& instances = out_->opaque[bucket];
    if (bucket == kSpriteBucket) holdLayerSlot(e, index);
    e.bucket = static_cast<int>(bucket);
    e.slot = static_cast<std::uint32_t>(instances.size());
    instances.push_back(e.instance);
    owners_[bucket].push_back(index);
    markSlot(bucket, e.slot);
}

void ViewCache::removeFromBucket(Entry& e) {
    if (e.bucket == kNoBucket) return;
    const auto bucket = static_cast<std::size_t>(e.bucket);
    auto& instances = out_->opaque[bucket];
    auto& owners = owners_[bucket];
    // A hole, so that the others keep their slots and their order (the order decides which
    // of two sprites at one depth shows); holes at the end go at once, the rest when many.
    instances[e.slot] = kHole;
    owners[e.slot] = kNoEntry;
    markSlot(bucket, e.slot);
    ++holes_[bucket];
    while (!owners.empty() && owners.back() == kNoEntry) {
        owners.pop_back();
        instances.pop_back();
        --holes_[bucket];
    }
    e.bucket = kNoBucket;
    e.slot = kNoSlot;
}

void ViewCache::markLayerSlot(std::uint32_t slot) {
    BucketChanges& c = out_->layer.changes;
    if (!c.all) c.slots.push_back(slot);
}

void ViewCache::holdLayerSlot(Entry& e, std::uint32_t index) {
    if (e.layerSlot != kNoSlot) return;
    SpriteLayer& layer = out_->layer;
    e.layerSlot = static_cast<std::uint32_t>(layer.sprites.size());
    layer.sprites.push_back(kHole);
    layerOwners_.push_back(index);
    markLayerSlot(e.layerSlot);
}

void ViewCache::releaseLayerSlot(Entry& e) {
    if (e.layerSlot == kNoSlot) return;
    emptyLayerSlot(e);
    SpriteLayer& layer = out_->layer;
    layerOwners_[e.layerSlot] = kNoEntry;
    ++layerHoles_;
    while (!layerOwners_.empty() && layerOwners_.back() == kNoEntry) {
        layerOwners_.pop_back();
        layer.sprites.pop_back();
        --layerHoles_;
    }
    e.layerSlot = kNoSlot;
}

void ViewCache::fillLayerSlot(Entry& e) {
    SpriteLayer& layer = out_->layer;
    layer.sprites[e.layerSlot] = e.instance;
    markLayerSlot(e.layerSlot);
    layer.draw.push_back(e.layerSlot);
    e.inLayer = true;
}

void ViewCache::emptyLayerSlot(Entry& e) {
    if (!e.inLayer) return;
    out_->layer.sprites[e.layerSlot] = kHole;
    markLayerSlot(e.layerSlot);
    e.inLayer = false;
}

void ViewCache::leaveCover(Entry& e, std::uint32_t index) {
    // What it covered in the layer's picture is cleared and drawn again (settle()).
    cover_.remove(index);
    emptyLayerSlot(e);
}

// Closes the holes of buckets with many, keeping the order.
void ViewCache::closeHoles() {
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        auto& instances = out_->opaque[b];
        auto& owners = owners_[b];
        if (holes_[b] <= std::max<std::size_t>(kLeastHoles, instances.size() / 4)) continue;
        std::size_t to = 0;
        for (std::size_t from = 0; from < owners.size(); ++from) {
            if (owners[from] == kNoEntry) continue;
            instances[to] = instances[from];
            owners[to] = owners[from];
            entries_[owners[to]].slot = static_cast<std::uint32_t>(to);
            ++to;
        }
        instances.resize(to);
        owners.resize(to);
        holes_[b] = 0;
        out_->opaqueChanges[b] = BucketChanges{};
    }
    SpriteLayer& layer = out_->layer;
    if (layerHoles_ <= std::max<std::size_t>(kLeastHoles, layer.sprites.size() / 4)) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < layerOwners_.size(); ++from) {
        if (layerOwners_[from] == kNoEntry) continue;
        layer.sprites[to] = layer.sprites[from];
        layerOwners_[to] = layerOwners_[from];
        entries_[layerOwners_[to]].layerSlot = static_cast<std::uint32_t>(to);
        ++to;
    }
    layer.sprites.resize(to);
    layerOwners_.resize(to);
    layerHoles_ = 0;
    // The slots moved: sent and drawn whole.
    layer.changes = BucketChanges{};
    layer.redraw = true;
    layer.draw.clear();
    layer.cleared.clear();
}

void ViewCache::unplace(Entry& e, std::uint32_t index) {
    removeFromBucket(e);
    leaveCover(e, index);
    releaseLayerSlot(e);
    if (e.culled) --culled_;
    e.culled = false;
    if (e.transparent) std::erase(transparent_, index);
}

void ViewCache::place(Entry& e, std::uint32_t index) {
    if (e.transparent) {
        // Sorted and culled every frame; listed once.
        if (std::find(transparent_.begin(), transparent_.end(), index) == transparent_.end())
            transparent_.push_back(index);
        return;
    }
    leaveCover(e, index);
    if (!out_->camera.found || (frustum_ && !frustum_->sees(e.centre, e.radius))) {
        removeFromBucket(e);
        releaseLayerSlot(e);
        if (!e.culled) ++culled_;
        e.culled = true;
        return;
    }
    if (e.culled) --culled_;
    e.culled = false;
    const float depth = pa::dot(e.centre - out_->camera.eye, out_->camera.forward);
    const std::size_t bucket = bucketOf(e.mesh, detailOf(e, depth));
    if (e.bucket == static_cast<int>(bucket)) {
        out_->opaque[bucket][e.slot] = e.instance;
        markSlot(bucket, e.slot);
        return;
    }
    removeFromBucket(e);
    if (bucket != kSpriteBucket) releaseLayerSlot(e);
    addToBucket(e, index, bucket);
}

// Everything again, as the camera or the screen moved: culling, detail, the cover, and
// each bucket near to far so that hidden surfaces fail the depth test before shading.
void ViewCache::placeAll() {
    // What the buckets held, and what of it this gathering already changed: a GPU copy of
    // them takes only the slots that differ from that afterwards. A camera that moves
    // without turning keeps every depth's order, and so every slot but at the view's edges.
    std::array<std::vector<MeshInstance>, kBucketCount> before;
    std::array<BucketChanges, kBucketCount> changedBefore;
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        before[b] = std::move(out_->opaque[b]);
        out_->opaque[b].clear();
        changedBefore[b] = std::move(out_->opaqueChanges[b]);
        out_->opaqueChanges[b] = BucketChanges{};
    }
    for (auto& o : owners_)
        o.clear();
    holes_ = {};
    SpriteLayer& layer = out_->layer;
    layer.sprites.clear();
    layer.changes = BucketChanges{};
    layer.redraw = true;
    layer.cleared.clear();
    layer.draw.clear();
    layerOwners_.clear();
    layerHoles_ = 0;
    cover_.reset(static_cast<int>(pixels_.x), static_cast<int>(pixels_.y));
    culled_ = 0;
    struct Placed {
        float depth;
        std::uint32_t entry;
    };
    std::array<std::vector<Placed>, kBucketCount> placed;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.bucket = kNoBucket;
        e.slot = kNoSlot;
        e.layerSlot = kNoSlot;
        e.inLayer = false;
        e.culled = false;
        if (!e.object || e.transparent) continue;
        if (!out_->camera.found || (frustum_ && !frustum_->sees(e.centre, e.radius))) {
            e.culled = true;
            ++culled_;
            continue;
        }
        const float depth = pa::dot(e.centre - out_->camera.eye, out_->camera.forward);
        placed[bucketOf(e.mesh, detailOf(e, depth))].push_back({depth, i});
    }
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        auto& list = placed[b];
        std::sort(list.begin(), list.end(), [](const Placed& x, const Placed& y) {
            return x.depth < y.depth || (x.depth == y.depth && x.entry < y.entry);
        });
        if (b == kSpriteBucket) {
            // The cover is built nearest first; the sprites it keeps go to the layer, and
            // both draw in creation order, as sprites whose depths the depth buffer cannot
            // tell apart always have.
            std::vector<std::uint8_t> drawn(list.size());
            for (std::size_t k = 0; k < list.size(); ++k) {
                Entry& e = entries_[list[k].entry];
                drawn[k] = !e.moving && cover_.insert(list[k].entry, discOf(e));
                list[k].depth = drawn[k] ? 1.0f : 0.0f;
            }
            std::sort(list.begin(), list.end(), [&](const Placed& x, const Placed& y) {
                return entries_[x.entry].object->id() < entries_[y.entry].object->id();
            });
            std::vector<Placed> moving;
            for (const Placed& p : list) {
                Entry& e = entries_[p.entry];
                holdLayerSlot(e, p.entry);
                if (p.depth > 0.0f) fillLayerSlot(e);
                if (e.moving) moving.push_back(p);
            }
            list = std::move(moving);
            layer.draw.clear();
        }
        for (const Placed& p : list) {
            Entry& e = entries_[p.entry];
            e.bucket = static_cast<int>(b);
            e.slot = static_cast<std::uint32_t>(out_->opaque[b].size());
            out_->opaque[b].push_back(e.instance);
            owners_[b].push_back(p.entry);
        }
    }
    for (std::size_t b = 0; b < kBucketCount; ++b)
        out_->opaqueChanges[b] = slotsThatDiffer(before[b], out_->opaque[b], changedBefore[b]);
    spritesAtRebuild_ = cover_.drawnCount();
}

// Sprites that did not change in this gathering come to rest: the cover decides whether
// they are drawn. Sprites uncovered by those that went show again.
void ViewCache::restSprites() {
    struct Resting {
        SpriteCover::Disc disc;
        std::uint32_t entry;
    };
    std::vector<Resting> resting;
    std::erase_if(moving_, [&](std::uint32_t index) {
        Entry& e = entries_[index];
        // Gone, or listed twice (its entry was taken by another object).
        if (!e.object || !e.moving) return true;
        if (e.changedAt == gathering_) return false;
        e.moving = false;
        if (e.bucket == static_cast<int>(kSpriteBucket)) resting.push_back({discOf(e), index});
        return true;
    });
    // Nearest first, as the cover is built from scratch, so that fewer hidden ones are drawn.
    std::sort(resting.begin(), resting.end(), [](const Resting& a, const Resting& b) {
        return a.disc.depth < b.disc.depth || (a.disc.depth == b.disc.depth && a.entry < b.entry);
    });
    std::vector<std::uint32_t> drawnNow;
    for (const Resting& r : resting) {
        Entry& e = entries_[r.entry];
        removeFromBucket(e);
        if (cover_.insert(r.entry, r.disc)) {
            fillLayerSlot(e);
            drawnNow.push_back(r.entry);
        }
    }
    SpriteLayer& layer = out_->layer;
    cover_.settle(revealed_, redrawn_, layer.cleared);
    for (std::uint32_t index : revealed_)
        fillLayerSlot(entries_[index]);
    for (std::uint32_t index : redrawn_)
        layer.draw.push_back(entries_[index].layerSlot);
    // Those that came to rest in front may hide drawn ones whole: they leave the layer's
    // list, their pixels in its picture already under the new ones'.
    for (std::uint32_t index : drawnNow) {
        cover_.hideBehind(index, hiddenBehind_);
        for (std::uint32_t hidden : hiddenBehind_)
            emptyLayerSlot(entries_[hidden]);
    }
}

}  // namespace app::detail
