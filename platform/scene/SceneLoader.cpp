/*
 * Turns a scene's JSON text, together with the part files it includes, into a Scene filled with
 * assets, templates and objects. SceneLoader checks names, reads files within byte limits and
 * parses them, then hands the documents to a Builder that lives for one load. The Builder goes
 * through the documents section by section: assets, template shells, template contents, then
 * objects. References from script fields to objects and components are queued along the way and
 * resolved at the end, when their targets exist. Problems are thrown as errors that stop the load.
 * The Builder keeps pointers into the parsed documents and their labels, so these must outlive it.
 */
#include "platform/scene/SceneLoader.h"

#include <cmath>
#include <deque>
#include <limits>

#include "platform/core/Constants.h"
#include "platform/core/FieldValue.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/scene/SceneJson.h"

namespace pa {

namespace {

const std::string_view kTemplatePrefix = "template:";

// Reads one file's worth of objects into a scene; lives for one load.
class Builder {
public:
    // The label is kept by address because build() points file_ at another label as it moves from
    // document to document. ctx_ is initialised from deferred_ and spawnable_, so it has to stay
    // declared below them: members are initialised in declaration order.
    Builder(const ScriptRegistry& scripts, const ComponentTable& components,
            const std::string& file, Scene& scene, std::vector<std::string>& warnings)
        : scripts_(scripts),
          components_(components),
          file_(&file),
          scene_(scene),
          ctx_{scene, warnings, deferred_, nullptr, &spawnable_} {}

    // Builds the parts in the order included, then the scene's own document.
    void build(const nlohmann::json& doc, const std::vector<ScenePart>& parts) {
        DataNode root(doc, *file_, "");
        root.allowOnly({"scene", "include", "assets", "templates", "objects", "navigation"});
        std::string declared = root.at("scene").asString();
        if (declared != scene_.name())
            root.at("scene").fail("names scene \"" + declared + "\", expected \"" + scene_.name() +
                                  "\"");
        components_.prepare(scene_);
        // Each section across every file before the next, so that a part's objects may use
        // the scene's own assets and templates (a canvas showing each scene's sprites).
        struct File {
            // file_ is pointed at this label when the document's turn comes. define() tells files
            // apart by these addresses, so a label must stay one string object for the whole
            // build.
            const std::string* label;
            DataNode root;
        };
        std::vector<File> files;
        // "scene", "include" and "navigation" are not in a part's allowed keys, so a part that
        // tries to include another is refused here.
        for (const ScenePart& part : parts) {
            files.push_back({&part.file, DataNode(part.document, part.file, "")});
            files.back().root.allowOnly({"part", "assets", "templates", "objects"});
        }
        // Has to come before the loops below, which move file_: at this point it still holds the
        // scene's own label. Being last in the list, the scene's own document is read after the
        // parts in each of the four passes.
        files.push_back({file_, root});
        for (const File& f : files) {
            file_ = f.label;
            if (f.root.has("assets")) readAssets(f.root.at("assets"));
        }
        for (const File& f : files) {
            file_ = f.label;
            if (f.root.has("templates")) declareTemplates(f.root.at("templates"));
        }
        // Filling a template may look up another one by name, so the shells from the pass above
        // must exist for every file first.
        for (const File& f : files) {
            file_ = f.label;
            if (f.root.has("templates")) readTemplates(f.root.at("templates"));
        }
        for (const File& f : files) {
            file_ = f.label;
            if (f.root.has("objects"))
                readList(f.root.at("objects"), "objects", nullptr, nullptr, 1);
        }
        // Indexed loop: a deferred step never adds more, but keep it safe if one does.
        for (std::size_t i = 0; i < deferred_.size(); ++i)
            deferred_[i]();
    }

private:
    // Refuses a name that this scene or one of its parts already defined.
    // `repeatsInFile`: the name may come again in the same file (top-level objects, which a
    // file may repeat; such a name just cannot be referenced).
    void define(const DataNode& at, std::string_view kind, const std::string& name,
                bool repeatsInFile = false) {
        // The kind is part of the key, so a material and a template may both be called Wood: the
        // keys are material "Wood" and template "Wood".
        std::string key = std::string(kind) + " \"" + name + "\"";
        // emplace leaves an existing entry alone, so it->second is the file that defined the name
        // first, and a repeat can be reported against it.
        auto [it, fresh] = definedIn_.emplace(key, file_);
        if (fresh) return;
        if (it->second == file_) {
            if (repeatsInFile) return;
            at.fail(key + " is defined twice in this file");
        }
        // Reached even when repeatsInFile is true: two objects named Lamp may stand in one file's
        // top-level list, but not one in a part and another in the scene.
        at.fail(key + " is defined in both " + *it->second + " and " + *file_);
    }

    // Unknown section names are refused before anything is added. The sections are then read in
    // the component table's order, not the document's, so where one kind of asset refers to
    // another, the table's order decides which exists first.
    void readAssets(const DataNode& assets) {
        std::vector<std::string_view> sections;
        for (const auto& section : components_.assetSections())
            sections.push_back(section.section);
        assets.allowOnly(sections);
        for (const auto& section : components_.assetSections()) {
            if (!assets.has(section.section)) continue;
            DataNode list = assets.at(section.section);
            list.expectObject();
            // "materials" defines a material: one name per asset across the scene's files.
            const std::string kind = section.section.substr(0, section.section.size() - 1);
            for (auto it = list.json().begin(); it != list.json().end(); ++it) {
                DataNode def = list.at(it.key());
                define(def, kind, it.key());
                section.add(def, it.key(), scene_.assets());
            }
        }
    }

    // Template shells of every file come first, so that templates may name each other.
    void declareTemplates(const DataNode& templates) {
        templates.expectObject();
        for (auto it = templates.json().begin(); it != templates.json().end(); ++it) {
            define(templates.at(it.key()), "template", it.key());
            scene_.createTemplate(it.key());
            // Stores a pointer into the parsed document instead of a copy. The documents must
            // therefore not be moved or changed while the builder is at work.
            templateDefs_.emplace(it.key(), &it.value());
        }
    }

    void readTemplates(const DataNode& templates) {
        for (auto it = templates.json().begin(); it != templates.json().end(); ++it) {
            // declareTemplates has already run over this section, so it is known to be an object
            // and each key has its shell. The scene hands templates out as const; this is the
            // place where their contents are filled in.
            Template* t = const_cast<Template*>(scene_.findTemplate(it.key()));
            DataNode def = templates.at(it.key());
            def.expectObject();
            if (def.has("repeat")) def.at("repeat").fail("a template cannot repeat");
            if (def.json().contains("from"))
                def.at("from").fail("a template cannot start from another template");
            // The template's key is passed as the default name, so a template's root needs no
            // "name". The non-null Template pointer travels down through readObject and readList
            // and makes nodes in the template instead of objects in the scene.
            readObject(def, "templates/" + it.key(), nullptr, t, 1, it.key());
        }
    }

    // Used for top-level objects (parent and tmpl both null) and for children. Items get an empty
    // default name, so an item without "from" has to carry its own "name".
    void readList(const DataNode& list, const std::string& path, GameObject* parent, Template* tmpl,
                  int depth) {
        if (!list.isArray()) list.fail("expected a list of objects");
        for (std::size_t i = 0; i < list.size(); ++i) {
            DataNode item = list.at(i);
            item.expectObject();
            if (item.has("repeat")) {
                readRepeat(item, path, parent, tmpl, depth);
            } else {
                readObject(item, path, parent, tmpl, depth, "");
            }
        }
    }

    void readRepeat(const DataNode& item, const std::string& path, GameObject* parent,
                    Template* tmpl, int depth) {
        DataNode rep = item.at("repeat");
        rep.allowOnly({"count", "offset", "start", "each"});
        int count = rep.at("count").asInt();
        // Zero is a valid count: the entry is still checked but makes no objects.
        if (count < 0 || count > kMaxRepeatCount)
            rep.at("count").fail("count is in [0, " + std::to_string(kMaxRepeatCount) + "]");
        Vec3 offset = rep.getVec3("offset", Vec3(0.0f));
        int start = rep.getInt("start", 1);
        // The last copy is numbered start + count - 1, and the test is arranged so that it cannot
        // overflow itself. With count 3 and start one below the int maximum, the limit is the
        // maximum minus 2, so the start is refused. The count > 0 guard matters because count 0
        // would compute the maximum plus 1.
        if (count > 0 && start > std::numeric_limits<int>::max() - (count - 1))
            rep.at("start").fail("the last copy's number passes " +
                                 std::to_string(std::numeric_limits<int>::max()));
        if (rep.has("each")) {
            DataNode each = rep.at("each");
            if (!each.isArray()) each.fail("expected a list of per-copy overrides");
            // Fewer overrides than copies is fine: entry k patches copy k, and the copies past the
            // end of the list stay as computed.
            if (static_cast<int>(each.size()) > count) each.fail("more overrides than copies");
            for (std::size_t k = 0; k < each.size(); ++k)
                each.at(k).expectObject();
        }
        // The object without its "repeat", as every copy starts from it.
        nlohmann::json plain = nlohmann::json::object();
        for (auto it = item.json().begin(); it != item.json().end(); ++it)
            if (it.key() != "repeat") plain[it.key()] = it.value();
        // Charged for the full count before the first copy is made, so a large repeat is refused
        // before it takes the memory. A 1,000-byte object with count 50 adds 50,000. The
        // multiplication is done in long long, and the total is shared with template placements.
        expandedBytes_ += static_cast<long long>(plain.dump().size()) * count;
        if (expandedBytes_ > kMaxSceneExpandedBytes)
            rep.fail("repeated copies pass " + std::to_string(kMaxSceneExpandedBytes >> 20) +
                     " MB of scene data");
        // Copy k stands at base + offset * k. Position (1, 0, 0) with offset (2, 0, 0) and count 3
        // gives x = 1, 3 and 5.
        Vec3 base = item.getVec3("position", Vec3(0.0f));
        for (int k = 0; k < count; ++k) {
            nlohmann::json copy = plain;
            if (copy.contains("name") && copy["name"].is_string()) {
                std::string name = copy["name"].get<std::string>();
                std::string number = std::to_string(start + k);
                // Replaces every {i} in the name: "Lamp{i}" with start 1 and count 3 gives Lamp1,
                // Lamp2 and Lamp3. Searching again from the beginning still ends, because the
                // inserted number cannot contain {i}.
                for (std::size_t at = name.find("{i}"); at != std::string::npos;
                     at = name.find("{i}"))
                    name.replace(at, 3, number);
                copy["name"] = name;
            }
            Vec3 p = base + offset * static_cast<float>(k);
            copy["position"] = {p.x, p.y, p.z};
            // Merged after the name and position are set, so an override has the last word: its
            // own "position" replaces the computed one, and a "name" in it is used as written,
            // without {i} being replaced.
            if (rep.has("each") && static_cast<std::size_t>(k) < rep.at("each").size())
                copy.merge_patch(rep.at("each").at(static_cast<std::size_t>(k)).json());
            // The copy must move into kept_ before it is read, since deferred steps look at its
            // JSON after this loop has ended. push_back on a deque leaves references to earlier
            // elements valid; a vector could move them.
            kept_.push_back(std::move(copy));
            // A copy has no "repeat" left but may still have "from", so repeating and placing from
            // a template combine: readObject sends each copy on to readFromTemplate.
            readObject(DataNode(kept_.back(), *file_, item.path()), path, parent, tmpl, depth, "");
        }
    }

    void readObject(const DataNode& def, const std::string& parentPath, GameObject* parent,
                    Template* tmpl, int depth, const std::string& defaultName) {
        // The top level is depth 1 and children add one. Placing from a template passes the depth
        // on unchanged, so the template's root counts at the level where it is placed.
        if (depth > kMaxSceneNestingDepth)
            def.fail("objects nest deeper than " + std::to_string(kMaxSceneNestingDepth));
        // Handed over before the object is counted or created. readFromTemplate calls back here
        // with the merged definition, so a placed object is counted once.
        if (def.has("from")) {
            readFromTemplate(def, parentPath, parent, tmpl, depth);
            return;
        }
        // Counts template nodes as well as scene objects, over the scene and its parts together. A
        // template's nodes count once where it is defined and again for each placement.
        if (++objectCount_ > kMaxSceneObjects)
            def.fail("more than " + std::to_string(kMaxSceneObjects) + " objects");
        // The default name applies only when it is non-empty and the definition has no "name" of
        // its own.
        std::string name =
            def.has("name") || defaultName.empty() ? def.at("name").asString() : defaultName;
        // A '/' separates names in paths such as "Panel/Title", so a name holding one could not be
        // told from a path.
        if (name.empty() || name.find('/') != std::string::npos)
            def.at("name").fail("a name is non-empty and has no '/'");
        // Top-level objects of the scene and its parts: one definition each.
        if (!tmpl && !parent) define(def.has("name") ? def.at("name") : def, "object", name, true);
        const std::string path = parentPath + "/" + name;
        // Wraps the same JSON under a path built from names, such as objects/Panel/Title, which is
        // then the path for this object's keys and children.
        DataNode node(def.json(), *file_, path);
        GameObject& obj = tmpl ? tmpl->createNode(name, parent) : scene_.createObject(name, parent);
        // ctx_ is shared by all component readers, so it must be set for each object before the
        // loop below calls them. Children are read after that loop and cannot change it too early.
        ctx_.inTemplate = tmpl;

        // nlohmann::json keeps object keys sorted, so component readers run in alphabetical order
        // of their keys, not in the order written in the file.
        for (auto it = node.json().begin(); it != node.json().end(); ++it) {
            const std::string& key = it.key();
            if (key == "name" || key == "children" || key == "scripts") continue;
            DataNode value = node.at(key);
            if (key == "tag") {
                obj.setTag(value.asString());
            } else if (key == "active") {
                obj.setActive(value.asBool());
            } else if (key == "position") {
                obj.setLocalPosition(value.asVec3());
            } else if (key == "rotation") {
                obj.setLocalRotation(rotationFromEuler(value.asVec3()));
            } else if (key == "scale") {
                // A single number scales evenly: 2 means the same as [2, 2, 2].
                obj.setLocalScale(value.json().is_number() ? Vec3(value.asFloat())
                                                           : value.asVec3());
            } else if (const ComponentReader* reader = components_.find(key)) {
                (*reader)(value, obj, ctx_);
            } else {
                value.fail("unknown key \"" + key + "\"");
            }
        }
        // Needs this object's transform to be set, and the parents' too, which holds because
        // children are read last. Scripts follow the components, and a child is created once its
        // parent is complete.
        checkWorldTransform(node, obj);
        if (node.has("scripts")) readScripts(node.at("scripts"), obj, tmpl);
        if (node.has("children")) readList(node.at("children"), path, &obj, tmpl, depth + 1);
    }

    // Each value of a transform is a finite float, but the parents' transforms compose into
    // the object's world transform, which may pass the float range (a parent and a child
    // each at 3e38): nothing downstream (physics, navigation, drawing) may see that.
    static void checkWorldTransform(const DataNode& node, const GameObject& obj) {
        auto finite = [](Vec3 v) {
            return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        };
        // Falls back to the object itself when it does not have the key: a child without a
        // "position" can still be pushed past the float range by its parents.
        auto at = [&](std::string_view key) { return node.has(key) ? node.at(key) : node; };
        if (!finite(obj.position()))
            at("position")
                .fail(
                    "the world position, with the parents' transforms, passes the "
                    "float range");
        if (!finite(obj.lossyScale()))
            at("scale").fail("the world scale, with the parents' scales, passes the float range");
    }

    // An object placed as a copy of a template: the template's definition with the
    // object's own keys merged over it (JSON merge patch: a key replaces the template's,
    // an object merges into it, null removes it). The copy is named as the object, or as
    // the template when the object names nothing.
    void readFromTemplate(const DataNode& def, const std::string& parentPath, GameObject* parent,
                          Template* tmpl, int depth) {
        DataNode from = def.at("from");
        if (tmpl) from.fail("an object inside a template cannot start from a template");
        const std::string name = from.asString();
        auto found = templateDefs_.find(name);
        if (found == templateDefs_.end()) from.fail("unknown template \"" + name + "\"");
        nlohmann::json own = def.json();
        // Both keys are instructions to the loader, not part of the object. A "from" left in the
        // merged definition would send readObject straight back here, and "override" would be
        // refused as an unknown key.
        own.erase("from");
        own.erase("override");
        nlohmann::json merged = *found->second;
        // Own keys win. A template with scale 2 and tag "a", placed with a null tag and a
        // position, gives scale 2, that position and no tag. A merge patch replaces lists whole,
        // so an own "children" drops the template's children; "override" is the way to change one
        // of them.
        merged.merge_patch(own);
        // Runs after the merge, so its paths are looked up among the children the copy ends up
        // with, including a list the object supplied itself.
        if (def.has("override")) overrideChildren(def.at("override"), merged, name);
        if (!merged.contains("name")) merged["name"] = name;
        expandedBytes_ += static_cast<long long>(merged.dump().size());
        if (expandedBytes_ > kMaxSceneExpandedBytes)
            from.fail("copies pass " + std::to_string(kMaxSceneExpandedBytes >> 20) +
                      " MB of scene data");
        // Kept for the rest of the load for the same reason as repeated copies: deferred
        // references may still point into this JSON.
        kept_.push_back(std::move(merged));
        readObject(DataNode(kept_.back(), *file_, def.path()), parentPath, parent, tmpl, depth, "");
    }

    // "override": {"Panel/Title": {"text": {"text": "WELL DRAWN!"}}} merges each patch into
    // the copy's descendant at that path of child names, as "from" merges the object's own
    // keys into the template's; a path that names no child is an error.
    void overrideChildren(const DataNode& overrides, nlohmann::json& copy,
                          const std::string& templateName) {
        overrides.expectObject();
        for (auto it = overrides.json().begin(); it != overrides.json().end(); ++it) {
            DataNode patch = overrides.at(it.key());
            patch.expectObject();
            nlohmann::json* at = &copy;
            std::string_view rest = it.key();
            // Takes one name off the front per turn. For "Panel/Title" the first turn finds Panel
            // among the copy's children and leaves "Title"; the second finds Title inside Panel
            // and leaves nothing, so at ends on the descendant to patch.
            while (!rest.empty()) {
                const std::size_t slash = rest.find('/');
                const std::string step(rest.substr(0, slash));
                rest =
                    slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                nlohmann::json* child = nullptr;
                // Works on the JSON before repeats are expanded. A repeated child is therefore
                // found by its written name, such as "Lamp{i}", and the patch reaches all of its
                // copies.
                if (at->contains("children") && (*at)["children"].is_array())
                    for (nlohmann::json& c : (*at)["children"])
                        if (c.is_object() && c.value("name", std::string{}) == step) child = &c;
                if (!child)
                    patch.fail("no child \"" + step + "\" in the copy of template \"" +
                               templateName + "\"");
                at = child;
            }
            // An empty key skips the loop and leaves at on the copy itself, whose keys belong
            // directly on the placed object.
            if (at == &copy) patch.fail("a path of child names, such as \"Panel/Title\"");
            at->merge_patch(patch.json());
        }
    }

    void readScripts(const DataNode& scripts, GameObject& obj, Template* tmpl) {
        scripts.expectObject();
        for (auto it = scripts.json().begin(); it != scripts.json().end(); ++it) {
            DataNode fields = scripts.at(it.key());
            const ScriptType* type = scripts_.find(it.key());
            if (!type) fields.fail("unknown script \"" + it.key() + "\"");
            if (obj.script(it.key())) fields.fail("the script is already on this object");
            // The script is added before its fields are read, because readField writes straight
            // into it and deferred references keep its address.
            Script& script = scene_.addScript(obj, *type);
            fields.expectObject();
            for (auto f = fields.json().begin(); f != fields.json().end(); ++f) {
                DataNode value = fields.at(f.key());
                const FieldInfo* info = type->field(f.key());
                if (!info) value.fail("script " + it.key() + " has no field \"" + f.key() + "\"");
                readField(value, *info, script, tmpl);
            }
        }
    }

    // Plain values, templates and assets are set at once, since those already exist when scripts
    // are read. Object and component references wait in deferred_, because their target may stand
    // later in the list or in another file.
    void readField(const DataNode& value, const FieldInfo& info, Script& script, Template* tmpl) {
        auto set = [&](const FieldValue& v) {
            if (!info.set(script, v))
                value.fail("value does not fit a " + components_.fieldTypeName(info));
        };
        switch (info.kind) {
            case FieldKind::Bool:
                set(value.asBool());
                return;
            case FieldKind::Int:
                set(value.asInt());
                return;
            case FieldKind::Float:
                set(value.asFloat());
                return;
            case FieldKind::String:
                set(value.asString());
                return;
            case FieldKind::Vec3:
                set(value.asVec3());
                return;
            case FieldKind::Template: {
                // The cast gives the null a type, so that the field value is built from a null
                // template pointer and not from a bare nullptr.
                if (value.json().is_null()) return set(static_cast<const Template*>(nullptr));
                std::string ref = value.asString();
                // rfind with position 0 tests only the start of the text, so this is a prefix
                // check. "template:Coin" passes and looks up Coin; plain "Coin" is refused.
                if (ref.rfind(kTemplatePrefix, 0) != 0)
                    value.fail("a template reference is written \"template:NAME\"");
                const Template* t = scene_.findTemplate(ref.substr(kTemplatePrefix.size()));
                if (!t)
                    value.fail("unknown template \"" + ref.substr(kTemplatePrefix.size()) + "\"");
                // Records which templates script fields refer to; component readers reach the same
                // set through ctx_.
                spawnable_.insert(t);
                return set(t);
            }
            case FieldKind::Asset: {
                const ComponentTable::AssetEntry* type = components_.assetType(info.typeId);
                if (!type) value.fail("no scene file declares assets of this field's type");
                // Null is accepted only where the asset table marks the type as nullable;
                // otherwise it goes on to assetAt like any other value.
                if (type->nullable && value.json().is_null())
                    return set(static_cast<const Asset*>(nullptr));
                return set(&assetAt(value, scene_.assets(), info.typeId, type->typeName));
            }
            case FieldKind::ObjectList:
                value.fail("a list of object references is set by its script, not in a scene file");
            case FieldKind::Object:
            case FieldKind::Component:
                break;
        }
        // Object and component references: once every object exists.
        if (value.json().is_null()) {
            if (info.kind == FieldKind::Object)
                set(static_cast<GameObject*>(nullptr));
            else
                set(static_cast<Component*>(nullptr));
            return;
        }
        std::string ref = value.asString();
        const FieldInfo* field = &info;
        Script* target = &script;
        // The step runs at the end of build(), after this call has returned, so value and ref are
        // captured by copy. The field description and the script are captured as pointers and must
        // stay where they are until then. tmpl is captured so that the lookup begins in the
        // template the script belongs to.
        deferred_.push_back([this, value, ref, field, target, tmpl] {
            GameObject* obj = resolve(ref, tmpl);
            if (!obj) value.fail("no object \"" + ref + "\" (or the name is not unique)");
            FieldValue v;
            if (field->kind == FieldKind::Object) {
                v = obj;
            } else {
                // The object is asked for a component only if the table knows the field's type as
                // one that can be referenced; an unknown type gives the same error as a missing
                // component.
                Component* c = components_.referenceTypeName(field->typeId)
                                   ? obj->component(field->typeId)
                                   : nullptr;
                if (!c)
                    value.fail("object \"" + ref + "\" has no " +
                               components_.fieldTypeName(*field));
                v = c;
            }
            if (!field->set(*target, v))
                value.fail("value does not fit a " + components_.fieldTypeName(*field));
        });
    }

    // Inside a template its own nodes come first, so a name found there hides a scene object of
    // the same name. A name not found there falls back to the scene.
    GameObject* resolve(const std::string& ref, const Template* tmpl) const {
        if (tmpl)
            if (GameObject* o = tmpl->find(ref)) return o;
        return scene_.find(ref);
    }

    const ScriptRegistry& scripts_;
    const ComponentTable& components_;
    // The file being read: the scene's own, or one of the parts it includes.
    const std::string* file_;
    // Where each asset, template and top-level object name was defined, to refuse a
    // second definition in another file (or the same one).
    std::map<std::string, const std::string*, std::less<>> definedIn_;
    Scene& scene_;
    std::vector<std::function<void()>> deferred_;
    std::unordered_set<const Template*> spawnable_;
    LoadContext ctx_;
    // Expanded copies of repeated objects and of objects placed from templates; deferred
    // steps point into them.
    std::deque<nlohmann::json> kept_;
    // Each template's definition in its file, for objects placed from it.
    std::map<std::string, const nlohmann::json*, std::less<>> templateDefs_;
    int objectCount_ = 0;
    // Bytes of JSON the repeats and template placements have copied so far.
    long long expandedBytes_ = 0;
};

}  // namespace

SceneLoader::SceneLoader(const ScriptRegistry& scripts, const ComponentTable& components,
                         std::filesystem::path scenesDir)
    : scripts_(scripts), components_(components), scenesDir_(std::move(scenesDir)) {}

// Neither '.' nor '/' is allowed, so a name joined to scenesDir_ stays a file directly in that
// directory.
bool SceneLoader::validSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The name is checked before it becomes a path. The error_code overload makes a file system error
// count as "does not exist" instead of throwing.
bool SceneLoader::exists(std::string_view name) const {
    std::error_code ec;
    return validSceneName(name) &&
           std::filesystem::is_regular_file(scenesDir_ / (std::string(name) + ".json"), ec);
}

namespace {

// The text of scenes/NAME.json, within the size a scene file may have: a missing file is
// "no such scene", anything that is not a regular file a located error, never a wait.
std::string readSceneFile(const std::filesystem::path& file, const std::string& label,
                          std::string_view name) {
    try {
        return readRegularFile(file, kMaxSceneFileBytes, label);
    } catch (const ReadFileError& e) {
        // Read errors become SceneError here, so callers of load() have one type to catch for a
        // missing or unreadable scene file.
        if (e.reason() == ReadFileError::Reason::Missing)
            throw SceneError(label + ": no such scene \"" + std::string(name) + "\"");
        throw SceneError(e.what());
    }
}

// Takes the label first, while parseSceneJson takes the text first. Both are strings, so swapped
// arguments would still compile.
nlohmann::json parseSceneText(const std::string& label, const std::string& text) {
    return parseSceneJson(text, label);
}

}  // namespace

// The parts a scene's "include" names, read and checked; a part includes nothing itself.
std::vector<ScenePart> SceneLoader::readParts(const LoadedScene& scene) const {
    std::vector<ScenePart> parts;
    auto include = scene.document.find("include");
    if (include == scene.document.end()) return parts;
    const std::string where = scene.file + ": include";
    if (!include->is_array()) throw SceneError(where + ": expected a list of part names");
    // What the parts still read may take, together.
    std::size_t partsRoom = kMaxScenePartsBytes;
    for (std::size_t i = 0; i < include->size(); ++i) {
        const nlohmann::json& entry = (*include)[i];
        const std::string at = where + "/" + std::to_string(i);
        // An entry that is not a string becomes an empty name, which the check below refuses with
        // the same message.
        std::string name = entry.is_string() ? entry.get<std::string>() : "";
        if (!validPartName(name)) {
            throw SceneError(at +
                             ": a part is named \"_\" and 1 to 63 letters, digits, '_' or '-'");
        }
        // Comparing with the earlier documents' "part" is enough, because a document joins the
        // list only after its "part" was found equal to the name it was included by.
        for (const ScenePart& earlier : parts)
            if (earlier.document.value("part", "") == name)
                throw SceneError(at + ": part \"" + name + "\" is included twice");
        std::filesystem::path file = scenesDir_ / (name + ".json");
        ScenePart part{file.string(), {}};
        std::string text;
        try {
            // The limit is the smaller of the room left and the size one file may have. If the
            // parts could take 10 bytes together and one file 8, then after a 5-byte part the next
            // may have 5.
            text = readRegularFile(file, std::min(partsRoom, kMaxSceneFileBytes), part.file);
        } catch (const ReadFileError& e) {
            if (e.reason() == ReadFileError::Reason::Missing)
                throw SceneError(part.file + ": no such scene \"" + name + "\"");
            // With less room left than one file may take, the shared limit was the one in force,
            // so the message names the total. Otherwise the file is too large by itself and its
            // own error is passed on.
            if (e.reason() == ReadFileError::Reason::TooLarge && partsRoom < kMaxSceneFileBytes)
                throw SceneError(part.file + ": the parts this scene includes pass " +
                                 std::to_string(kMaxScenePartsBytes) + " bytes together");
            throw SceneError(e.what());
        }
        // Cannot drop below zero, because the read above was limited to partsRoom.
        partsRoom -= text.size();
        part.document = parseSceneText(part.file, text);
        // The object test must come first: value() throws on JSON that is not an object.
        if (!part.document.is_object() || part.document.value("part", "") != name) {
            throw SceneError(part.file + ": part: a part file starts with \"part\": \"" + name +
                             "\"");
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// The length test refuses a lone "_". With the 64-character limit of scene names this leaves 1 to
// 63 characters after the underscore.
bool SceneLoader::validPartName(std::string_view name) {
    return name.size() >= 2 && name.front() == '_' && validSceneName(name);
}

LoadedScene SceneLoader::load(std::string_view name, Services* engine, Clock* clock) const {
    if (!validSceneName(name)) {
        // The name may be of any length here, so the message quotes at most its first 80
        // characters.
        throw SceneError("invalid scene name \"" + std::string(name).substr(0, 80) +
                         "\": scene names are 1 to 64 letters, digits, '_' or '-'");
    }
    std::filesystem::path file = scenesDir_ / (std::string(name) + ".json");
    std::string label = file.string();
    if (validPartName(name))
        throw SceneError(label + ": \"" + std::string(name) +
                         "\" is a part of other scenes, not a scene");
    return loadText(label, readSceneFile(file, label, name), engine, clock, name);
}

// An empty expectedName accepts whatever valid name the document gives; load() passes the
// requested name, so a file must name the scene it is stored as.
LoadedScene SceneLoader::loadText(const std::string& fileLabel, const std::string& text,
                                  Services* engine, Clock* clock,
                                  std::string_view expectedName) const {
    LoadedScene out;
    out.file = fileLabel;
    out.document = parseSceneText(fileLabel, text);
    if (!out.document.is_object()) throw SceneError(fileLabel + ": expected a JSON object");
    auto nameIt = out.document.find("scene");
    std::string sceneName =
        nameIt != out.document.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
    if (!validSceneName(sceneName)) {
        throw SceneError(
            fileLabel +
            ": scene: a scene needs \"scene\": its name (1 to 64 letters, digits, '_' or '-')");
    }
    if (!expectedName.empty() && sceneName != expectedName) {
        throw SceneError(fileLabel + ": scene: names scene \"" + sceneName + "\", expected \"" +
                         std::string(expectedName) + "\"");
    }
    // The scene belongs to out from the start, so an error thrown while reading the parts or
    // building destroys the half-built scene with it.
    out.scene = std::make_unique<Scene>(sceneName, engine, clock);
    out.file = fileLabel;
    std::vector<ScenePart> parts = readParts(out);
    // The builder points into out.document, out.file and parts. It is declared after them and so
    // destroyed first, and its deferred steps have already run inside build().
    Builder builder(scripts_, components_, out.file, *out.scene, out.warnings);
    builder.build(out.document, parts);
    return out;
}

}  // namespace pa
