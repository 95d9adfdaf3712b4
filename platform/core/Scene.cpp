#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/FieldValue.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/GrowAhead.h"
#include "platform/core/Script.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {

GameObject& Template::createNode(std::string name, GameObject* parent) {
    auto node =
        std::make_unique<GameObject>(std::move(name), static_cast<std::uint32_t>(nodes_.size()));
    GameObject& ref = *node;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    nodes_.push_back(std::move(node));
    return ref;
}

GameObject* Template::find(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    for (const auto& node : nodes_) {
        bool match = nameOrPath.find('/') == std::string_view::npos
                         ? node->name() == nameOrPath
                         : node.get() != nodes_.front().get() &&
                               node->path().substr(nodes_.front()->name().size() + 1) == nameOrPath;
        if (!match) continue;
        if (found) return nullptr;
        found = node.get();
    }
    return found;
}

namespace {
// Game thread only, as scenes are.
std::uint64_t gScenesMade = 0;
}  // namespace

Scene::Scene(std::string name, Services* services, Clock* clock)
    : name_(std::move(name)), services_(services), clock_(clock), serial_(++gScenesMade) {}

Scene::~Scene() {
    // Timers and templates may point at objects: they go first.
    timers_.clear();
    for (GameObject* o : order_)
        delete o;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    GameObject& ref = *new GameObject(std::move(name), nextId_++);
    ref.scene_ = this;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    order_.push_back(&ref);
    indexName(ref);
    if (!loading_) {
        // Created at run time (a spawn builds its own copies; this is for tools and tests).
        GameObject* created = &ref;
        if (ref.activeInHierarchy_) objectsActivated({&created, 1});
    }
    return ref;
}

Template& Scene::createTemplate(const std::string& name) {
    auto& slot = templates_[name];
    slot = std::make_unique<Template>(name);
    return *slot;
}

Script& Scene::addScript(GameObject& object, const ScriptType& type) {
    std::unique_ptr<Script> s = type.create();
    s->object_ = &object;
    s->type_ = &type;
    s->services_ = services_;
    Script& ref = *s;
    object.scripts_.push_back(std::move(s));
    // Prototypes (in templates) are never scanned: only this scene's objects are listed.
    if (object.scene_ == this && type.refersToObjects()) noteReferrer(object);
    return ref;
}

void Scene::finishLoading() {
    loading_ = false;
    std::vector<GameObject*> active;
    for (GameObject* o : order_)
        if (o->activeInHierarchy_) active.push_back(o);
    objectsActivated(active);
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.rfind('/');
    std::string_view leaf =
        slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    auto named = byName_.find(leaf);
    if (named == byName_.end()) return nullptr;
    GameObject* found = nullptr;
    for (GameObject* candidate : named->second) {
        // Match the path's parents from the leaf upwards.
        bool matches = true;
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(0, slash);
        const GameObject* p = candidate->parent_;
        while (!rest.empty()) {
            std::size_t s = rest.rfind('/');
            std::string_view seg = s == std::string_view::npos ? rest : rest.substr(s + 1);
            if (!p || p->name_ != seg) {
                matches = false;
                break;
            }
            p = p->parent_;
            rest = s == std::string_view::npos ? std::string_view{} : rest.substr(0, s);
        }
        if (!matches) continue;
        // Two objects answer to the same reference: it names neither.
        if (found) return nullptr;
        found = candidate;
    }
    return found;
}

std::vector<GameObject*> Scene::findAllNamed(std::string_view name) const {
    std::vector<GameObject*> out;
    auto named = byName_.find(name);
    if (named != byName_.end()) out = named->second;
    std::sort(out.begin(), out.end(), ById{});
    return out;
}

const Template* Scene::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

bool Scene::indexed(std::string_view tag) {
    return !tag.empty() && tag != kUntagged;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    if (!indexed(tag)) {
        for (GameObject* o : order_)
            if (o->activeInHierarchy_ && o->tag_ == tag) return o;
        return nullptr;
    }
    auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? nullptr : it->second.first();
}

template <class T, class Pick>
void Scene::collectWithTag(std::string_view tag, std::vector<T>& out, Pick pick) const {
    out.clear();
    if (!indexed(tag)) {
        for (GameObject* o : order_)
            if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(pick(o, o->handle()));
        return;
    }
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    // Room to spare: a list searched again and again as its tag gains members (the pickups
    // lying, searched every second) would otherwise move to fresh memory, page by page, at
    // every search.
    const std::size_t members = it->second.size();
    if (out.capacity() < members) out.reserve(members + members / 2);
    // A list of thousands takes its room ahead of need while it is empty (GrowAhead.h): its
    // storage, kept and refilled, then never moves to fresh memory as the tag gains members.
    pa::growAhead(out);
    it->second.forEach([&](GameObject* o, ObjectId id) { out.push_back(pick(o, id)); });
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    collectWithTag(tag, out, [](GameObject* o, ObjectId) { return o; });
}

void Scene::findRefsWithTag(std::string_view tag, std::vector<Ref<GameObject>>& out) const {
    collectWithTag(tag, out, [](GameObject*, ObjectId id) { return Ref<GameObject>::ofId(id); });
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

std::size_t Scene::countWithTag(std::string_view tag) const {
    if (!indexed(tag)) {
        std::vector<GameObject*> all;
        findAllWithTag(tag, all);
        return all.size();
    }
    auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? 0 : it->second.size();
}

std::uint64_t Scene::tagChanges(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? 0 : it->second.changes();
}

GameObject& Scene::cloneTree(const GameObject& proto, GameObject* parent,
                             std::unordered_map<const GameObject*, GameObject*>& map) {
    GameObject& copy = *new GameObject(proto.name_, nextId_++);
    copy.scene_ = this;
    copy.spawned_ = true;
    copy.tag_ = proto.tag_;
    copy.activeSelf_ = proto.activeSelf_;
    copy.activeInHierarchy_ = false;
    copy.localPosition_ = proto.localPosition_;
    copy.localRotation_ = proto.localRotation_;
    copy.localScale_ = proto.localScale_;
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    for (const auto& c : proto.components_) {
        std::unique_ptr<Component> cc = c->clone();
        copy.attach(std::move(cc), c->typeId());
    }
    copy.componentsReferToObjects_ = proto.componentsReferToObjects_;
    if (copy.componentsReferToObjects_) noteReferrer(copy);
    order_.push_back(&copy);
    indexName(copy);
    map[&proto] = &copy;
    for (const GameObject* child : proto.children_)
        cloneTree(*child, &copy, map);
    return copy;
}

void Scene::copyScripts(const GameObject& proto, GameObject& copy,
                        const std::unordered_map<const GameObject*, GameObject*>& map) {
    for (const auto& ps : proto.scripts_) {
        Script& s = addScript(copy, ps->type());
        for (const FieldInfo& f : ps->type().fields()) {
            FieldValue v = f.get(*ps);
            // References into the prototype's own tree point at the copy's objects.
            if (auto* o = std::get_if<GameObject*>(&v)) {
                auto it = map.find(*o);
                if (it != map.end()) v = it->second;
            } else if (auto* c = std::get_if<Component*>(&v); c && *c) {
                auto it = map.find(&(*c)->object());
                if (it != map.end()) v = it->second->component((*c)->typeId());
            } else if (auto* list = std::get_if<std::vector<GameObject*>>(&v)) {
                for (GameObject*& item : *list) {
                    auto it = map.find(item);
                    if (it != map.end()) item = it->second;
                }
            }
            f.set(s, v);
        }
    }
    for (std::size_t i = 0; i < proto.children_.size(); ++i)
        copyScripts(*proto.children_[i], *copy.children_[i], map);
}

GameObject& Scene::spawn(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
    if (order_.size() + t.nodes_.size() > static_cast<std::size_t>(kMaxLiveObjects)) {
        throw EngineError("spawn of template \"" + t.name() + "\" in scene " + name_ +
                          ": the scene would hold more than " + std::to_string(kMaxLiveObjects) +
                          " objects");
    }
    // A copy wakes inside this call, and its wake may spawn again.
    if (spawnNesting_ >= kMaxSpawnNesting) {
        throw EngineError("spawn of template \"" + t.name() + "\" in scene " + name_ +
                          ": spawns from wake hooks nest deeper than " +
                          std::to_string(kMaxSpawnNesting));
    }
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(spawnNesting_);
    std::unordered_map<const GameObject*, GameObject*> map;
    GameObject& root = cloneTree(t.root(), parent, map);
    copyScripts(t.root(), root, map);
    // Place the root in world space, as if it had been built at the spot.
    if (parent) {
        root.localPosition_ = parent->inverseTransformPoint(position);
        root.localRotation_ = inverse(parent->rotation()) * rotation;
    } else {
        root.localPosition_ = position;
        root.localRotation_ = rotation;
    }
    root.refreshActive(parent ? parent->activeInHierarchy_ : true);
    // Spawned hidden (its template's root is): a candidate from the start.
    if (!root.parent_ && !root.activeInHierarchy_) noteHiddenRoot(root);
    return root;
}

void Scene::objectsActivated(std::span<GameObject* const> objects) {
    if (loading_) return;
    // Indexes and worlds first, so that every script woken below sees a consistent scene.
    for (GameObject* o : objects) {
        drawChanged(*o);
        if (indexed(o->tag_)) tagIndex_[o->tag_].insert(o);
        for (SceneListener* l : listeners_)
            l->onObjectShown(*o);
    }
    for (GameObject* o : objects)
        if (o->activeInHierarchy_ && !o->woken_) wake(*o);
}

void Scene::objectDeactivated(GameObject& o) {
    if (loading_) return;
    drawChanged(o);
    if (o.spawned_ && !o.parent_) noteHiddenRoot(o);
    if (indexed(o.tag_)) {
        auto it = tagIndex_.find(o.tag_);
        if (it != tagIndex_.end()) it->second.erase(&o);
    }
    for (SceneListener* l : listeners_)
        l->onObjectHidden(o);
}

void Scene::noteHiddenRoot(GameObject& o) {
    ++hiddenSinceReclaim_;
    if (o.listedHiddenRoot_) return;
    o.listedHiddenRoot_ = true;
    hiddenRoots_.push_back(&o);
}

void Scene::noteReferrer(GameObject& o) {
    if (o.listedReferrer_) return;
    o.listedReferrer_ = true;
    referrers_.push_back(&o);
}

void Scene::objectRetagged(GameObject& o, const std::string& oldTag) {
    if (loading_ || !o.activeInHierarchy_) return;
    if (indexed(oldTag)) {
        auto it = tagIndex_.find(oldTag);
        if (it != tagIndex_.end()) it->second.erase(&o);
    }
    if (indexed(o.tag_)) tagIndex_[o.tag_].insert(&o);
}

void Scene::objectMoved(GameObject& o) {
    o.moveQueued_ = true;
    moved_.push_back(&o);
}

void Scene::objectRenamed(GameObject& o, const std::string& oldName) {
    unindexName(o, oldName);
    indexName(o);
}

void Scene::indexName(GameObject& o) {
    auto& list = byName_[o.name_];
    o.nameSlot_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&o);
}

void Scene::unindexName(GameObject& o, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& list = it->second;
    if (o.nameSlot_ >= list.size() || list[o.nameSlot_] != &o) return;
    GameObject* last = list.back();
    list[o.nameSlot_] = last;
    last->nameSlot_ = o.nameSlot_;
    list.pop_back();
    if (list.empty()) byName_.erase(it);
}

void Scene::queueDraw(GameObject& o) {
    o.drawQueued_ = true;
    drawChanged_.push_back(&o);
}

void Scene::takeDrawChanges(std::vector<GameObject*>& changed, std::vector<ObjectId>& gone) {
    tracksDrawing_ = true;
    changed.clear();
    changed.swap(drawChanged_);
    for (GameObject* o : changed)
        o->drawQueued_ = false;
    gone.clear();
    gone.swap(drawGone_);
}

void Scene::takeMoved(std::vector<GameObject*>& out) {
    out.clear();
    out.swap(moved_);
    for (GameObject* o : out)
        o->moveQueued_ = false;
}

void Scene::wake(GameObject& o) {
    o.woken_ = true;
    // Index loop: on wake may spawn, which adds scripts to other objects, never this one.
    for (std::size_t i = 0; i < o.scripts_.size(); ++i) {
        Script* s = o.scripts_[i].get();
        unsigned hooks = s->type().hooks();
        if (hooks & kHookFrame) frameScripts_.push_back(s);
        if (hooks & kHookPhysics) physicsScripts_.push_back(s);
        pendingStart_.push_back(s);
        s->onWake();
    }
}

void Scene::runPendingStarts() {
    if (pendingStart_.empty()) return;
    // Scripts whose object is hidden again wait for their next showing.
    std::vector<Script*> waiting;
    // Index loop: on start may spawn objects whose scripts join the list.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Script* s = pendingStart_[i];
        if (s->started_) continue;
        if (!s->object().active()) {
            waiting.push_back(s);
            continue;
        }
        s->started_ = true;
        s->onStart();
    }
    pendingStart_.swap(waiting);
}

void Scene::runFrameHooks() {
    // Scripts that wake during this loop get their first frame next frame.
    const std::size_t count = frameScripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* s = frameScripts_[i];
        if (s->started_ && s->object().active()) s->onFrame();
    }
}

void Scene::runPhysicsHooks() {
    const std::size_t count = physicsScripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* s = physicsScripts_[i];
        if (s->started_ && s->object().active()) s->onPhysicsStep();
    }
}

namespace {

GameObject& rootOf(GameObject& o) {
    GameObject* r = &o;
    while (r->parent())
        r = r->parent();
    return *r;
}

template <class F>
void forEachInTree(GameObject& root, F&& visit) {
    visit(root);
    for (GameObject* c : root.children())
        forEachInTree(*c, visit);
}

// A set of objects as one bit for each slot of the id table (ObjectId.h), so that a reclaim
// can pass over the references to shown objects (a script's list of every pickup lying) at
// the cost of a bit test each, reading neither the object nor its slot. An id of an object
// that went may share a member's slot: a yes holds once the id resolves.
class SlotSet {
public:
    SlotSet() : bits_((detail::ObjectSlots::size() + 63) / 64, 0) {}
    void add(ObjectId id) { bits_[id.index / 64] |= bit(id.index); }
    bool mayHold(ObjectId id) const { return mayHoldIn(bits_.data(), bits_.size() * 64, id); }
    // Calls hit(id) for each of the ids the set may hold. A run of ids is tested without a
    // branch for each: hits are rare (a few hundred in a reclaim that reads a million ids).
    template <class Hit>
    void forEachMayHold(const ObjectId* ids, std::size_t count, Hit&& hit) const {
        constexpr std::size_t kRun = 16;
        // Read from locals: hit() may change what the compiler cannot see through.
        const std::uint64_t* words = bits_.data();
        const std::size_t slots = bits_.size() * 64;
        for (std::size_t from = 0; from < count; from += kRun) {
            const std::size_t to = from + kRun < count ? from + kRun : count;
            std::uint64_t any = 0;
            for (std::size_t i = from; i < to; ++i) {
                const std::uint32_t index = ids[i].index;
                any |= index < slots ? words[index / 64] >> (index % 64) : 0;
            }
            if ((any & 1u) == 0) continue;
            for (std::size_t i = from; i < to; ++i)
                if (mayHoldIn(words, slots, ids[i])) hit(ids[i]);
        }
    }

private:
    static std::uint64_t bit(std::uint32_t index) { return std::uint64_t{1} << (index % 64); }
    static bool mayHoldIn(const std::uint64_t* words, std::size_t slots, ObjectId id) {
        return id.index < slots && (words[id.index / 64] & bit(id.index)) != 0;
    }
    std::vector<std::uint64_t> bits_;
};

// Objects by address as a bit table that may answer yes for an object it never saw but
// never no for one it did: sweeps the doomed out of the scene's list of every object
// without reading the others.
class AddressFilter {
public:
    void add(const GameObject& o) { bits_[slot(o) / 64] |= std::uint64_t{1} << (slot(o) % 64); }
    bool mayHold(const GameObject& o) const { return (bits_[slot(o) / 64] >> (slot(o) % 64)) & 1u; }

private:
    static constexpr std::size_t kBits = std::size_t{1} << 16;
    static std::size_t slot(const GameObject& o) {
        // Widened first: addresses are 32 bits on the web build.
        const std::uint64_t a =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&o)) >> 4;
        return static_cast<std::size_t>((a ^ (a >> 16) ^ (a >> 32)) % kBits);
    }
    std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(kBits / 64, 0);
};

}  // namespace

bool Scene::growAhead() {
    if (pa::growAhead(detail::ObjectSlots::slots_) || pa::growAhead(order_)) return true;
    for (auto& [tag, members] : tagIndex_)
        if (members.growAhead()) return true;
    for (auto& [name, named] : byName_)
        if (pa::growAhead(named)) return true;
    return false;
}

// Mark and sweep over trees: a hidden spawned root tree may go unless something kept
// reaches it. Kept are every other object (scene-file objects, shown trees, anything
// under a parent), and what their script fields, components and the timers reach,
// transitively through the fields of reached trees. Only the listed hidden roots and the
// listed referrers are read; outside a reclaim every mark is 0.
std::size_t Scene::reclaim() {
    hiddenSinceReclaim_ = 0;
    if (loading_) return 0;
    // Listed roots shown or re-parented since leave the list; they come back when hidden.
    std::vector<GameObject*> candidates;
    for (GameObject* o : hiddenRoots_) {
        if (!o->parent_ && o->spawned_ && !o->activeInHierarchy_)
            candidates.push_back(o);
        else
            o->listedHiddenRoot_ = false;
    }
    hiddenRoots_.clear();
    if (candidates.empty()) return 0;
    struct Marker {
        std::vector<GameObject*> reached;
        SlotSet candidates;
        std::size_t read = 0;
        static void visit(void* self, const ObjectId* ids, std::size_t count) {
            auto& marker = *static_cast<Marker*>(self);
            marker.read += count;
            marker.candidates.forEachMayHold(ids, count, [&](ObjectId id) { marker.reach(id); });
        }
        bool firstLook(const void* storage) {
            return !storage || storagesRead.insert(storage).second;
        }
        void reach(ObjectId id) {
            GameObject* target = detail::resolve(id);
            if (!target) return;
            GameObject& root = rootOf(*target);
            if (root.reclaimMark_ != 1) return;
            forEachInTree(root, [](GameObject& o) { o.reclaimMark_ = 2; });
            reached.push_back(&root);
        }
        // Lists that share one storage (copies of one search) are read once.
        std::unordered_set<const void*> storagesRead;
        void scan(const GameObject& o) {
            for (const auto& s : o.scripts())
                if (s->type().refersToObjects())
                    for (const FieldInfo& f : s->type().fields())
                        if (firstLook(f.sharedStorage(*s)))
                            f.visitObjects(*s, &Marker::visit, this);
            if (o.componentsReferToObjects_)
                for (const auto& c : o.components())
                    c->visitReferences(&Marker::visit, this);
        }
    } marker;
    for (GameObject* root : candidates) {
        // A tree holding a scene-file object (re-parented into it) stays.
        bool allSpawned = true;
        forEachInTree(*root, [&](GameObject& o) { allSpawned = allSpawned && o.spawned_; });
        if (allSpawned)
            forEachInTree(*root, [&](GameObject& o) {
                o.reclaimMark_ = 1;
                marker.candidates.add(o.handle_);
            });
    }
    timers_.forEachTargetObject([&](ObjectId id) {
        ++marker.read;
        if (marker.candidates.mayHold(id)) marker.reach(id);
    });
    for (GameObject* o : referrers_)
        if (o->reclaimMark_ == 0) marker.scan(*o);
    while (!marker.reached.empty()) {
        GameObject* root = marker.reached.back();
        marker.reached.pop_back();
        forEachInTree(*root, [&](GameObject& o) { marker.scan(o); });
    }

    referencesAtLastReclaim_ = marker.read;

    // What is still marked as a candidate is exactly the doomed trees; the others stay
    // listed for the next reclaim, their marks back to 0.
    std::vector<GameObject*> doomed;
    std::size_t count = 0;
    for (GameObject* root : candidates) {
        if (root->reclaimMark_ == 1) {
            doomed.push_back(root);
            forEachInTree(*root, [&count](GameObject&) { ++count; });
        } else {
            hiddenRoots_.push_back(root);
            forEachInTree(*root, [](GameObject& o) { o.reclaimMark_ = 0; });
        }
    }
    if (!doomed.empty()) destroyTrees(doomed);
    return count;
}

void Scene::destroyTrees(const std::vector<GameObject*>& roots) {
    // Everything that lists objects or scripts lets go first; then the objects go.
    AddressFilter doomedAt;
    for (GameObject* root : roots)
        forEachInTree(*root, [&](GameObject& o) {
            for (SceneListener* l : listeners_)
                l->onObjectDestroyed(o);
            if (tracksDrawing_) drawGone_.push_back(o.handle_);
            unindexName(o, o.name_);
            doomedAt.add(o);
        });
    auto doomedScript = [](const Script* s) { return s->object().reclaimMark_ == 1; };
    std::erase_if(frameScripts_, doomedScript);
    std::erase_if(physicsScripts_, doomedScript);
    std::erase_if(pendingStart_, doomedScript);
    auto doomedObject = [](const GameObject* o) { return o->reclaimMark_ == 1; };
    std::erase_if(moved_, doomedObject);
    std::erase_if(drawChanged_, doomedObject);
    std::erase_if(referrers_, doomedObject);
    std::erase_if(order_, [&doomedAt](GameObject* o) {
        if (!doomedAt.mayHold(*o) || o->reclaimMark_ != 1) return false;
        delete o;
        return true;
    });
}

void Scene::addListener(SceneListener* listener) {
    listeners_.push_back(listener);
}

void Scene::removeListener(SceneListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace pa
